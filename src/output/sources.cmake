# Sources of output/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  output/AlbumRules.cpp
  output/CaptureGeometry.cpp
)
list(APPEND AV_UI_SOURCES
  output/AlbumComposer.cpp
  output/BmpSave.cpp
  output/CaptureSheet.cpp
  output/Clipboard.cpp
  output/Form5.cpp
  output/Form6.cpp
  output/Form8.cpp
  output/Handlers.cpp
  output/Printing.cpp
)
