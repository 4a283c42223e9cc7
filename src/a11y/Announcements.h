#pragma once
// Tells assistive technology when what it was told about the sheet changes: a thumbnail's
// name follows its caption (typed, shown, hidden), and the picked thumbnail follows the
// number in the main window's "表示番号" box.
#include <QObject>

namespace av {
class AutoLabel;
class Form2;
}  // namespace av

namespace av::a11y {

class Announcements : public QObject {
    Q_OBJECT
public:
    // Lives as long as the sheet.
    explicit Announcements(Form2* sheet);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void watchCaption(AutoLabel* caption);
    void thumbnailRenamed(int number);
    void pickedChanged();
    Form2* sheet_;
    int picked_ = 0;
};

}  // namespace av::a11y
