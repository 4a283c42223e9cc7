/*
 * Holds each drawn text's string and box as a child QObject of its window, and answers Qt's
 * accessibility queries for it, reaching the native window, the parent interface, the screen box
 * and the visibility through that window.
 */
#include "a11y/DrawnText.h"

#include <QWidget>

namespace av::a11y {

DrawnText::DrawnText(QWidget* window, const QString& text, const QRect& px) : QObject(window), text_(text), px_(px) {}

QWidget* DrawnText::window() const { return static_cast<QWidget*>(parent()); }

AccessibleDrawnText::AccessibleDrawnText(DrawnText* text) : text_(text) {}

// QPointer clears itself when the DrawnText is destroyed, so every query after that gives an empty
// answer.
bool AccessibleDrawnText::isValid() const { return text_ != nullptr; }

QObject* AccessibleDrawnText::object() const { return text_; }

QWindow* AccessibleDrawnText::window() const { return text_ ? text_->window()->window()->windowHandle() : nullptr; }

QAccessibleInterface* AccessibleDrawnText::parent() const {
    return text_ ? QAccessible::queryAccessibleInterface(text_->window()) : nullptr;
}

QString AccessibleDrawnText::text(QAccessible::Text t) const {
    // Leading blanks only set the drawn numbers apart; a reader need not say them.
    return text_ && t == QAccessible::Name ? text_->text().trimmed() : QString();
}

QRect AccessibleDrawnText::rect() const {
    if (!text_) return QRect();
    // px is in the window's own pixels, so only its top-left corner is mapped to the screen; the
    // size is kept as it is.
    return QRect(text_->window()->mapToGlobal(text_->px().topLeft()), text_->px().size());
}

QAccessible::State AccessibleDrawnText::state() const {
    QAccessible::State s;
    s.readOnly = true;
    if (!text_ || !text_->window()->isVisible()) s.invisible = true;
    return s;
}

}  // namespace av::a11y
