/*
 * Sends each announcement first to the one optional listener, then on to Qt's accessibility
 * system.
 */
#include "common/Announce.h"

#include <QAccessible>

namespace av {

namespace {
// A function-local static, built on first use.
std::function<void(QAccessibleEvent&)>& listener() {
    static std::function<void(QAccessibleEvent&)> l;
    return l;
}
}  // namespace

void announce(QAccessibleEvent& event) {
    if (listener()) listener()(event);
    QAccessible::updateAccessibility(&event);
}

void setAnnouncementListener(std::function<void(QAccessibleEvent&)> l) { listener() = std::move(l); }

}  // namespace av
