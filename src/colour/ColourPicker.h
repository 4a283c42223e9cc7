#pragma once
// Opening the colour picker and applying the colour picked in it.
#include <QColor>

namespace av {
class Program;
namespace colour {

// Shows the picker, not modal; builds it afresh when it was closed, else only shows it.
void openPicker(Program& p);
// Applies a picked colour and closes the picker. With midasicol 1 (caption mode) the
// caption template, every caption and the album title take it and midasicol returns to
// 0; otherwise the colour strip of the main window, the list window, its sheet and the
// single-image window take it.
void applyPickedColour(Program& p, const QColor& c);
// The background colour as a pick gives it: the colour strip of the main window, the
// list window, its sheet and the single-image window.
void applyBackground(Program& p, const QColor& c);
// Closes the picker; its swatches go with it.
void closePicker(Program& p);

}  // namespace colour
}  // namespace av
