# Sources of output/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
)
list(APPEND AV_UI_SOURCES
  output/Form5.cpp
  output/Form6.cpp
  output/Form8.cpp
  output/Handlers.cpp
)
