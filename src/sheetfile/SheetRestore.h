#pragma once
// Puts a kept sheet back: the thumbnails with their pictures, the captions, the title,
// the sheet and the layout state the next thumbnail is placed from.
#include <QString>
#include <QStringList>
#include <optional>

#include "sheetfile/SheetRecord.h"

namespace av {
class Program;
namespace sheetfile {

// Why the program cannot take the record as it is (a menu mark it has no item for), or
// nothing when it can. Checked before anything on the screen changes.
std::optional<QString> unusableInProgram(Program& p, const SheetRecord& r);

// Replaces the sheet on the screen with the record's. Pictures are read from their files
// (relative names from `sheetFolder`); those that cannot be read stay empty framed
// places with their captions. Returns the files that could not be read.
QStringList restoreSheet(Program& p, const SheetRecord& r, const QString& sheetFolder);

}  // namespace sheetfile
}  // namespace av
