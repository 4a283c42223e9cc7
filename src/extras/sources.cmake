# Sources of extras/: the menu "拡張" that the additions share, and their settings file.
list(APPEND AV_UI_SOURCES
  extras/ExtrasMenu.cpp
  extras/ExtrasSettings.cpp
)
