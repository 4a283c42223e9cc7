/*
 * Gives an image's logical size, shrunk to the printable area with its shape kept; a smaller image
 * keeps its size.
 */
#include "platform/PrintedSize.h"

namespace av {

QSize printedSize(const QImage& image, QSize area) {
    QSize size = image.deviceIndependentSize().toSize();
    if (size.width() > area.width() || size.height() > area.height()) size.scale(area, Qt::KeepAspectRatio);
    return size;
}

}  // namespace av
