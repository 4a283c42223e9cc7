# Sources of metadata/: what the camera recorded. The placing order and the caption texts
# made from photo metadata are core (Qt Core/Gui); the menu items and the command that
# re-sorts the sheet are ui files. The reading itself (exiv2) sits with the picture object,
# common/picture/PhotoMetadata.
list(APPEND AV_CORE_SOURCES
  metadata/PlacingOrder.cpp
  metadata/PhotoCaptions.cpp
)
list(APPEND AV_UI_SOURCES
  metadata/PlacingOrderSetting.cpp
  metadata/SheetReorder.cpp
  metadata/Handlers.cpp
)
