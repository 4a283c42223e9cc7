#pragma once
// Logical pixels meet device pixels here. Places and sizes (twips) stay in logical pixels
// on every screen; a picture is decoded and drawn for the device pixels it covers, which
// on a 150 % or 200 % screen are more than its logical pixels.
#include <QRect>
#include <QRectF>
#include <QSize>

namespace av::device {

// The device pixels a rectangle covers once mapped onto the device: every edge rounded to
// the nearest device pixel, as the window system rounds a widget's area when it paints,
// so that shapes sharing an edge in logical pixels share it in device pixels too.
QRect coveredRect(const QRectF& mapped);
// The same for a rectangle of logical pixels at `ratio` device pixels per logical pixel.
QRect coveredRect(const QRect& logical, double ratio);

// A box of logical pixels measured in device pixels (each side rounded, at least 1).
QSize scaledBox(QSize logical, double ratio);

// True when two ratios are the same for drawing (they come from floating-point sums).
bool sameRatio(double a, double b);

}  // namespace av::device
