#pragma once
// Previews a camera or phone stored in the file beside the picture itself (a HEIF thumbnail
// item), standing in for the sheet's small decode while the sheet is filled: decoding a
// thumbnail of a few hundred pixels costs a small part of decoding the picture, which libheif
// decodes only whole. Like the desktop cache's thumbnails they are stand-ins
// (RasterProbe::smallIsStandIn), replaced by the exact decode once the sheet is complete
// (ExactThumbnails), so that what is saved never depends on them.
//
// A JPEG's EXIF thumbnail is never used: an editor that changes the picture may leave it as
// it was. A camera RAW file needs none: its picture already is the camera's JPEG preview, which
// libjpeg decodes scaled down.
#include <QImage>
#include <QSize>

#include "common/picture/RasterDecoder.h"

namespace av::picture {

// The file's preview turned upright and scaled to `size` (the size of the small decode, smaller
// than the picture), when the file has one at least that large and of the picture's shape, and
// stand-ins are used; else a null image. For worker threads.
QImage previewStandIn(const RasterSource& src, QSize size);

// On at first. Off, every small decode is decoded from the picture itself (the picture a
// complete sheet shows either way).
void setPreviewStandInsUsed(bool on);
bool previewStandInsUsed();

}  // namespace av::picture
