/*
 * Lists the colour picker's widgets to assistive technology first and its drawn texts after them,
 * so indexes below the widget count go to QAccessibleWidget and the rest map in order onto
 * DrawnText objects. The drawn-text list is shared by every child lookup, so child, indexOfChild
 * and childAt agree on the numbering.
 */
#include "a11y/AccessibleColourPicker.h"

#include <algorithm>

#include "a11y/DrawnText.h"
#include "colour/Form4.h"

namespace av::a11y {

AccessibleColourPicker::AccessibleColourPicker(Form4* picker) : QAccessibleWidget(picker) {}

std::vector<DrawnText*> AccessibleColourPicker::drawnTexts() const {
    auto* picker = static_cast<Form4*>(widget());
    QList<DrawnText*> made = picker->findChildren<DrawnText*>(Qt::FindDirectChildrenOnly);
    // DrawnText objects are made from writtenTexts only when the picker has no direct DrawnText
    // child yet; otherwise the existing ones are returned.
    if (made.isEmpty())
        for (const Form4::WrittenText& w : picker->writtenTexts()) made << new DrawnText(picker, w.text, w.px);
    return {made.begin(), made.end()};
}

int AccessibleColourPicker::childCount() const {
    return QAccessibleWidget::childCount() + static_cast<int>(drawnTexts().size());
}

QAccessibleInterface* AccessibleColourPicker::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const std::vector<DrawnText*> texts = drawnTexts();
    // With 3 widget children, index 4 gives k = 1, the second drawn text; an index past the texts
    // gives nullptr.
    const auto k = static_cast<std::size_t>(index - widgets);
    return k < texts.size() ? QAccessible::queryAccessibleInterface(texts[k]) : nullptr;
}

int AccessibleColourPicker::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<DrawnText*> texts = drawnTexts();
    const auto it = std::find(texts.begin(), texts.end(), child ? child->object() : nullptr);
    // Anything that is not a drawn text, a null child included, is left to the base class; drawn
    // texts are numbered after the widgets, as in child().
    if (it == texts.end()) return QAccessibleWidget::indexOfChild(child);
    return QAccessibleWidget::childCount() + static_cast<int>(it - texts.begin());
}

QAccessibleInterface* AccessibleColourPicker::childAt(int x, int y) const {
    // A widget at the point wins over a drawn text there; otherwise the first text whose rectangle
    // holds the point is returned.
    if (QAccessibleInterface* w = QAccessibleWidget::childAt(x, y)) return w;
    for (DrawnText* t : drawnTexts()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(t);
        if (i && i->rect().contains(x, y)) return i;
    }
    return nullptr;
}

}  // namespace av::a11y
