# Sources of extras/: the menu "拡張" that the additions share.
list(APPEND AV_UI_SOURCES
  extras/ExtrasMenu.cpp
)
