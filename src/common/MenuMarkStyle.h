#pragma once
// Menus mark a chosen item as a Windows menu does: a checked item shows its check, an
// unchecked one shows nothing in the mark column (Qt's own styles draw an empty box
// there for every item that can carry a check).
#include <QProxyStyle>

namespace av {

class MenuMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Puts the style on the application, over the style it has; a second call does nothing.
void installMenuMarkStyle();

}  // namespace av
