#include "output/Clipboard.h"

#include "common/NumberRules.h"
#include "common/OuterSize.h"
#include "list/Form2.h"
#include "output/WindowSteps.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Form3.h"

namespace av {

namespace {

const QString kCaptureHint =
    QStringLiteral("表示中の画面の画像一覧表をクリップボードに取込みますので OK をクリックした後に") +
    QLatin1Char('\n') + QStringLiteral("「Ctrl」キーと「PrintScreen」キーを同時に押して下さい。");

// The whole picture of the selected thumbnail, or a null image when nothing is selected,
// the thumbnail was removed, or it holds no picture.
QImage selectedPicture(Program& p) {
    const auto n = parseInt16(p.state.indexn2);
    if (!n) return QImage();
    const ImageControl* thumb = p.form2()->Imagex.at(*n);
    if (*n <= 0 || !thumb || !thumb->picture()) return QImage();
    return thumb->picture()->fullImage();
}

QImage singlePicture(Program& p) {
    const PicturePtr picture = p.form3()->Image1->picture();
    return picture ? picture->fullImage() : QImage();
}

// Outer geometry of a top-level window in twips (frame included).
void setOuterGeometry(QWidget* w, double left, double top, double width, double height) {
    setOuterSizeTw(w, width, height);
    w->move(twips::toPx(left), twips::toPx(top));
}

void liftListWindow(Program& p) {
    Form2* f2 = p.form2();
    if (f2->windowState() & Qt::WindowMaximized) {
        f2->setWindowState(f2->windowState() & ~Qt::WindowMaximized);
        // Let the window system restore the normal geometry before it is set anew.
        yieldEvents(1);
        setOuterGeometry(f2, 0, f2->outerTop(), p.screenWidth(), p.screenHeight() - 1);
    }
    f2->setOuterTop(0);
    f2->setOuterTop(f2->outerTop() - 400);
    yieldEvents(1);
    p.platform.message(kCaptureHint, QString(), Buttons::Ok);
    f2->activateWindow();
    f2->Timer1->start();
}

}  // namespace

void copyToClipboard(Program& p, int entry) {
    markOnly(p.form1()->menus.clip11, entry);
    if (entry == 2) {
        liftListWindow(p);
        return;
    }
    p.platform.clearClipboard();
    const QImage image = entry == 0 ? selectedPicture(p) : singlePicture(p);
    // Nothing to copy leaves the clipboard empty.
    if (!image.isNull()) p.platform.setClipboardImage(image);
}

void pasteIntoSingleImage(Program& p) {
    Form3* f3 = p.form3();
    f3->hide();
    const QImage image = p.platform.clipboardImage();
    f3->Image1->setPicture(image.isNull() ? PicturePtr() : Picture::fromImage(image));
    f3->show();
    f3->raise();
    f3->activateWindow();
}

}  // namespace av
