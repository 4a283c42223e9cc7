#pragma once
// Stepping to the next or previous picture of the sheet in the single-image window,
// from the number its number label shows.
namespace av {
class Program;
}

namespace av::single {
void stepForward(Program& p);
void stepBackward(Program& p);
}  // namespace av::single
