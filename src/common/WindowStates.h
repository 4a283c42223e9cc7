#pragma once
// Minimising, restoring and bringing forward the program's top-level windows, in one place.
// Under X11 the window system does all of it. On native Wayland no program can bring back a
// window it minimised, raise a window or place it: there a window the program minimises is
// hidden instead and shown again when the program restores it, and a window brought to the
// front is mapped again, which the compositor puts on top with the focus. So the user is
// never left without a window of the program on the screen.
#include <QWidget>

namespace av::windows {

// False where minimised windows cannot be brought back by the program (native Wayland).
bool canRestoreMinimised();
// Takes the Wayland way (hiding) or the X11 way whatever the platform; for tests, which run
// on the offscreen platform.
void forceHidingInsteadOfMinimising(bool hide);
// Minimises the window (hides it where it could not be brought back), leaving its other
// states as they are.
void minimise(QWidget* w);
// Asks for the window state; a window the program put away and that the new state does not
// minimise is shown again, as un-minimising shows a window under X11.
void setState(QWidget* w, Qt::WindowStates state);
// Normal window state, shown, and in front of the program's other windows.
void bringToFront(QWidget* w);

}  // namespace av::windows
