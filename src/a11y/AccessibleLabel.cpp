/*
 * Gives a label's caption as its accessible name unless an accessible name was set on the widget;
 * every other text comes from QAccessibleWidget.
 */
#include "a11y/AccessibleLabel.h"

#include "common/AutoLabel.h"

namespace av::a11y {

AccessibleLabel::AccessibleLabel(AutoLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

AutoLabel* AccessibleLabel::label() const { return static_cast<AutoLabel*>(widget()); }

QString AccessibleLabel::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && label()->accessibleName().isEmpty()) return label()->caption();
    return QAccessibleWidget::text(t);
}

}  // namespace av::a11y
