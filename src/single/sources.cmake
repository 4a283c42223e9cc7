# Sources of single/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
)
list(APPEND AV_UI_SOURCES
  single/Form3.cpp
  single/Handlers.cpp
)
