#pragma once
// The sheet file: a JSON document, "format" "album-viewer-sheet", "version" 1 or 2 (the
// README gives the schema). Version 2 adds the caption kinds made from photo metadata;
// a sheet that uses none of them is written as version 1, so that programs that know
// only version 1 still open it. Reading checks every field before anything is used, so a
// broken, truncated, hostile or newer file is refused as a whole with a reason.
#include <QByteArray>
#include <QString>
#include <optional>

#include "sheetfile/SheetRecord.h"

namespace av::sheetfile {

// The newest version this program reads and writes.
inline constexpr int kSheetFormatVersion = 2;
// The version a record is written in: the lowest that holds everything in it.
int versionFor(const SheetRecord& record);
// Files larger than this are refused unread.
inline constexpr qint64 kMaxSheetFileBytes = 64LL * 1024 * 1024;

QByteArray toJson(const SheetRecord& record);

// The record, or nothing with a reason for the user in *error.
std::optional<SheetRecord> fromJson(const QByteArray& bytes, QString* error);

// Where a picture is written down: relative to the sheet file's folder when it lies
// inside that folder, else its absolute path.
QString storedPicturePath(const QString& sheetFolder, const QString& picturePath);
// The full path of a picture as written down in a sheet file kept in `sheetFolder`.
QString resolvedPicturePath(const QString& sheetFolder, const QString& stored);

}  // namespace av::sheetfile
