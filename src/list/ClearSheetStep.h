#pragma once
// "全消去" as a step of the sheet's history, its undo written beside the change: the
// thumbnails and captions the clear takes off are kept (hidden, numbered below 0, still
// children of the sheet in their stacking order) rather than destroyed, and the undo puts
// the same controls back. Making ten thousand of them again would take most of a second.
#include <QPointer>
#include <QUndoCommand>
#include <vector>

#include "history/SheetState.h"

class QWidget;

namespace av {
class Program;
namespace list {

class ClearSheetStep : public QUndoCommand {
public:
    // Takes the sheet's settings and stacking order as they are before the clear.
    ClearSheetStep(Program& p, const QString& text);
    ~ClearSheetStep() override;

    // Takes every thumbnail and caption off the sheet (in place of destroying them).
    void takeAll();
    // Takes the settings as the clear left them; false when the clear changed nothing.
    bool finish();

    void undo() override;
    void redo() override;

private:
    struct Kept {
        int number;
        QPointer<QWidget> control;  // gone when the window went first, at the end
        bool visible;
    };
    void keepOff();
    void putBack();
    int kept() const { return static_cast<int>(thumbnails_.size() + captions_.size()); }

    Program& p_;
    QPointer<QWidget> sheet_;  // the sheet, which counts the controls kept off it
    history::SheetSettings before_, after_;
    std::vector<Kept> thumbnails_, captions_;
    // The sheet's children bottom first when the clear was made.
    std::vector<QPointer<QWidget>> order_;
    bool off_ = false;  // the controls are kept here, off the sheet
};

}  // namespace list
}  // namespace av
