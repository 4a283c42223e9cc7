#pragma once
// Pictures written as PNG files: the same pixels a BMP save writes (transparency laid on
// white), losslessly compressed, whole or not at all.
#include <QImage>
#include <QString>

namespace av::formats {

// Writes through saveFileWhole: on any failure (no room, no rights) the old file stays as
// it was and `error` says why.
bool writePngFile(const QImage& image, const QString& path, QString* error);

}  // namespace av::formats
