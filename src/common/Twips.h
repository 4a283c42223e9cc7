#pragma once
// Every place and size of the model is in twips (1/1440 inch). This is the one place
// where twips meet screen pixels: twips per pixel = 1440 / logical DPI, 15 at 96 DPI.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cmath>

namespace av::twips {

// Set once at start-up from the screen's logical DPI.
void setPerPixel(double twipsPerPixel);
double perPixel();

inline int toPx(double tw) { return static_cast<int>(std::lround(tw / perPixel())); }
inline double fromPx(double px) { return px * perPixel(); }

inline QRect rectToPx(double left, double top, double width, double height) {
    const int l = toPx(left), t = toPx(top);
    return QRect(l, t, toPx(left + width) - l, toPx(top + height) - t);
}

}  // namespace av::twips
