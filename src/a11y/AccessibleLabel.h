#pragma once
// A label as assistive technology sees it: static text whose name is the caption the
// label shows (its accessible name, when one was set, wins).
#include <QAccessibleWidget>

namespace av {
class AutoLabel;
}

namespace av::a11y {

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(AutoLabel* label);
    QString text(QAccessible::Text t) const override;

private:
    AutoLabel* label() const;
};

}  // namespace av::a11y
