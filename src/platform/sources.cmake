# Sources of platform/: the seam interface and BMP writing are core; the Qt platform is ui.
list(APPEND AV_CORE_SOURCES
  platform/Platform.cpp
  platform/BmpWriter.cpp
  platform/PrintedSize.cpp
  platform/WholeFileSave.cpp
  platform/Utf8Locale.cpp
)
list(APPEND AV_UI_SOURCES
  platform/QtPlatform.cpp
  platform/TaskBarHint.cpp
  platform/ScreenColours.cpp
)
