#pragma once
// Truevision TGA pictures (uncompressed and run-length, true colour, grey and colour-mapped),
// read through stb_image. Qt's TGA reader takes only files with the TrueVision 2.0 footer and
// no compression, and by content alone a TGA header reads as a cursor file, so a TGA is known
// by its name's ending and its header is checked here before anything is decoded.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace av::picture {

// True when the name ends in ".tga" (any case).
bool hasTgaEnding(const QString& path);

// What the header of a TGA file claims, once it has been found possible: a known image
// type and pixel depth, a size within the decode-pixel cap, and pixel data that the file's
// length can hold (for run-length data, at the best compression the format allows).
struct TgaHeader {
    bool ok = false;
    QSize size;
    bool rightToLeft = false;  // each row stored from its right end
};
TgaHeader readTgaHeader(const QByteArray& head, qint64 fileSize);

// The whole picture as stored in the file (the header's size); a null image when the file
// is not a TGA whose header passes readTgaHeader or its data cannot be decoded.
QImage decodeTga(const QString& path);

}  // namespace av::picture
