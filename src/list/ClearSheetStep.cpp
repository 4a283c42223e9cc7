/*
 * Records "全消去" as an undoable step. The constructor keeps the settings and stacking order from
 * before the clear. takeAll moves every control into kept_, and finish takes the settings after
 * the clear. Undo and redo then move those same controls on and off the sheet.
 */
#include "list/ClearSheetStep.h"

namespace av::list {

ClearSheetStep::ClearSheetStep(Program& p, const QString& text)
    : QUndoCommand(text),
      p_(p),
      before_(history::captureSettings(p)),
      kept_(p),
      order_(history::captureStackingOrder(p)) {}

void ClearSheetStep::takeAll() {
    // addAll must come before takeOff, or kept_ would hold nothing to take off or later put back.
    kept_.addAll();
    kept_.takeOff();
}

bool ClearSheetStep::finish() {
    after_ = history::captureSettings(p_);
    return !kept_.empty() || after_ != before_;
}

void ClearSheetStep::undo() {
    kept_.putBack();
    // Other children (the title, the edit boxes) may have been raised since.
    history::applyStackingOrder(p_, order_);
    history::applySettings(p_, before_);
}

void ClearSheetStep::redo() {
    kept_.takeOff();
    history::applySettings(p_, after_);
}

}  // namespace av::list
