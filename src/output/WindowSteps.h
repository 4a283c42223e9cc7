#pragma once
// Small steps the output commands take between their stages.
#include <QCoreApplication>
#include <QWidget>

namespace av {

// Lets the event queue run `times` times, so that windows repaint before the next step.
inline void yieldEvents(int times = 2) {
    for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

// Brings a shown window to the front without changing its state (a maximised list window
// stays maximised, which decides the capture's mode). A hidden window stays hidden.
inline void raiseShown(QWidget* w) {
    if (!w->isVisible()) return;
    w->raise();
    w->activateWindow();
}

}  // namespace av
