#pragma once
// The colour picker window as assistive technology sees it: its widgets as usual, then
// the swatch numbers and the prompt it draws on its surface, each as static text.
#include <QAccessibleWidget>
#include <vector>

namespace av {
class Form4;
}

namespace av::a11y {

class DrawnText;

class AccessibleColourPicker : public QAccessibleWidget {
public:
    explicit AccessibleColourPicker(Form4* picker);
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    // The drawn texts, made once from what the window wrote.
    std::vector<DrawnText*> drawnTexts() const;
};

}  // namespace av::a11y
