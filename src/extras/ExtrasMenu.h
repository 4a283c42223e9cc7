#pragma once
// The menu "拡張": what the program offers beyond its original menus. It stands at the end
// of the main window's menu bar, after every original menu; each addition puts its own
// items into it from its connectHandlers.
class QMenu;

namespace av {
class Program;
namespace extras {

// The menu, made on first use.
QMenu* extrasMenu(Program& p);

}  // namespace extras
}  // namespace av
