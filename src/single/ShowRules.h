#pragma once
// The display rules of the single-image window applied to Form3 and Image1: mode
// layout, box capture, free-size refresh, fit rule, actual-size placement and centring,
// number label placement. Enlarging, the size-mode menu, stepping and the slideshow
// each apply them in their own order.
#include "common/Picture.h"

class QWidget;

namespace av {
class Program;
}

namespace av::single {

// Window states are requested from the window system; nothing here depends on the
// geometry the window system then gives the window.
void maximise(QWidget* w);
void minimise(QWidget* w);
void toNormalState(QWidget* w);
// Minimises the main window and the list window.
void minimiseMainWindows(Program& p);

// The layout of size mode `mode` (window state, Image1's stretch, place and size), with
// the picture Image1 holds now. `placeLabel` false leaves the number label where it is.
void applyModeLayout(Program& p, int mode, bool placeLabel = true);

// Box capture: the display box becomes Image1's size. A size that does not fit 16 bits
// (a picture larger than 32767 twips in actual-size mode) or is zero keeps the old box.
void captureBox(Program& p);
// Free-size refresh: the display box becomes the free-size box (kept when that is zero).
void freeSizeRefresh(Program& p);
// Fit rule: sizes Image1 for `picture` in the display box, leaving its left and top.
// False when the picture cannot be measured.
bool fitToDisplayBox(Program& p, const Picture& picture);

// Actual-size placement: maximised, stretch off, 10 x 10, (an empty picture first when
// `emptyFirst`), then the picture at its natural size, centred on the screen.
void actualSizePlacement(Program& p, const PicturePtr& picture, bool emptyFirst);
void actualSizeCentring(Program& p);

// Number label placement: 200 twips above Image1's top-left corner.
void placeNumberLabel(Program& p);

// The picture of thumbnail n when it can be shown (exists and can be measured).
PicturePtr showablePicture(Program& p, int n);

// The size in device pixels Image1 covers when a step or a slideshow tick shows `picture`
// where the image stands now, in the current size mode and display box; empty at actual
// size, where the picture is drawn pixel for pixel.
QSize shownSizePx(Program& p, const Picture& picture);

// Once the picture on view is drawn, starts decoding the full pictures of the
// neighbours of n that can be shown, and scaling them to the size a step would show them
// at, so that stepping to either draws at once.
void prefetchNeighbours(Program& p, int n);

}  // namespace av::single
