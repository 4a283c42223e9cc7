#pragma once
// The sheet sorted by date taken as a step of the sheet's history, its undo written beside
// the change: the step keeps how the numbers changed hands and, for each side, where every
// thumbnail and caption lay, the captions' texts and the stacking order, not two whole sheet
// states; undo and redo hand the numbers over again and move the same controls back.
#include <QString>
#include <QUndoCommand>
#include <map>
#include <optional>
#include <vector>

#include "history/SheetState.h"

namespace av {
class Program;
namespace metadata {

class SheetReorderStep : public QUndoCommand {
public:
    // Takes the sheet as it is before the sort.
    SheetReorderStep(Program& p, const QString& text);

    // Takes the sheet as the sort left it, which gave number `old` the number
    // `renumbered.at(old)`; false when the sort changed nothing.
    bool finish(const std::map<int, int>& renumbered);

    void undo() override;
    void redo() override;

private:
    struct Item {
        int number = 0;
        std::optional<history::Place> thumbnail, caption;
        QString text;  // the caption's
        bool operator==(const Item&) const = default;
    };
    struct Side {
        history::SheetSettings settings;
        std::vector<Item> items;                        // ascending numbers
        std::vector<history::WholeSheet::Entry> order;  // the stacking order
        const Item* item(int n) const;
    };
    Side capture() const;
    // Gives the sheet `side`, where number n now goes to `to[n]` and `back` is the way
    // back (numbers not named keep theirs).
    void apply(const std::map<int, int>& to, const std::map<int, int>& back, const Side& side);
    // The same by moving every control with its number (when the controls on the sheet do
    // not match the side's stacking order kind for kind).
    void moveControls(const std::map<int, int>& to, const Side& side);

    Program& p_;
    Side before_, after_;
    std::map<int, int> forward_, backward_;  // the numbers' new owners, and the way back
};

}  // namespace metadata
}  // namespace av
