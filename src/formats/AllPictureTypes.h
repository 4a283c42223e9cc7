#pragma once
// The item of "拡張" that widens the main window's file list from the five original kinds to
// every still-picture type the installed plugins read. Off at first; its state lives in the
// additions' settings file. The list builder takes files from outside (command line,
// drops) by the same list's pattern, so they follow it too.
class QAction;

namespace av {
class Program;
namespace formats {

// The settings key of the item.
inline constexpr const char* kAllPictureTypesKey = "allPictureTypes";

// Adds the item and gives the file list the pattern its stored state asks for.
QAction* addAllPictureTypesItem(Program& p);

}  // namespace formats
}  // namespace av
