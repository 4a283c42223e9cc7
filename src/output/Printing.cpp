#include "output/Printing.h"

#include "common/Picture.h"
#include "output/CaptureSheet.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Form3.h"

namespace av {

void printWindow(Program& p, int entry) {
    markOnly(p.form1()->menus.p11, entry);
    QWidget* window = entry == 0 ? static_cast<QWidget*>(p.form2()) : static_cast<QWidget*>(p.form3());
    // The client area as the window draws it, with the pixels the files decode to.
    QImage image;
    {
        const ExactPixels exact;
        if (entry == 0) prefetchExactThumbnails(p.form2(), window->devicePixelRatioF());
        image = window->grab().toImage();
    }
    QString error;
    if (image.isNull() || !p.platform.print(image, &error))
        p.platform.message(kPrintFailedText, QString(), Buttons::Ok);
}

}  // namespace av
