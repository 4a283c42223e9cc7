#pragma once
// Tells assistive technology that something it reads has changed. Qt hands the event on
// to the platform's bridge (AT-SPI) only while assistive technology listens; a listener
// set here hears every announcement whatever the platform, so that windows driven without
// a screen reader (offscreen) can be checked for what they announce.
#include <functional>

class QAccessibleEvent;

namespace av {

void announce(QAccessibleEvent& event);

// One listener at a time; an empty function removes it.
void setAnnouncementListener(std::function<void(QAccessibleEvent&)> listener);

}  // namespace av
