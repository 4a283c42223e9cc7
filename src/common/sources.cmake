# Sources of common/: core files hold pure rules (Qt Core/Gui only), ui files hold widgets.
list(APPEND AV_CORE_SOURCES
  common/NumberRules.cpp
  common/Twips.cpp
  common/FileNames.cpp
  common/DevicePixels.cpp
  common/DrawingLayer.cpp
  common/Picture.cpp
  common/picture/PictureCache.cpp
  common/picture/ThumbnailStore.cpp
  common/picture/ExactThumbnails.cpp
  common/picture/ExifOrientation.cpp
  common/picture/PhotoMetadata.cpp
  common/picture/EmbeddedOrientation.cpp
  common/picture/WebpDecoder.cpp
  common/picture/HeifDecoder.cpp
  common/picture/JxlDecoder.cpp
  common/picture/RawDecoder.cpp
  common/picture/RasterDecoder.cpp
  common/picture/PreviewStandIns.cpp
  common/picture/IcnsClaims.cpp
  common/picture/TgaDecoder.cpp
  common/picture/ThumbnailSource.cpp
  common/picture/WmfRecords.cpp
  common/picture/WmfRenderer.cpp
  common/picture/WmfText.cpp
  common/Fonts.cpp
)
list(APPEND AV_UI_SOURCES
  common/ImageControl.cpp
  common/AutoLabel.cpp
  common/Announce.cpp
  common/PictureBox.cpp
  common/EditableList.cpp
  common/OuterSize.cpp
  common/MenuMarkStyle.cpp
  common/WindowStates.cpp
)
