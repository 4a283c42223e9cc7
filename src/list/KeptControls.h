#pragma once
// Thumbnails and captions a step of the sheet's history takes off the sheet and can put
// back, the same controls rather than new ones made again (making ten thousand takes most
// of a second): while off they are hidden children of the sheet, numbered below 0, in their
// places of the stacking order, and count for nothing. Dropped from the history while off,
// they go with the step.
#include <QPointer>
#include <vector>

class QWidget;

namespace av {
class Program;
namespace list {

class KeptControls {
public:
    explicit KeptControls(Program& p);
    ~KeptControls();
    KeptControls(const KeptControls&) = delete;
    KeptControls& operator=(const KeptControls&) = delete;

    // Number n's thumbnail and caption, those there.
    void add(int n) { numbers_.push_back(n); }
    // Every thumbnail and caption on the sheet.
    void addAll();
    bool empty() const { return numbers_.empty(); }

    // Takes the thumbnails and captions of the numbers off the sheet, as they are shown
    // now: the controls there at this moment, since other steps undone and redone meanwhile
    // may have made some again.
    void takeOff();
    // Puts the same controls back under their numbers, at their places in the stacking
    // order, where they stayed.
    void putBack();

private:
    struct Kept {
        int number;
        QPointer<QWidget> control;  // gone when the window went first, at the end
        bool visible;
    };
    int count() const { return static_cast<int>(thumbnails_.size() + captions_.size()); }

    Program& p_;
    QPointer<QWidget> sheet_;  // the sheet, which counts the controls kept off it
    std::vector<int> numbers_;
    std::vector<Kept> thumbnails_, captions_;  // those taken off, while off
    bool off_ = false;
};

}  // namespace list
}  // namespace av
