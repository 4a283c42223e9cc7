#pragma once
// An image control as assistive technology sees it: a graphic named after its caption or
// file; a thumbnail of the sheet also tells its display number and whether it is picked.
#include <QAccessibleWidget>

namespace av {
class ImageControl;
}

namespace av::a11y {

class AccessibleImage : public QAccessibleWidget {
public:
    explicit AccessibleImage(ImageControl* image);
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    ImageControl* image() const;
};

}  // namespace av::a11y
