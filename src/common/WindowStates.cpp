#include "common/WindowStates.h"

#include <QGuiApplication>
#include <optional>

namespace av::windows {

namespace {
// Set on a window the program hid in place of minimising it.
const char kPutAway[] = "avPutAway";
std::optional<bool> forcedHiding;
}  // namespace

bool canRestoreMinimised() {
    if (forcedHiding) return !*forcedHiding;
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void forceHidingInsteadOfMinimising(bool hide) { forcedHiding = hide; }

void minimise(QWidget* w) {
    if (canRestoreMinimised()) {
        w->setWindowState(w->windowState() | Qt::WindowMinimized);
        return;
    }
    // A window that was not on the screen stays away when it is restored, as under X11.
    if (w->isVisible()) w->setProperty(kPutAway, true);
    w->hide();
}

void setState(QWidget* w, Qt::WindowStates state) {
    if (!canRestoreMinimised() && state.testFlag(Qt::WindowMinimized)) {
        w->setWindowState(state & ~Qt::WindowMinimized);
        minimise(w);
        return;
    }
    w->setWindowState(state);
    if (w->property(kPutAway).toBool()) {
        w->setProperty(kPutAway, false);
        w->show();
    }
}

void bringToFront(QWidget* w) {
    const Qt::WindowStates normal = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (!canRestoreMinimised()) {
        // Mapped again, the window comes in front even when the user minimised it through
        // the compositor, which the program is never told.
        w->setProperty(kPutAway, false);
        if (w->isVisible()) w->hide();
    }
    w->setWindowState(normal);
    w->showNormal();
    w->raise();
    w->activateWindow();
}

}  // namespace av::windows
