#pragma once
// Takes the sheet as it stands from the windows and the application state.
#include <QString>

#include "sheetfile/SheetRecord.h"

namespace av {
class Program;
class ImageControl;
namespace sheetfile {

// The sheet of a program, its pictures written down for a sheet file kept in
// `sheetFolder`.
SheetRecord captureSheet(Program& p, const QString& sheetFolder);

// A thumbnail put back without its picture (the file was missing) keeps what the file
// said about it, so that saving again loses nothing.
void rememberSource(ImageControl* thumb, const QString& path, QSize decodeSize, QSize naturalSize, bool border);

}  // namespace sheetfile
}  // namespace av
