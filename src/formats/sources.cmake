# Sources of formats/: present-day picture types beside the original five, and PNG saves.
# Which types are listed, the orientation PNG and WebP carry and the PNG writer are pure
# rules (Qt Core/Gui); the menu items of "拡張" are ui files.
list(APPEND AV_CORE_SOURCES
  formats/PictureTypes.cpp
  formats/EmbeddedOrientation.cpp
  formats/PngWriter.cpp
)
list(APPEND AV_UI_SOURCES
  formats/AllPictureTypes.cpp
  formats/PngSave.cpp
  formats/Handlers.cpp
)
