#include "a11y/Factory.h"

#include <QAccessible>

#include "a11y/AccessibleColourPicker.h"
#include "a11y/AccessibleImage.h"
#include "a11y/AccessibleLabel.h"
#include "a11y/DrawnText.h"
#include "colour/Form4.h"
#include "common/AutoLabel.h"
#include "common/ImageControl.h"

namespace av::a11y {

namespace {
// Qt asks with the class name of the object and then of each base class in turn, so
// each class is matched by its own name only.
template <class T>
bool is(const QString& key) {
    return key == QLatin1String(T::staticMetaObject.className());
}

QAccessibleInterface* make(const QString& key, QObject* object) {
    if (is<AutoLabel>(key)) return new AccessibleLabel(static_cast<AutoLabel*>(object));
    if (is<ImageControl>(key)) return new AccessibleImage(static_cast<ImageControl*>(object));
    if (is<Form4>(key)) return new AccessibleColourPicker(static_cast<Form4*>(object));
    if (is<DrawnText>(key)) return new AccessibleDrawnText(static_cast<DrawnText*>(object));
    return nullptr;
}
}  // namespace

void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(make);
        return true;
    }();
    (void)installed;
}

}  // namespace av::a11y
