#pragma once
// Where the sheet capture puts the sheet on the canvas. One canvas pixel stands for one
// screen pixel; nothing is scaled.
//
// Window mode (the list window narrower than the screen): the canvas is the list window's
// outer size less 110 twips across and 550 down, and canvas pixel (x, y) shows the point
// of the window's client area at (x, y + 70 twips), that is sheet point
// (x - sheet left, y - sheet top + 70) at the sheet's current scroll position. Whatever
// lies outside the sheet or outside the client area takes the window's background.
//
// Full mode (the list window as wide as the screen or wider): the sheet is moved to (0, 0)
// and the canvas is the whole sheet at its own size.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace av {

enum class CaptureMode { Window, Full };

struct CaptureInput {
    double screenWidth = 0;  // twips
    double twipsPerPixelX = 15, twipsPerPixelY = 15;
    double outerWidth = 0, outerHeight = 0;  // list window, frame included, twips
    QSize clientPx;                          // list window's client area, pixels
    double sheetLeft = 0, sheetTop = 0;      // sheet's place in the client area, twips
    double sheetWidth = 0, sheetHeight = 0;  // twips
};

struct CapturePlan {
    CaptureMode mode = CaptureMode::Window;
    QSize canvas;   // pixels
    QRect source;   // the part of the sheet to draw, in sheet pixels (empty: nothing)
    QPoint target;  // canvas pixel where source.topLeft() lands
    bool operator==(const CapturePlan&) const = default;
};

CaptureMode captureMode(double screenWidth, double outerWidth);
CapturePlan planCapture(const CaptureInput& in);

}  // namespace av
