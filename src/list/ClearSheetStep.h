#pragma once
// "全消去" as a step of the sheet's history, its undo written beside the change: the
// thumbnails and captions the clear takes off are kept (KeptControls) rather than
// destroyed, and the undo puts the same controls back.
#include <QUndoCommand>
#include <vector>

#include "history/SheetState.h"
#include "list/KeptControls.h"

namespace av {
class Program;
namespace list {

class ClearSheetStep : public QUndoCommand {
public:
    // Takes the sheet's settings and stacking order as they are before the clear.
    ClearSheetStep(Program& p, const QString& text);

    // Takes every thumbnail and caption off the sheet (in place of destroying them).
    void takeAll();
    // Takes the settings as the clear left them; false when the clear changed nothing.
    bool finish();

    void undo() override;
    void redo() override;

private:
    Program& p_;
    history::SheetSettings before_, after_;
    KeptControls kept_;
    // The sheet's children bottom first when the clear was made.
    std::vector<history::WholeSheet::Entry> order_;
};

}  // namespace list
}  // namespace av
