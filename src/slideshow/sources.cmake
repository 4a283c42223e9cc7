# Sources of slideshow/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  slideshow/SlideTime.cpp
  slideshow/TickPlan.cpp
)
list(APPEND AV_UI_SOURCES
  slideshow/Handlers.cpp
  slideshow/Slideshow.cpp
)
