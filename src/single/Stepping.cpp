/*
 * Steps the single-image window to the next or previous showable picture, starting from the number
 * its label shows. The plan picks either a number or an end. carryOut either shows that picture by
 * the size-mode rules or minimises the main windows and reports the end.
 */
#include "single/Stepping.h"

#include "app/Program.h"
#include "single/Form3.h"
#include "single/NumberLabel.h"
#include "single/ShowRules.h"
#include "single/StepPlan.h"

namespace av::single {

namespace {

const QString kLast = QStringLiteral("最後の画像です。");
const QString kFirst = QStringLiteral("最初の画像です。これ以上戻れません。");

// Shows thumbnail n's picture by the rules of the current size mode. Outside actual
// size the picture is fitted where the image stands now, wherever a drop put it.
void showNumber(Program& p, int n, const PicturePtr& picture) {
    Form3* f3 = p.form3();
    ImageControl* img = f3->Image1;
    const int mode = p.state.showsindex;
    img->hide();
    if (mode == 5) freeSizeRefresh(p);
    // Actual size loads the picture at 10 x 10 with stretch off and centres it; the common steps
    // below then set the picture again and move the label.
    if (mode == 2) {
        maximise(f3);
        img->setStretch(false);
        img->Resize(10, 10);
        img->setPicture(picture);
        actualSizeCentring(p);
    }
    img->setPicture(picture);
    placeNumberLabel(p);
    // Fitting leaves Image1's left and top, so the label placed just before stays 200 twips above
    // it.
    if (mode != 2) fitToDisplayBox(p, *picture);
    f3->Label3->setCaption(steppedCaption(n));
    img->show();
    prefetchNeighbours(p, n);
}

void endMessage(Program& p, const QString& text) {
    minimiseMainWindows(p);
    p.platform.message(text, QStringLiteral("メッセージ"), Buttons::Ok);
}

void carryOut(Program& p, const StepPlan& plan) {
    switch (plan.outcome) {
        case StepPlan::Outcome::Show:
            // Show only carries a number the showable check passed, so the picture here is
            // non-null.
            showNumber(p, plan.number, showablePicture(p, plan.number));
            break;
        case StepPlan::Outcome::Last:
            endMessage(p, kLast);
            break;
        case StepPlan::Outcome::First:
            endMessage(p, kFirst);
            break;
        case StepPlan::Outcome::FirstHidden:
            // All pictures below were removed, so the one on view is hidden before the message.
            p.form3()->Image1->hide();
            endMessage(p, kFirst);
            break;
    }
}

Showable showableIn(Program& p) {
    return [&p](int n) { return showablePicture(p, n) != nullptr; };
}

}  // namespace

void stepForward(Program& p) {
    // A label with no number parses as nullopt, which counts as standing before the first picture.
    carryOut(p, planStepForward(parseNumberLabel(p.form3()->Label3->caption()), p.state.maxid, showableIn(p)));
}

void stepBackward(Program& p) {
    carryOut(p, planStepBackward(parseNumberLabel(p.form3()->Label3->caption()), p.state.maxid, showableIn(p)));
}

}  // namespace av::single
