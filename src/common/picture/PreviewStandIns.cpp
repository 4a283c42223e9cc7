#include "common/picture/PreviewStandIns.h"

#include <atomic>

#include "common/picture/ExifOrientation.h"
#include "common/picture/ColourProfile.h"
#include "common/picture/HeifDecoder.h"

namespace av::picture {

namespace {
std::atomic<bool> used{true};
}  // namespace

void setPreviewStandInsUsed(bool on) { used = on; }
bool previewStandInsUsed() { return used.load(); }

QImage previewStandIn(const RasterSource& src, QSize size) {
    if (!used.load() || src.format != "heif" || size.isEmpty()) return {};
    const QSize natural = src.naturalSize;
    if (size.width() >= natural.width() && size.height() >= natural.height()) return {};  // nothing to spare
    const QSize stored = swapsAxes(src.orientation) ? size.transposed() : size;
    QByteArray icc;
    QImage img = decodeHeifThumbnail(src.path, src.storedSize, stored, &icc);
    if (img.isNull()) return {};
    // As the picture itself is made at this size: scaled as stored, turned upright, and in
    // sRGB, so that the exact picture does not change colour when it comes.
    if (img.size() != stored) img = img.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = applyOrientation(img, src.orientation);
    return src.colourManaged ? convertToSrgb(img, icc) : img;
}

}  // namespace av::picture
