#include "list/RemoveArrange.h"

#include "common/NumberRules.h"
#include "history/SheetHistory.h"
#include "list/ClearSheetStep.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av {

namespace {
const QString kTitle = QStringLiteral("メッセージ");
const QString kNothingToRemove =
    QStringLiteral("表示消去したい画像をクリックして\n選択してから消去を実行してください。");
const QString kLastCannotGo = QStringLiteral("最後の画像は削除できません。");
const QString kNothingToMove = QStringLiteral("移動したい画像をクリックして\n選択してから移動を実行してください。");

// The steps of the sheet's history these make.
const QString kRemoveStep = QStringLiteral("表示消去");
const QString kRemoveAllStep = QStringLiteral("全消去");
const QString kMoveThumbnailStep = QStringLiteral("画像の移動");
const QString kMoveSheetStep = QStringLiteral("一覧の移動");
const QString kMoveTitleStep = QStringLiteral("アルバム見出しの移動");
const QString kOriginStep = QStringLiteral("一覧の原点移動");

enum class Direction { Right, Left, Up, Down };

bool fast(Program& p) { return p.form1()->Check1->isChecked(); }

// The selected display number, when it names a thumbnail number at all.
std::optional<std::int16_t> selectedNumber(Program& p) { return parseInt16(p.state.indexn2); }

void removeSelected(Program& p) {
    if (p.state.indexn2.isEmpty()) {
        p.platform.message(kNothingToRemove, kTitle, Buttons::Ok);
        return;
    }
    Form2* f2 = p.form2();
    f2->show();
    p.state.indexn2 = p.form1()->Label2->caption();
    const auto n = selectedNumber(p);
    if (!n || *n <= 0) {
        // Not a thumbnail number: nothing can be removed, and nothing stays selected.
        p.form1()->Label2->setCaption(QString());
        return;
    }
    // The highest number always stays: the next thumbnail is placed after it.
    if (*n == p.state.maxid) {
        p.platform.message(kLastCannotGo, kTitle, Buttons::Ok);
        return;
    }
    history::Change step(p, kRemoveStep, {.numbers = {*n}});
    f2->Imagex.unload(*n);
    f2->Labelx.unload(*n);
    p.form1()->Label2->setCaption(QString());
}

// The clear itself; `keep` takes the thumbnails and captions off the sheet for an undo,
// or they are destroyed when it is null.
void clearSheet(Program& p, list::ClearSheetStep* keep) {
    Form2* f2 = p.form2();
    if (keep) {
        keep->takeAll();
    } else {
        f2->Imagex.unloadAll();
        f2->Labelx.unloadAll();
    }
    f2->Picture1->clearDrawing();
    p.state.maxid = 0;
    p.state.yn = 0;
    p.state.maxtop = 0;
    Form1* f1 = p.form1();
    f1->Label2->setCaption(QString());
    f2->Label1->hide();
    markOnly(f1->menus.al11, 0);
}

void removeAll(Program& p) {
    history::SheetHistory& history = history::SheetHistory::of(p);
    if (history.recording()) {
        // Part of the step being recorded (a run of "選択決定" waiting on the user).
        history::Change step(p, kRemoveAllStep, {.wholeSheet = true});
        clearSheet(p, nullptr);
        return;
    }
    auto step = std::make_unique<list::ClearSheetStep>(p, kRemoveAllStep);
    clearSheet(p, step.get());
    if (step->finish()) history.push(std::move(step));
}

void stepTitle(Program& p, Direction d, TwipGeometry& c) {
    switch (d) {
        case Direction::Right:
            StepRight(p, c);
            break;
        case Direction::Left:
            StepLeft(p, c);
            break;
        case Direction::Up:
            StepUp(p, c);
            break;
        case Direction::Down:
            StepDown(p, c);
            break;
    }
}

// Moves a control by `horizontal` (right and left) or `vertical` (up and down) twips.
void shift(TwipGeometry& c, Direction d, double horizontal, double vertical) {
    switch (d) {
        case Direction::Right:
            c.setLeft(c.Left() + horizontal);
            break;
        case Direction::Left:
            c.setLeft(c.Left() - horizontal);
            break;
        case Direction::Up:
            c.setTop(c.Top() - vertical);
            break;
        case Direction::Down:
            c.setTop(c.Top() + vertical);
            break;
    }
}

void move(Program& p, Direction d) {
    Form1* f1 = p.form1();
    Form2* f2 = p.form2();
    // The album title, picked last, moves whatever "全画像移動" says, also while hidden.
    if (p.state.titlesel == 1) {
        history::Change step(p, kMoveTitleStep);
        stepTitle(p, d, *f2->Label1);
        return;
    }
    // Thumbnails and the sheet step 500 across and 300 down fast, 50 either way slow.
    const double across = fast(p) ? 500 : 50;
    const double down = fast(p) ? 300 : 50;
    if (f1->Check3->isChecked()) {
        history::Change step(p, kMoveSheetStep);
        shift(*f2->Picture1, d, across, down);
        return;
    }
    if (p.state.indexn2.isEmpty()) {
        p.platform.message(kNothingToMove, kTitle, Buttons::Ok);
        return;
    }
    const auto n = selectedNumber(p);
    if (!n || *n <= 0) return;
    history::Change step(p, kMoveThumbnailStep, {.numbers = {*n}});
    if (ImageControl* thumb = f2->Imagex.at(*n)) shift(*thumb, d, across, down);
    if (AutoLabel* caption = f2->Labelx.at(*n)) {
        shift(*caption, d, across, down);
        f2->bringToFrontOnSheet(caption);
    }
}

void toOrigin(Program& p) {
    history::Change step(p, kOriginStep);
    PictureBox* sheet = p.form2()->Picture1;
    sheet->setTop(0);
    sheet->setLeft(0);
}

double titleStep(Program& p) { return fast(p) ? 300 : 80; }
}  // namespace

void StepRight(Program& p, TwipGeometry& c) { c.Move(c.Left() + titleStep(p), c.Top()); }
void StepLeft(Program& p, TwipGeometry& c) { c.Move(c.Left() - titleStep(p), c.Top()); }
void StepUp(Program& p, TwipGeometry& c) { c.Move(c.Left(), c.Top() - titleStep(p)); }
void StepDown(Program& p, TwipGeometry& c) { c.Move(c.Left(), c.Top() + titleStep(p)); }

void connectRemoveArrange(Program& p) {
    Form1* f1 = p.form1();
    auto on = [&p](QPushButton* b, auto handler) { QObject::connect(b, &QPushButton::clicked, &p, handler); };
    on(f1->Command6, [&p] { removeSelected(p); });
    on(f1->Command9, [&p] { removeAll(p); });
    on(f1->Command1, [&p] { move(p, Direction::Right); });
    on(f1->Command2, [&p] { move(p, Direction::Left); });
    on(f1->Command3, [&p] { move(p, Direction::Up); });
    on(f1->Command4, [&p] { move(p, Direction::Down); });
    on(f1->Command5, [&p] { toOrigin(p); });
}

}  // namespace av
