#pragma once
#include <QWidget>

namespace av {
class Program;
// F1 brings the main window back to normal and to the front, F2 the list window; the
// window sees these keys before the control that has the focus.
void installWindowKeys(QWidget* window, Program& p);
// Normal window state, then to the front.
void bringToFront(QWidget* window);
}  // namespace av
