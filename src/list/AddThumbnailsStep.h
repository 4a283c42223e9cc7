#pragma once
// A run of "選択決定" as a step of the sheet's history, its undo written beside the change:
// the undo takes the thumbnails and captions the run placed off the sheet and keeps them
// (KeptControls), the redo puts the same controls back, so that neither decodes nor makes
// ten thousand controls again.
#include <QUndoCommand>
#include <vector>

#include "history/SheetState.h"
#include "list/KeptControls.h"

namespace av {
class Program;
namespace list {

class AddThumbnailsStep : public QUndoCommand {
public:
    // Takes the sheet's settings as they are before the run.
    AddThumbnailsStep(Program& p, const QString& text);

    // Takes what the run placed (the numbers handed out since) and the settings as it left
    // them; false when the run changed nothing.
    bool finish();

    void undo() override;
    void redo() override;

private:
    Program& p_;
    history::SheetSettings before_, after_;
    KeptControls kept_;
    // The sheet's children bottom first after the run.
    std::vector<history::WholeSheet::Entry> order_;
};

}  // namespace list
}  // namespace av
