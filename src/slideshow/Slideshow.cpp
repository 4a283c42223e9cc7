#include "slideshow/Slideshow.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <variant>

#include "common/NumberRules.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Form3.h"
#include "single/NumberLabel.h"
#include "single/ShowRules.h"
#include "slideshow/SlideTime.h"
#include "slideshow/TickPlan.h"

namespace av::slideshow {

namespace {

const QString kTitle = QStringLiteral("メッセージ");
const QString kSelectFirst = QStringLiteral("スライドショーを開始したい画像をダブルクリックして") + QChar(10) +
                             QStringLiteral("選択してから「スライドショー」を実行してください。");
const QString kEnd = QStringLiteral("スライドショーの終了です。");
const QString kCaption = QStringLiteral("スライドショー表示");

// What the slideshow keeps besides the counter and direction of the application state.
class Runner : public QObject {
public:
    explicit Runner(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("slideshow")); }
    // Counts starts and stops, so that a start that let queued events run can tell
    // whether the user stopped or restarted the show meanwhile.
    int generation = 0;
    bool inTick = false;
};

Runner& runner(Program& p) {
    auto* r = p.findChild<Runner*>(QStringLiteral("slideshow"), Qt::FindDirectChildrenOnly);
    return r ? *r : *new Runner(&p);
}

// Free size: the display box becomes the free-size box, then the window system may catch
// up with a resize that just set it. Queued events run meanwhile; false when one of them
// stopped or started the show again, which then wins over the start or tick under way.
// Nothing is changed on view before this, so giving up leaves the screen as it was.
bool refreshFreeSize(Program& p) {
    const int generation = runner(p).generation;
    single::freeSizeRefresh(p);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return runner(p).generation == generation;
}

void message(Program& p, const QString& text) { p.platform.message(text, kTitle, Buttons::Ok); }

std::function<bool(int)> showableIn(Program& p) {
    return [&p](int n) { return single::showablePicture(p, n) != nullptr; };
}

// The picture the next tick shows, or nullptr when the show ends at that tick.
PicturePtr nextTickPicture(Program& p) {
    const TickPlan next = planTick(p.state.scount, p.state.stp, p.state.maxid, showableIn(p));
    return next.outcome == TickPlan::Outcome::EndHidden ? nullptr : single::showablePicture(p, next.number);
}

// While the interval runs, decodes the picture the next tick shows on a worker thread and
// scales it to the size the tick will draw it at, so that the tick only swaps in a picture
// that is ready. The work starts once the picture just put on view has been drawn, so
// that the two do not compete for the processor.
void prepareNextTick(Program& p) {
    QTimer::singleShot(0, &runner(p), [&p] {
        if (!p.form1()->Timer1->isActive()) return;
        if (const PicturePtr picture = nextTickPicture(p)) {
            picture->prefetchFull();
            p.form3()->scaledAhead().prepare(picture, single::shownSizePx(p, *picture));
        }
    });
}

// Lays out Image1 for the size mode and puts the selected picture in it.
void showSelected(Program& p, int mode, const PicturePtr& picture) {
    Form3* f3 = p.form3();
    switch (mode) {
        case 0:
        case 1:
        case 3:
        case 4:
            single::applyModeLayout(p, mode, false);
            f3->Image1->setPicture(picture);
            break;
        case 2:
            single::actualSizePlacement(p, picture, true);
            f3->repaint();
            break;
        default:  // free size: the window and the image stay where they are
            f3->Image1->setPicture(picture);
            break;
    }
    if (mode != 5) single::placeNumberLabel(p);
    if (mode != 2) single::fitToDisplayBox(p, *picture);
}

}  // namespace

bool start(Program& p, int stp) {
    AppState& s = p.state;
    Form1* f1 = p.form1();
    Form3* f3 = p.form3();

    const auto selected = s.indexn2.isEmpty() ? std::nullopt : parseInt16(s.indexn2);
    const PicturePtr picture = selected ? single::showablePicture(p, *selected) : nullptr;
    if (!picture) {
        message(p, kSelectFirst);
        return false;
    }
    // A slide time the timer cannot take starts nothing and leaves a running show as it is.
    const auto interval = slideTimeMs(f1->Combo1->currentText());
    if (const auto* error = std::get_if<SlideTimeError>(&interval)) {
        message(p, slideTimeMessage(*error));
        return false;
    }

    const int mode = s.showsindex;
    if (mode == 5 && !refreshFreeSize(p)) return true;
    ++runner(p).generation;

    markOnly(f1->menus.m31, stp > 0 ? 0 : 1);
    f3->setWindowTitle(kCaption);
    single::minimiseMainWindows(p);
    f3->Image1->hide();
    f3->Label3->setCaption(single::shownCaption(f1->Label2->caption()));
    showSelected(p, mode, picture);
    f3->Label3->setCaption(single::shownCaption(f1->Label2->caption()));
    f3->Image1->show();

    s.scount = storedCounter(*selected + stp);
    s.stp = static_cast<std::int16_t>(stp);
    f1->Timer1->setInterval(std::get<int>(interval));
    f1->Timer1->start();
    f3->show();
    f3->raise();
    f3->activateWindow();
    prepareNextTick(p);
    return true;
}

void tick(Program& p) {
    Runner& r = runner(p);
    // A tick that lets queued events run never runs a second tick inside itself.
    if (r.inTick) return;
    struct Guard {
        Runner& r;
        explicit Guard(Runner& r) : r(r) { r.inTick = true; }
        ~Guard() { r.inTick = false; }
    } guard(r);

    AppState& s = p.state;
    Form1* f1 = p.form1();
    Form3* f3 = p.form3();
    if (s.indexn2.isEmpty()) {
        // The selection was emptied while the show ran: the message first, then the stop.
        message(p, kSelectFirst);
        f1->Timer1->stop();
        return;
    }

    const int mode = s.showsindex;
    if (mode == 5 && !refreshFreeSize(p)) return;
    f3->Image1->hide();
    f3->show();
    f3->setWindowTitle(kCaption);

    const TickPlan plan = planTick(s.scount, s.stp, s.maxid, showableIn(p));
    s.scount = storedCounter(plan.next);
    if (plan.outcome == TickPlan::Outcome::EndHidden) {
        f1->Timer1->stop();
        message(p, kEnd);
        return;
    }

    const PicturePtr picture = single::showablePicture(p, plan.number);
    if (mode == 2) {
        single::actualSizePlacement(p, picture, false);
    } else {
        f3->Image1->setPicture(picture);
        single::fitToDisplayBox(p, *picture);
    }
    f3->clearDrawing();
    single::placeNumberLabel(p);
    f3->Label3->setCaption(single::shownCaption(QString::number(plan.number)));
    f3->Image1->show();

    if (plan.outcome == TickPlan::Outcome::ShowAndEnd) {
        f1->Timer1->stop();
        message(p, kEnd);
        return;
    }
    prepareNextTick(p);
}

bool nextTickIsPrepared(Program& p) {
    const PicturePtr picture = nextTickPicture(p);
    if (!picture) return false;
    const QSize size = single::shownSizePx(p, *picture);
    return size.isEmpty() ? picture->fullIsReady() : !p.form3()->scaledAhead().ready(picture.get(), size).isNull();
}

void stopFromMenu(Program& p) {
    Form1* f1 = p.form1();
    ++runner(p).generation;
    markOnly(f1->menus.m31, 2);
    p.form3()->setWindowTitle(kCaption);
    single::minimiseMainWindows(p);
    f1->Timer1->stop();
}

void stopFromButton(Program& p) {
    Form1* f1 = p.form1();
    ++runner(p).generation;
    f1->Timer1->stop();
    markOnly(f1->menus.m31, 2);
}

void install(Program& p) {
    runner(p);
    Form1* f1 = p.form1();
    QObject::connect(f1->Timer1, &QTimer::timeout, &p, [&p] { tick(p); });
    for (int i : {0, 1}) {
        QAction* item = f1->menus.m31[i];
        // The menu item toggles its own mark; a refused start leaves the marks as they were.
        QObject::connect(item, &QAction::triggered, &p, [&p, i, item](bool checked) {
            if (!start(p, i == 0 ? +1 : -1)) item->setChecked(!checked);
        });
    }
    QObject::connect(f1->menus.m31[2], &QAction::triggered, &p, [&p] { stopFromMenu(p); });
    QObject::connect(f1->Command11, &QPushButton::clicked, &p, [&p] { stopFromButton(p); });
}

}  // namespace av::slideshow
