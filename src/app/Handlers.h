#pragma once
namespace av {
class Program;
// Each feature folder connects its own handlers to the windows' controls and menus.
// The program's own: files dropped on its windows.
namespace app {
void connectHandlers(Program& p);
}
namespace shell {
void connectHandlers(Program& p);
}
namespace list {
void connectHandlers(Program& p);
}
namespace single {
void connectHandlers(Program& p);
}
namespace slideshow {
void connectHandlers(Program& p);
}
namespace output {
void connectHandlers(Program& p);
}
namespace colour {
void connectHandlers(Program& p);
}
// The additions: their shared menu first, then each addition's items.
namespace extras {
void connectHandlers(Program& p);
}
namespace sheetfile {
void connectHandlers(Program& p);
}
namespace formats {
void connectHandlers(Program& p);
}
namespace sheetprint {
void connectHandlers(Program& p);
}
namespace thumbcache {
void connectHandlers(Program& p);
}
// Pictures (and the screen) colour-managed through their profiles: the item in "拡張".
namespace colourmanagement {
void connectHandlers(Program& p);
}
// The sheet's undo history: its items in "拡張" and its keys.
namespace history {
void connectHandlers(Program& p);
}
// What the camera recorded: placing orders, the re-sort and the captions made from it.
namespace metadata {
void connectHandlers(Program& p);
}
// What assistive technology is told about the program's own controls.
namespace a11y {
void connectHandlers(Program& p);
}
}  // namespace av
