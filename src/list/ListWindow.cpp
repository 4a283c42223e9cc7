/*
 * Handles the mouse and in-place editing on the list window. A press on the sheet or on any
 * thumbnail records a drag origin. A move with the left button beyond the drag distance shows an
 * outline, and the release works out where the drop landed and moves the sheet as one history
 * step. Double-clicks either pick a thumbnail into the main window's preview or open the edit
 * boxes for a caption or the album title. In those boxes Enter commits the text as a history step.
 * Controls the arrays create later get their handlers through the arrays' creation hooks.
 */
#include "list/ListWindow.h"

#include <QApplication>
#include <QLineEdit>

#include "common/WindowStates.h"
#include "history/SheetHistory.h"
#include "list/DragOutline.h"
#include "list/Form2.h"
#include "list/PreviewDisplay.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av::list {

namespace {
// Mouse signals give positions in twips on the control; they are mapped to global points so that
// moves reported by different controls compare in one frame.
QPoint px(double xTw, double yTw) { return QPoint(twips::toPx(xTw), twips::toPx(yTw)); }

const QString kMoveSheetStep = QStringLiteral("一覧の移動");
const QString kCaptionStep = QStringLiteral("見出しの書き換え");
const QString kTitleStep = QStringLiteral("アルバム見出しの書き換え");
const QString kCaptionGone = QStringLiteral("この見出しは削除されているため、入力した文字は見出しに反映されません。");
}  // namespace

// Parented to Form2, so it is deleted with the window; the drag outline is a child of the same
// window.
ListWindow::ListWindow(Program& p) : QObject(p.form2()), p_(p), f2_(p.form2()) {
    setObjectName(QStringLiteral("ListWindow"));
    outline_ = new DragOutline(f2_);

    // Sheet drag: a press anywhere on the sheet or a thumbnail records the origin.
    connect(f2_->Picture1, &PictureBox::mouseDown, this, [this](Qt::MouseButton, double x, double y) {
        pressOn(f2_->Picture1, pressOnSheet(f2_->sheetLeft(), f2_->sheetTop(), x, y),
                f2_->Picture1->mapToGlobal(px(x, y)));
    });
    connect(f2_->Picture1, &PictureBox::mouseMove, this,
            [this](Qt::MouseButtons b, double x, double y) { moveTo(b, f2_->Picture1->mapToGlobal(px(x, y))); });
    connect(f2_->Picture1, &PictureBox::mouseUp, this,
            [this](Qt::MouseButton, double x, double y) { releaseAt(f2_->Picture1->mapToGlobal(px(x, y))); });

    // Each thumbnail and caption the arrays create is wired here; without this it would neither
    // drag nor answer double-clicks.
    f2_->Imagex.setOnCreate([this](ImageControl* t) { wireThumbnail(t); });
    f2_->Labelx.setOnCreate([this](AutoLabel* c) { wireCaption(c); });

    connect(f2_->Label1, &AutoLabel::doubleClicked, this, [this](int) { openTitleEditor(); });
    connect(f2_->Text1, &QLineEdit::returnPressed, this, [this] { commitCaptionEditor(); });
    connect(f2_->Text2, &QLineEdit::returnPressed, this, [this] { commitTitleEditor(); });
    connect(f2_->Timer1, &QTimer::timeout, this, [this] { timerTick(); });
}

void ListWindow::wireThumbnail(ImageControl* t) {
    connect(t, &ImageControl::mouseDown, this, [this, t](int, Qt::MouseButton, double x, double y) {
        pressOn(t, pressOnThumbnail(f2_->sheetLeft(), f2_->sheetTop(), t->Left(), t->Top(), x, y),
                t->mapToGlobal(px(x, y)));
    });
    connect(t, &ImageControl::mouseMove, this,
            [this, t](int, Qt::MouseButtons b, double x, double y) { moveTo(b, t->mapToGlobal(px(x, y))); });
    connect(t, &ImageControl::mouseUp, this,
            [this, t](int, Qt::MouseButton, double x, double y) { releaseAt(t->mapToGlobal(px(x, y))); });
    connect(t, &ImageControl::doubleClicked, this, [this](int i) { pickThumbnail(i); });
}

void ListWindow::wireCaption(AutoLabel* c) {
    // A single click raises the caption on the sheet, still below the edit boxes.
    connect(c, &AutoLabel::clicked, this, [this](int i) { f2_->bringToFrontOnSheet(f2_->Labelx.at(i)); });
    connect(c, &AutoLabel::doubleClicked, this, [this](int i) { openCaptionEditor(i); });
}

// --- Dragging the sheet -------------------------------------------------------------

void ListWindow::pressOn(QWidget*, const DragOrigin& origin, const QPoint& global) {
    // Any button records the origin; only a move with the left button alone drags.
    origin_ = origin;
    pressGlobal_ = global;
    // Cleared so that a new press never continues the outline of an earlier drag.
    pressed_ = true;
    dragging_ = false;
}

void ListWindow::moveTo(Qt::MouseButtons buttons, const QPoint& global) {
    if (!pressed_) return;
    if (!dragging_) {
        // Exactly the left button alone; with another button also held, no drag starts.
        if (buttons != Qt::LeftButton) return;
        // A drag starts once the pointer has left the press point by the platform's drag
        // distance, so that a shaky click or double-click does not nudge the sheet.
        if ((global - pressGlobal_).manhattanLength() < QApplication::startDragDistance()) return;
        dragging_ = true;
        // The outline covers the part of the sheet visible in the window: the sheet's geometry
        // clipped to the client rectangle.
        outline_->begin(f2_->Picture1->geometry().intersected(f2_->rect()));
    }
    // The offset from the press point: a press at (100, 100) with the pointer at (130, 90) gives
    // (30, -10).
    outline_->follow(global - pressGlobal_);
}

void ListWindow::releaseAt(const QPoint& global) {
    // Read before the reset, since the flags are cleared and the outline ended even after a plain
    // click.
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    outline_->end();
    if (!wasDragging) return;
    // An empty result leaves the sheet where it is and records no step.
    if (const auto place = sheetAfterDrop(origin_, dropAt(global))) {
        // Declared before the move, so the move happens within the step's lifetime.
        history::Change step(p_, kMoveSheetStep);
        f2_->Picture1->Move(place->left, place->top);
    }
}

Drop ListWindow::dropAt(const QPoint& global) const {
    Drop d;
    const QPoint local = f2_->mapFromGlobal(global);
    // The Drop stays at its defaults when the window is hidden or the point lies outside its
    // client rectangle.
    if (!f2_->isVisible() || !f2_->rect().contains(local)) return d;                   // outside the window
    // topLevelAt finds the window actually under the pointer, so a drop over another window that
    // covers this one is ignored.
    if (QWidget* top = QApplication::topLevelAt(global); top && top != f2_) return d;  // another window above
    QWidget* w = f2_->childAt(local);
    // No child under the point means the window's own background; the position is kept in window
    // coordinates, in twips.
    if (!w) {
        d.on = DropOn::Window;
        d.x = twips::fromPx(local.x());
        d.y = twips::fromPx(local.y());
        return d;
    }
    if (w == f2_->Picture1) {
        const QPoint s = f2_->Picture1->mapFromGlobal(global);
        d.on = DropOn::Sheet;
        d.x = twips::fromPx(s.x());
        d.y = twips::fromPx(s.y());
        return d;
    }
    auto* t = qobject_cast<ImageControl*>(w);
    // Only a thumbnail that is on the sheet counts: one taken off has a negative index, and the
    // array must still hold this very control at its number.
    if (t && t->index() > 0 && f2_->Imagex.at(t->index()) == t) {
        const QPoint s = t->mapFromGlobal(global);
        d.on = DropOn::Thumbnail;
        d.x = twips::fromPx(s.x());
        d.y = twips::fromPx(s.y());
        d.itemLeft = t->Left();
        d.itemTop = t->Top();
    }
    // A caption, the album title or an edit box: the drop moves nothing.
    return d;
}

// --- Picking ------------------------------------------------------------------------

void ListWindow::pickThumbnail(int i) {
    Form1* f1 = p_.form1();
    // titlesel is 0 after picking a thumbnail and 1 after opening the album title editor.
    p_.state.titlesel = 0;
    ImageControl* t = f2_->Imagex.at(i);
    f2_->bringToFrontOnSheet(t);
    f2_->bringToFrontOnSheet(f2_->Labelx.at(i));  // a thumbnail without caption skips this
    // The main window's Label2 shows the picked number.
    f1->Label2->setCaption(QString::number(i));
    // Clears minimized and maximized before showing and keeps any other state flags.
    windows::setState(f1, f1->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    f1->show();
    if (t) showInPreview(f1, t->picture());
}

// --- Editing in place ---------------------------------------------------------------

void ListWindow::openCaptionEditor(int i) {
    AutoLabel* c = f2_->Labelx.at(i);
    // Only a caption that exists under a positive number opens the box.
    if (!c || i <= 0) return;
    QLineEdit* e = f2_->Text1;
    // The box keeps its size and whatever was typed in it; it is not focused or raised.
    e->move(twips::toPx(c->Left()), twips::toPx(c->Top() + 350));
    e->show();
    // indexn3 and captionTarget_ together name the caption being edited; the commit checks both,
    // so a different caption made later under the same number is not overwritten.
    f2_->indexn3 = static_cast<std::int16_t>(i);
    captionTarget_ = c;
}

void ListWindow::commitCaptionEditor() {
    QLineEdit* e = f2_->Text1;
    const QString text = e->text();
    // Enter on an empty box only hides it and leaves the caption as it was.
    if (!text.isEmpty()) {
        AutoLabel* c = f2_->Labelx.at(f2_->indexn3);
        if (c && c == captionTarget_) {
            // The step is given this caption's number.
            history::Change step(p_, kCaptionStep, {.numbers = {f2_->indexn3}});
            c->setCaption(text);
            e->clear();
        } else {
            // The caption was removed while the box was open: the text stays in the box.
            p_.platform.message(kCaptionGone, QStringLiteral("メッセージ"), Buttons::Ok);
        }
    }
    e->hide();
}

void ListWindow::openTitleEditor() {
    p_.state.titlesel = 1;
    AutoLabel* title = f2_->Label1;
    QLineEdit* e = f2_->Text2;
    // Placed 40 twips below the title's bottom edge.
    e->move(twips::toPx(title->Left()), twips::toPx(title->Top() + title->Height() + 40));
    // Unlike the caption box, this one starts with the current title and is raised.
    e->setText(title->caption());
    e->show();
    e->raise();
}

void ListWindow::commitTitleEditor() {
    QLineEdit* e = f2_->Text2;
    // As with captions, an empty box commits nothing and records no step.
    if (!e->text().isEmpty()) {
        history::Change step(p_, kTitleStep);
        f2_->Label1->setCaption(e->text());  // sizes itself, keeps its left edge
        e->clear();
    }
    e->hide();
}

void ListWindow::timerTick() {
    // Each start of the timer moves the window's outer top down by 400 twips once, because the
    // timer stops itself on its first timeout.
    f2_->setOuterTop(f2_->outerTop() + 400);
    f2_->Timer1->stop();
}

}  // namespace av::list
