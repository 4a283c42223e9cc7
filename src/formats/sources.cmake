# Sources of formats/: present-day picture types beside the original five, and PNG saves.
# Which types are listed and the PNG writer are pure rules (Qt Core/Gui); the menu items of
# "拡張" are ui files. The decoding of these types lives with the picture object (common/picture).
list(APPEND AV_CORE_SOURCES
  formats/PictureTypes.cpp
  formats/PngWriter.cpp
)
list(APPEND AV_UI_SOURCES
  formats/AllPictureTypes.cpp
  formats/PngSave.cpp
  formats/Handlers.cpp
)
