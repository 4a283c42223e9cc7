# Sources of colour/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  colour/ColourRules.cpp
)
list(APPEND AV_UI_SOURCES
  colour/Form4.cpp
  colour/ColourPicker.cpp
  colour/Handlers.cpp
)
