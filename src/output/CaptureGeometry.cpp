#include "output/CaptureGeometry.h"

#include <algorithm>
#include <cmath>

namespace av {

namespace {
int px(double twips, double perPixel) { return static_cast<int>(std::lround(twips / perPixel)); }
}  // namespace

CaptureMode captureMode(double screenWidth, double outerWidth) {
    return screenWidth > outerWidth ? CaptureMode::Window : CaptureMode::Full;
}

CapturePlan planCapture(const CaptureInput& in) {
    const double tx = in.twipsPerPixelX > 0 ? in.twipsPerPixelX : 15;
    const double ty = in.twipsPerPixelY > 0 ? in.twipsPerPixelY : 15;
    CapturePlan plan;
    plan.mode = captureMode(in.screenWidth, in.outerWidth);
    if (plan.mode == CaptureMode::Full) {
        // The sheet stands at (0, 0): its pixels are the canvas's pixels.
        plan.canvas = QSize(std::max(0, px(in.sheetWidth, tx)), std::max(0, px(in.sheetHeight, ty)));
        plan.source = QRect(QPoint(0, 0), plan.canvas);
        plan.target = QPoint(0, 0);
        return plan;
    }
    plan.canvas = QSize(std::max(0, px(in.outerWidth - 110, tx)), std::max(0, px(in.outerHeight - 550, ty)));
    // The sheet's rectangle in the client area, placed as the widget is placed.
    const int left = px(in.sheetLeft, tx), top = px(in.sheetTop, ty);
    const QRect sheet(left, top, px(in.sheetLeft + in.sheetWidth, tx) - left,
                      px(in.sheetTop + in.sheetHeight, ty) - top);
    // Canvas row 0 shows client row dy.
    const int dy = px(70, ty);
    const QRect canvasInClient(QPoint(0, dy), plan.canvas);
    const QRect visible = sheet & QRect(QPoint(0, 0), in.clientPx) & canvasInClient;
    if (visible.isEmpty()) return plan;
    plan.source = visible.translated(-sheet.topLeft());
    plan.target = visible.topLeft() - QPoint(0, dy);
    return plan;
}

}  // namespace av
