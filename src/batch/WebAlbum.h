#pragma once
// Writes a web album of a sheet: the index page, a page for each picture, the thumbnails at
// one and two image pixels per CSS pixel and the pictures at most 2560 pixels on a side
// (oriented as they are shown). Written whole: everything goes into a temporary folder
// beside the target, which is renamed into place once complete.
#include <QString>
#include <QStringList>
#include <functional>

#include "sheetfile/SheetRecord.h"

namespace av::batch {

// The longest side of a picture's own page, in pixels.
inline constexpr int kWebPictureMaxSide = 2560;

// `target`: a folder (index.html inside it) or a name ending ".html"/".htm" (the page, its
// files in "<name>_files" beside it). A target folder that exists must be empty or an album
// this program wrote; it is then replaced whole. `sheetFolder` is the folder the sheet's
// file names are relative to. Pictures that cannot be read stay as empty frames and are
// named in `unreadable`. False, with the reason and nothing changed, when it cannot be
// written.
bool writeWebAlbum(const sheetfile::SheetRecord& sheet, const QString& sheetFolder, const QString& target,
                   QStringList* unreadable, QString* error,
                   const std::function<void(int done, int total)>& progress = {});

}  // namespace av::batch
