# Sources of list/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  list/FlowLayout.cpp
  list/CaptionText.cpp
  list/PreviewFit.cpp
  list/SheetDrag.cpp
  list/SheetWidth.cpp
)
list(APPEND AV_UI_SOURCES
  list/Form2.cpp
  list/Handlers.cpp
  list/ListBuilder.cpp
  list/ListWindow.cpp
  list/DragOutline.cpp
  list/PreviewDisplay.cpp
  list/EachCaption.cpp
  list/ListSizeMenus.cpp
  list/RemoveArrange.cpp
  list/CaptionOptions.cpp
  list/ClearSheetStep.cpp
  list/KeptControls.cpp
  list/AddThumbnailsStep.cpp
)
