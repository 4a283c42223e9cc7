#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace av {

// The pixels a saved picture file holds: three bytes per pixel in red, green, blue order,
// transparent parts laid on white. Other formats written by the program use it too, so
// that their files hold the same pixels as the BMP.
QImage opaqueRgb888(const QImage& image);

// An uncompressed 24-bit Windows BMP (file header, 40-byte info header, bottom-up rows
// padded to 4 bytes) of the image at its own pixel size. Transparent parts (icons,
// metafiles) are laid on white. Empty for a null image or one too large for the format.
QByteArray encodeBmp24(const QImage& image);

// encodeBmp24 written whole or not at all (saveFileWhole), row by row (the file is never held twice in memory).
bool writeBmpFile(const QImage& image, const QString& path, QString* error);

}  // namespace av
