#include "list/ClearSheetStep.h"

#include <unordered_set>

#include "app/Program.h"
#include "list/Form2.h"

namespace av::list {

ClearSheetStep::ClearSheetStep(Program& p, const QString& text)
    : QUndoCommand(text), p_(p), sheet_(p.form2()->Picture1), before_(history::captureSettings(p)) {
    for (QObject* child : p.form2()->Picture1->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !history::isKeptOff(w)) order_.emplace_back(w);
}

ClearSheetStep::~ClearSheetStep() {
    if (!off_) return;
    // At the end the windows may be gone first, and the controls with them.
    if (sheet_) history::countKeptOff(sheet_, -kept());
    for (const Kept& k : thumbnails_) delete k.control.data();
    for (const Kept& k : captions_) delete k.control.data();
}

void ClearSheetStep::takeAll() {
    Form2* f2 = p_.form2();
    for (const auto& [n, t] : f2->Imagex.elements()) thumbnails_.push_back({n, t, !t->isHidden()});
    for (const auto& [n, c] : f2->Labelx.elements()) captions_.push_back({n, c, !c->isHidden()});
    keepOff();
}

bool ClearSheetStep::finish() {
    after_ = history::captureSettings(p_);
    return !thumbnails_.empty() || !captions_.empty() || after_ != before_;
}

void ClearSheetStep::keepOff() {
    Form2* f2 = p_.form2();
    for (const Kept& k : thumbnails_) {
        auto* t = f2->Imagex.take(k.number);
        t->hide();
        t->setIndex(-k.number);
    }
    for (const Kept& k : captions_) {
        auto* c = f2->Labelx.take(k.number);
        c->hide();
        c->setIndex(-k.number);
    }
    off_ = true;
    history::countKeptOff(sheet_, kept());
}

void ClearSheetStep::putBack() {
    Form2* f2 = p_.form2();
    for (const Kept& k : thumbnails_) {
        auto* t = static_cast<ImageControl*>(k.control.data());
        f2->Imagex.putBack(k.number, t);
        if (k.visible) t->show();
    }
    for (const Kept& k : captions_) {
        auto* c = static_cast<AutoLabel*>(k.control.data());
        f2->Labelx.putBack(k.number, c);
        if (k.visible) c->show();
    }
    off_ = false;
    history::countKeptOff(sheet_, -kept());
    // The kept controls never moved among themselves; the few other children (the title,
    // the edit boxes) may have been raised since: each goes back under the child that was
    // above it, from the top down.
    std::unordered_set<const QWidget*> kept;
    kept.reserve(thumbnails_.size() + captions_.size());
    for (const Kept& k : thumbnails_) kept.insert(k.control.data());
    for (const Kept& k : captions_) kept.insert(k.control.data());
    QWidget* above = nullptr;
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        QWidget* w = *it;
        if (!w) continue;
        if (!kept.count(w)) {
            if (above)
                w->stackUnder(above);
            else
                w->raise();
        }
        above = w;
    }
}

void ClearSheetStep::undo() {
    putBack();
    history::applySettings(p_, before_);
}

void ClearSheetStep::redo() {
    keepOff();
    history::applySettings(p_, after_);
}

}  // namespace av::list
