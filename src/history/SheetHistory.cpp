#include "history/SheetHistory.h"

#include <QUndoStack>

#include "app/Program.h"
#include "history/SheetState.h"
#include "list/Form2.h"

namespace av::history {

namespace {

// The parts of the sheet a step puts back.
struct State {
    SheetSettings settings;
    std::optional<CaptionLooks> looks;
    std::optional<WholeSheet> whole;
    std::map<int, ItemState> items;
    bool operator==(const State&) const = default;
};

void apply(Program& p, const State& s) {
    if (s.whole)
        applyWholeSheet(p, *s.whole);
    else if (!s.items.empty())
        applyItems(p, s.items);
    if (s.looks) applyCaptionLooks(p, *s.looks);
    applySettings(p, s.settings);
}

// One step: the change was made when it was pushed; undo and redo put back the states
// taken before and after it.
class SheetStep : public QUndoCommand {
public:
    SheetStep(Program& p, const QString& text, State before, State after)
        : QUndoCommand(text), p_(p), before_(std::move(before)), after_(std::move(after)) {}
    void undo() override { apply(p_, before_); }
    void redo() override {
        if (made_) {
            made_ = false;
            return;
        }
        apply(p_, after_);
    }

private:
    Program& p_;
    State before_, after_;
    bool made_ = true;
};

// A command of a feature pushed once its change is made: the first redo, which pushing
// runs, is skipped.
class MadeStep : public QUndoCommand {
public:
    explicit MadeStep(std::unique_ptr<QUndoCommand> made) : QUndoCommand(made->text()), made_(std::move(made)) {}
    void undo() override { made_->undo(); }
    void redo() override {
        if (first_) {
            first_ = false;
            return;
        }
        made_->redo();
    }

private:
    std::unique_ptr<QUndoCommand> made_;
    bool first_ = true;
};

}  // namespace

struct Recording {
    QString text;
    State before;
    int startMaxid = 0;
    bool newNumbers = false;
    // Another change began while this one was recorded and became part of its step.
    bool joined = false;
    // The feature's own command for the change, used when nothing joined it.
    std::unique_ptr<QUndoCommand> made;

    void touch(Program& p, int n) {
        if (n <= 0 || before.whole || before.items.count(n)) return;
        // Numbers above the highest at the start were handed out during the change.
        if (n > startMaxid) {
            before.items.emplace(n, ItemState{});
            return;
        }
        // The two places looked up alone: a single touch stays cheap on a large sheet.
        Form2* f2 = p.form2();
        QHash<const QObject*, int> stack;
        for (const QObject* w :
             {static_cast<const QObject*>(f2->Imagex.at(n)), static_cast<const QObject*>(f2->Labelx.at(n))})
            if (w) stack.insert(w, stackPlaceOf(p, w));
        before.items.emplace(n, captureItem(p, n, stack));
    }
    void touchAll(Program& p) {
        if (before.whole) return;
        const QHash<const QObject*, int> stack = stackPlaces(p);
        for (int n : numbersInUse(p)) {
            if (before.items.count(n)) continue;
            // Handed out during the change: not there before it.
            before.items.emplace(n, n > startMaxid ? ItemState{} : captureItem(p, n, stack));
        }
    }
    // The numbers in use and the gaps between them: renumbering may fill a gap.
    void touchEvery(Program& p) {
        touchAll(p);
        if (before.whole || before.items.empty()) return;
        for (int n = 1; n < before.items.rbegin()->first; ++n) before.items.try_emplace(n);
    }
};

SheetHistory::SheetHistory(Program& p) : QObject(&p), p_(p), stack_(new QUndoStack(this)) {
    setObjectName(QStringLiteral("SheetHistory"));
    stack_->setUndoLimit(kStepLimit);
    connect(stack_, &QUndoStack::indexChanged, this, &SheetHistory::changed);
    connect(stack_, &QUndoStack::cleanChanged, this, &SheetHistory::changed);
}

SheetHistory& SheetHistory::of(Program& p) {
    if (auto* h = p.findChild<SheetHistory*>(QStringLiteral("SheetHistory"), Qt::FindDirectChildrenOnly)) return *h;
    return *new SheetHistory(p);
}

bool SheetHistory::canUndo() const { return !open_ && stack_->canUndo(); }
bool SheetHistory::canRedo() const { return !open_ && stack_->canRedo(); }
QString SheetHistory::undoText() const { return canUndo() ? stack_->undoText() : QString(); }
QString SheetHistory::redoText() const { return canRedo() ? stack_->redoText() : QString(); }
int SheetHistory::count() const { return stack_->count(); }

void SheetHistory::push(std::unique_ptr<QUndoCommand> made) {
    stack_->push(new MadeStep(std::move(made)));
    emit changed();
}

void SheetHistory::undo() {
    if (canUndo()) stack_->undo();
}

void SheetHistory::redo() {
    if (canRedo()) stack_->redo();
}

Change::Change(Program& p, const QString& text, Touches touches) : p_(p), history_(SheetHistory::of(p)) {
    Recording* r = history_.open_;
    if (!r) {
        own_ = std::make_unique<Recording>();
        r = own_.get();
        r->text = text;
        r->startMaxid = p.state.maxid;
        r->before.settings = captureSettings(p);
        if (touches.wholeSheet) r->before.whole = captureWholeSheet(p);
        history_.open_ = r;
        emit history_.changed();
    } else {
        r->joined = true;
        if (touches.wholeSheet) r->touchAll(p);
    }
    if (touches.everyNumber) r->touchEvery(p);
    r->newNumbers = r->newNumbers || touches.newNumbers;
    if (touches.captionLooks && !r->before.looks) r->before.looks = captureCaptionLooks(p);
    for (int n : touches.numbers) r->touch(p, n);
}

void Change::touch(int n) {
    if (history_.open_) history_.open_->touch(p_, n);
}

void Change::makeWith(std::unique_ptr<QUndoCommand> made) {
    if (own_) own_->made = std::move(made);
}

Change::~Change() {
    if (!own_) return;
    history_.open_ = nullptr;
    Recording& r = *own_;
    if (r.made && !r.joined) {
        history_.push(std::move(r.made));
        return;
    }
    if (r.newNumbers)
        for (int n = r.startMaxid + 1; n <= p_.state.maxid; ++n) r.touch(p_, n);
    State after;
    after.settings = captureSettings(p_);
    if (r.before.looks) after.looks = captureCaptionLooks(p_);
    if (r.before.whole) after.whole = captureWholeSheet(p_);
    if (!r.before.items.empty()) {
        const QHash<const QObject*, int> stack = stackPlaces(p_);
        for (const auto& [n, s] : r.before.items) after.items.emplace(n, captureItem(p_, n, stack));
    }
    if (after == r.before) {
        emit history_.changed();
        return;
    }
    // Pushing runs the step's redo, which knows the change is already made.
    history_.stack_->push(new SheetStep(p_, r.text, std::move(r.before), std::move(after)));
    emit history_.changed();
}

}  // namespace av::history
