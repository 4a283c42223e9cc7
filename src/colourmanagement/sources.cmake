# Sources of colourmanagement/: the menu item that switches colour management (the
# conversion itself lives in the picture decoder, common/picture/ColourProfile).
list(APPEND AV_UI_SOURCES
  colourmanagement/Handlers.cpp
)
