#pragma once
// `album-viewer --make FILE ...`: the sheet, the album, the PDF, the sheet file or a web
// album made without a window. It runs the program itself, on Qt's offscreen platform with
// its windows never on a screen: the same list builder, the same KELM01.INI rules, the same
// album capture and the same PDF and sheet-file writers as the menus, so that what it writes
// is what the window writes for the same sheet.
namespace av::batch {

// Exit statuses, as command-line tools have them.
enum ExitStatus { kWritten = 0, kWrittenWithout = 1, kUsage = 2, kNothingWritten = 3 };

// Runs the command from main() before any application exists; returns the exit status.
int runMakeCommand(int argc, char** argv);

}  // namespace av::batch
