#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace av {

// An uncompressed 24-bit Windows BMP (file header, 40-byte info header, bottom-up rows
// padded to 4 bytes) of the image at its own pixel size. Transparent parts (icons,
// metafiles) are laid on white. Empty for a null image or one too large for the format.
QByteArray encodeBmp24(const QImage& image);

// encodeBmp24 written whole or not at all (saveFileWhole), row by row (the file is never held twice in memory).
bool writeBmpFile(const QImage& image, const QString& path, QString* error);

}  // namespace av
