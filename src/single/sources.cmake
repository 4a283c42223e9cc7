# Sources of single/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  single/FitRule.cpp
  single/ModeLayout.cpp
  single/NumberLabel.cpp
  single/StepPlan.cpp
)
list(APPEND AV_UI_SOURCES
  single/Enlarge.cpp
  single/Form3.cpp
  single/Form3Keys.cpp
  single/FrameMenu.cpp
  single/Handlers.cpp
  single/ImageMouse.cpp
  single/RemarkMenu.cpp
  single/ScaledAhead.cpp
  single/ShowRules.cpp
  single/SizeModeMenu.cpp
  single/Stepping.cpp
)
