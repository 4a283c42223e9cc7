#pragma once
namespace av {
class Program;
// Draws the displayed sheet of the list window into the canvas of Form5 at one canvas
// pixel per screen pixel (window mode or full mode, see CaptureGeometry.h). Sets
// sheetwidth and sheetheight, activates the list window, and in full mode leaves the
// sheet at (0, 0). The sheet's widgets are rendered, not read from the screen, so
// windows covering the list window do not spoil the picture. With `yieldAfterCopy` the
// event queue runs twice after the copy (the list save keeps the program responsive).
// Returns false, with the canvas cleared, when the list window is not shown.
bool CaptureSheet(Program& p, bool yieldAfterCopy);

class Form2;
// Starts decoding, in parallel, the exact pixels the sheet's shown thumbnails will draw at
// `ratio` device pixels per logical pixel inside an ExactPixels scope (where they are not
// held already), so that the drawing that follows waits for them together instead of
// decoding them one after another.
void prefetchExactThumbnails(Form2* f2, double ratio);
}  // namespace av
