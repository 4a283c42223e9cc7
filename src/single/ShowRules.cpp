#include "single/ShowRules.h"

#include <QCoreApplication>
#include <QTimer>

#include "common/DevicePixels.h"
#include "common/WindowStates.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/FitRule.h"
#include "single/Form3.h"
#include "single/ModeLayout.h"
#include "single/StepPlan.h"

namespace av::single {

void maximise(QWidget* w) {
    windows::setState(w, (w->windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) | Qt::WindowMaximized);
}

// A maximised window is minimised as a plain one: Qt asks for the iconic state and then
// asks for the maximised state again, and the window manager (jwm) takes that as a
// request to show the window, which then stays on the screen.
void minimise(QWidget* w) {
    windows::setState(w, (w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)) | Qt::WindowMinimized);
}

void toNormalState(QWidget* w) {
    windows::setState(w, w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void minimiseMainWindows(Program& p) {
    minimise(p.form1());
    minimise(p.form2());
}

void applyModeLayout(Program& p, int mode, bool placeLabel) {
    Form3* f3 = p.form3();
    ImageControl* img = f3->Image1;
    const ModeLayout l = modeLayout(mode, p.screen());
    if (l.maximised) {
        maximise(f3);
    } else {
        toNormalState(f3);
        f3->setNormalPlace(twips::rectToPx(l.window.left(), l.window.top(), l.window.width(), l.window.height()));
    }
    img->setStretch(l.stretch);
    if (l.centred) {
        // Let the window system take the new state before the picture is placed.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        actualSizeCentring(p);
        placeNumberLabel(p);
        f3->repaint();
        return;
    }
    img->setWidth(l.width);
    img->setHeight(layoutHeight(img->Width()));
    img->setTop(l.top);
    img->setLeft(l.left);
    if (placeLabel) placeNumberLabel(p);
}

namespace {
void setDisplayBox(AppState& s, const std::optional<DisplayBox>& box) {
    if (!box) return;
    s.pwidth3 = box->width;
    s.pheight3 = box->height;
    s.oritu = box->ratio;
}
}  // namespace

void captureBox(Program& p) {
    const ImageControl* img = p.form3()->Image1;
    setDisplayBox(p.state, makeDisplayBox(img->Width(), img->Height()));
}

void freeSizeRefresh(Program& p) { setDisplayBox(p.state, makeDisplayBox(p.state.scrwidth, p.state.scrheight)); }

bool fitToDisplayBox(Program& p, const Picture& picture) {
    const auto size = fitToBox(picture.himetricSize(), p.state.pwidth3, p.state.pheight3, p.state.oritu);
    if (!size) return false;
    p.form3()->Image1->Resize(size->width(), size->height());
    return true;
}

void actualSizePlacement(Program& p, const PicturePtr& picture, bool emptyFirst) {
    Form3* f3 = p.form3();
    maximise(f3);
    f3->Image1->setStretch(false);
    f3->Image1->Resize(10, 10);
    if (emptyFirst) f3->Image1->setPicture(nullptr);
    f3->Image1->setPicture(picture);
    actualSizeCentring(p);
}

void actualSizeCentring(Program& p) {
    ImageControl* img = p.form3()->Image1;
    const QPointF at = centreOnScreen(p.screen(), QSizeF(img->Width(), img->Height()));
    img->Move(at.x(), at.y());
}

void placeNumberLabel(Program& p) {
    Form3* f3 = p.form3();
    const QPointF at = numberLabelPlace(f3->Image1->Left(), f3->Image1->Top());
    f3->Label3->Move(at.x(), at.y());
}

PicturePtr showablePicture(Program& p, int n) {
    if (n < 1) return nullptr;
    const ImageControl* thumb = p.form2()->Imagex.at(n);
    if (!thumb) return nullptr;
    PicturePtr pic = thumb->picture();
    if (!pic) return nullptr;
    const QSize hm = pic->himetricSize();
    if (hm.width() <= 0 || hm.height() <= 0) return nullptr;
    return pic;
}

QSize shownSizePx(Program& p, const Picture& picture) {
    if (p.state.showsindex == 2) return {};
    DisplayBox box{p.state.pwidth3, p.state.pheight3, p.state.oritu};
    if (p.state.showsindex == 5) box = makeDisplayBox(p.state.scrwidth, p.state.scrheight).value_or(box);
    const auto size = fitToBox(picture.himetricSize(), box.width, box.height, box.ratio);
    if (!size) return {};
    const ImageControl* img = p.form3()->Image1;
    // Prepared for the device pixels the picture will cover (Image1 lies straight on the
    // window, so its place in the window decides how its edges round).
    const QRect logical = twips::rectToPx(img->Left(), img->Top(), size->width(), size->height());
    return device::coveredRect(logical, p.form3()->devicePixelRatioF()).size();
}

void prefetchNeighbours(Program& p, int n) {
    // After the current events, so that the picture on view is drawn first.
    QTimer::singleShot(0, p.form3(), [&p, n] {
        const auto showable = [&p](int k) { return showablePicture(p, k) != nullptr; };
        for (int dir : {+1, -1}) {
            const auto k = nextShowable(n, dir, p.state.maxid, showable);
            if (!k) continue;
            const PicturePtr pic = showablePicture(p, *k);
            pic->prefetchFull();
            p.form3()->scaledAhead().prepare(pic, shownSizePx(p, *pic));
        }
    });
}

}  // namespace av::single
