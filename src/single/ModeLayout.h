#pragma once
// Where each size mode puts the single-image window and its picture, as pure geometry
// in twips. Size modes: 0 maximum with the task bar, 1 maximum, 2 actual size, 3 middle,
// 4 small, 5 free size (set by a right-drag).
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace av::single {

struct ModeLayout {
    bool maximised = true;                // otherwise the normal window state at `window`
    QRectF window;                        // mode 0 only: the window's place and size
    bool stretch = true;                  // false: the picture's natural size (mode 2)
    bool centred = false;                 // mode 2: placed by actual-size centring instead
    double left = 0, top = 0, width = 0;  // the image; its height is 0.75 x its width
};

ModeLayout modeLayout(int mode, QSizeF screen);

// The image's height for a width read back from it.
inline double layoutHeight(double width) { return 0.75 * width; }

// Top-left corner that centres an image of `size` on the screen, each coordinate
// rounded half to even. Not limited to 16 bits: a picture larger than the screen gets
// a negative left or top, however large it is.
QPointF centreOnScreen(QSizeF screen, QSizeF size);

// The number label stands 200 twips above the image's top-left corner.
inline QPointF numberLabelPlace(double imageLeft, double imageTop) { return {imageLeft, imageTop - 200}; }

}  // namespace av::single
