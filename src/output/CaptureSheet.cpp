#include "output/CaptureSheet.h"

#include "common/DevicePixels.h"

#include <QImage>

#include "common/Picture.h"
#include "list/Form2.h"
#include "output/CaptureGeometry.h"
#include "output/WindowSteps.h"
#include "output/Form5.h"
#include "app/Program.h"

namespace av {

bool CaptureSheet(Program& p, bool yieldAfterCopy) {
    Form2* f2 = p.form2();
    Form5* f5 = p.form5();
    PictureBox* sheet = f2->Picture1;
    p.state.sheetwidth = sheet->Width();
    p.state.sheetheight = sheet->Height();
    f5->setCanvasImage(QImage());
    if (!f2->isVisible()) return false;

    const CaptureMode mode = captureMode(p.screenWidth(), f2->outerWidth());
    if (mode == CaptureMode::Full) {
        f2->activateWindow();
        sheet->Move(0, 0);
        yieldEvents(2);
    } else {
        yieldEvents(2);
        f2->activateWindow();
        yieldEvents(2);
    }
    // The window may have been closed while the queue ran.
    if (!f2->isVisible()) return false;

    const double tpp = p.platform.twipsPerPixel();
    CaptureInput in;
    in.screenWidth = p.screenWidth();
    in.twipsPerPixelX = in.twipsPerPixelY = tpp;
    in.outerWidth = f2->outerWidth();
    in.outerHeight = f2->outerHeight();
    in.clientPx = f2->size();
    in.sheetLeft = sheet->Left();
    in.sheetTop = sheet->Top();
    in.sheetWidth = sheet->Width();
    in.sheetHeight = sheet->Height();
    const CapturePlan plan = planCapture(in);
    if (plan.canvas.isEmpty()) return false;

    // The canvas has one pixel per logical pixel. Thumbnails decoded for a screen of more
    // device pixels draw here what a load at one pixel per logical pixel keeps, each
    // decoded afresh; so do thumbnails the screen draws from their compact form, and
    // thumbnails taken from the desktop's thumbnail cache, whose pixels are not the file's:
    // start them all at once so that they decode in parallel.
    const ExactPixels exact;
    prefetchExactThumbnails(f2, 1.0);

    QImage canvas(plan.canvas, QImage::Format_RGB32);
    if (canvas.isNull()) return false;  // too large for memory
    canvas.fill(f2->palette().color(QPalette::Window));
    if (!plan.source.isEmpty())
        sheet->render(&canvas, plan.target, QRegion(plan.source),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    f5->setCanvasImage(canvas);
    if (yieldAfterCopy) yieldEvents(2);
    return true;
}

void prefetchExactThumbnails(Form2* f2, double ratio) {
    for (const auto& [n, thumb] : f2->Imagex.elements())
        if (thumb->picture() && thumb->isVisibleTo(f2))
            thumb->picture()->prefetchForDevice(device::scaledBox(thumb->size(), ratio), ratio);
}

}  // namespace av
