#include "a11y/AccessibleImage.h"

#include "a11y/SheetThumbnails.h"
#include "common/ImageControl.h"

namespace av::a11y {

AccessibleImage::AccessibleImage(ImageControl* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

ImageControl* AccessibleImage::image() const { return static_cast<ImageControl*>(widget()); }

QString AccessibleImage::text(QAccessible::Text t) const {
    // Names and descriptions set on the widget itself win over the derived ones.
    const QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty()) return own;
    if (t == QAccessible::Name) return imageName(image());
    if (t == QAccessible::Description) return imageDescription(image());
    return own;
}

QAccessible::State AccessibleImage::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    if (sheetOf(image())) {
        // One thumbnail at a time is picked with a double-click.
        s.selectable = true;
        s.selected = isPicked(image());
    }
    return s;
}

}  // namespace av::a11y
