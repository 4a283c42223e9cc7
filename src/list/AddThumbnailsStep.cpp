/*
 * Records a run that places thumbnails as one undoable step. The constructor takes the settings
 * before the run; finish takes the settings after it, the numbers handed out in between and the
 * stacking order. Undo takes those controls off and restores the earlier settings; redo puts them
 * back, restores the order, then applies the later settings.
 */
#include "list/AddThumbnailsStep.h"

#include "app/Program.h"
#include "list/Form2.h"

namespace av::list {

AddThumbnailsStep::AddThumbnailsStep(Program& p, const QString& text)
    : QUndoCommand(text), p_(p), before_(history::captureSettings(p)), kept_(p) {}

bool AddThumbnailsStep::finish() {
    after_ = history::captureSettings(p_);
    Form2* f2 = p_.form2();
    // Only numbers above the old maxid are new. For example, maxid 10 before and 13 after checks
    // 11, 12 and 13, and a number with neither a thumbnail nor a caption is skipped.
    for (int n = before_.maxid + 1; n <= after_.maxid; ++n)
        if (f2->Imagex.exists(n) || f2->Labelx.exists(n)) kept_.add(n);
    order_ = history::captureStackingOrder(p_);
    return !kept_.empty() || after_ != before_;
}

void AddThumbnailsStep::undo() {
    kept_.takeOff();
    history::applySettings(p_, before_);
}

void AddThumbnailsStep::redo() {
    kept_.putBack();
    // Other children (the title, the edit boxes) may have been raised since.
    history::applyStackingOrder(p_, order_);
    history::applySettings(p_, after_);
}

}  // namespace av::list
