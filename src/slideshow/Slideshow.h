#pragma once
// The slideshow: steps through the sheet by display number in the single-image window,
// one picture per tick of the main window's Timer1, from the selected thumbnail upwards
// or downwards.
namespace av {
class Program;
}

namespace av::slideshow {

// "開始（昇順）" (stp = +1) and "開始（降順）" (stp = -1): shows the selected picture at once
// and starts the timer; starting while a show runs starts it again from the selection.
// False when nothing was started (no selection, or a slide time the timer cannot take).
bool start(Program& p, int stp);
// A tick of Timer1: shows the next picture, skipping those that cannot be shown.
void tick(Program& p);
// True when the picture of the next tick has been decoded and scaled ahead to the size it
// will be drawn at (at actual size: decoded), ready to be swapped in.
bool nextTickIsPrepared(Program& p);
// "終了" in the slideshow menu.
void stopFromMenu(Program& p);
// "スライド終了" on the main window.
void stopFromButton(Program& p);

// Creates the slideshow's bookkeeping for this program and connects the timer, the menu
// and the button.
void install(Program& p);

}  // namespace av::slideshow
