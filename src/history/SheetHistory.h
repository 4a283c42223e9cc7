#pragma once
// The one history of the sheet's changes. A feature records a change of its own as a step
// by holding a history::Change while it makes it (a generic step that puts back what the
// change touched), or pushes a command of its own whose undo is the inverse change, where
// putting back saved states would be slow; the menus and keys "元に戻す" and "やり直し"
// only ask this history. A step keeps only what its change touched (the sheet's
// settings, and the display numbers, caption looks or whole sheet it names), with the
// thumbnails' shared pictures, never copies of pixels.
#include <QAction>
#include <QObject>
#include <QSignalBlocker>
#include <QString>
#include <memory>
#include <vector>

class QUndoCommand;
class QUndoStack;

namespace av {
class Program;
namespace history {

struct Recording;

// What a change touches besides the sheet's settings, which every step keeps.
struct Touches {
    std::vector<int> numbers;   // display numbers moved, edited or removed
    bool captionLooks = false;  // the look of every caption (font, colours, frame, shown)
    bool newNumbers = false;    // thumbnails added: the numbers handed out meanwhile
    bool everyNumber = false;   // every number up to the highest in use (renumbering them all)
    bool wholeSheet = false;    // every thumbnail and caption (clearing, opening a sheet)
};

class SheetHistory : public QObject {
    Q_OBJECT
public:
    // Steps kept; the oldest goes first.
    static constexpr int kStepLimit = 1000;

    // The program's history, made on first use.
    static SheetHistory& of(Program& p);

    bool canUndo() const;
    bool canRedo() const;
    // What the next undo or redo gives back ("" when none).
    QString undoText() const;
    QString redoText() const;
    // Nothing happens while a change is being recorded (a run of "選択決定" lets events
    // through): its step is not complete yet.
    void undo();
    void redo();
    bool recording() const { return open_ != nullptr; }
    // Records a change the caller has just made as one step, written as a command of its
    // own: its undo() gives back what was there before and its redo() makes the change
    // again (it is not run now). While a change is being recorded (recording()), a
    // feature records through Change instead, so that its change joins that step.
    void push(std::unique_ptr<QUndoCommand> made);
    int count() const;

    QUndoStack& stack() { return *stack_; }

signals:
    // Undo or redo became possible or not, or their texts changed.
    void changed();

private:
    explicit SheetHistory(Program& p);
    friend class Change;
    Program& p_;
    QUndoStack* stack_;
    Recording* open_ = nullptr;
};

// Records one change of the sheet as one step of its history: what the change touches is
// taken when the Change is made and again when it ends. A change that leaves the sheet as
// it was makes no step. A change begun while another is being recorded becomes part of
// that one's step.
class Change {
public:
    Change(Program& p, const QString& text, Touches touches = {});
    ~Change();
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    // A display number the change turned out to touch (taken as it stands now).
    void touch(int n);
    // The change as a command of the feature's own, already made (its undo gives back what
    // was there, its redo makes the change again): it becomes the step in place of the
    // generic one, unless another change joined this one while it was recorded; then the
    // generic step of what the touches name is kept and `made` is dropped. Given to a change
    // that is itself part of another, it is dropped too.
    void makeWith(std::unique_ptr<QUndoCommand> made);

private:
    Program& p_;
    SheetHistory& history_;
    std::unique_ptr<Recording> own_;  // null when part of another change
};

// Records the change a menu item makes. When its handler runs, Qt has already flipped the
// item's check mark: the step takes the mark as it was before the click.
template <class F>
void recordMenuChange(Program& p, QAction* item, const QString& text, const Touches& touches, F change) {
    const auto flip = [item] {
        if (!item->isCheckable()) return;
        const QSignalBlocker quiet(item);
        item->setChecked(!item->isChecked());
    };
    flip();
    Change step(p, text, touches);
    flip();
    change();
}

}  // namespace history
}  // namespace av
