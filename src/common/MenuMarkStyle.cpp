#include "common/MenuMarkStyle.h"

#include <QApplication>
#include <QStyleOptionMenuItem>

namespace av {

void MenuMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->checkType == QStyleOptionMenuItem::NotCheckable) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The item is drawn as a plain one when unchecked, so its mark column stays empty; a
    // checked one always gets a check, never a radio dot. The column keeps its width
    // either way, since the menu reserves it for every item alike.
    QStyleOptionMenuItem drawn(*item);
    drawn.checkType = item->checked ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
    drawn.state &= ~(State_On | State_Off);
    if (item->checked) drawn.state |= State_On;
    QProxyStyle::drawControl(element, &drawn, painter, widget);
}

void installMenuMarkStyle() {
    if (qobject_cast<MenuMarkStyle*>(QApplication::style())) return;
    // The application owns the new style; the proxy takes the style in use as its base.
    QApplication::setStyle(new MenuMarkStyle(QApplication::style()->name()));
}

}  // namespace av
