/*
 * Rounds logical rectangles and boxes to device pixels with Qt's rounding, and compares scale
 * ratios.
 */
#include "common/DevicePixels.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace av::device {

namespace {
// Qt's own rounding, the one its painting uses, halves included.
int nearest(double v) { return qRound(v); }
}  // namespace

QRect coveredRect(const QRectF& mapped) {
    const QRectF r = mapped.normalized();
    // QRectF's right and bottom are exclusive and QRect's inclusive, hence the -1: (1,1,2,2) at
    // ratio 1.5 maps to 1.5..4.5, which rounds to columns 2 to 4.
    return QRect(QPoint(nearest(r.left()), nearest(r.top())), QPoint(nearest(r.right()) - 1, nearest(r.bottom()) - 1));
}

QRect coveredRect(const QRect& logical, double ratio) {
    return coveredRect(
        QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio, logical.height() * ratio));
}

QSize scaledBox(QSize logical, double ratio) {
    // At ratio 0.4 a 1 x 1 box rounds to 0 and is raised to 1.
    return QSize(std::max(1, nearest(logical.width() * ratio)), std::max(1, nearest(logical.height() * ratio)));
}

bool sameRatio(double a, double b) { return std::abs(a - b) < 1e-6; }

}  // namespace av::device
