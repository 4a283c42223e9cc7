#pragma once
// Keeps a top-level window out of the task bar's list of windows. On X11 this is the
// window manager hint _NET_WM_STATE_SKIP_TASKBAR; elsewhere (offscreen tests) it does
// nothing.
class QWidget;

namespace av {

// Call before each showing: a window manager drops the window's state hints whenever
// the window is hidden, and Qt keeps hints already set when it maps the window.
void keepOffTaskBar(QWidget* window);

}  // namespace av
