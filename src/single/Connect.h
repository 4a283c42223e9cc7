#pragma once
// Each handler file of the single-image view connects its own controls and menus.
namespace av {
class Program;
}

namespace av::single {
void connectEnlarge(Program& p);
void connectSizeModeMenu(Program& p);
void connectRemarkMenu(Program& p);
void connectFrameMenu(Program& p);
void connectImageMouse(Program& p);
void connectForm3Keys(Program& p);
}  // namespace av::single
