#pragma once
// TIFF scans of 16 bits per channel through libtiff, shrunk while they are read: Qt's reader
// decodes them only whole, at 8 bytes a pixel (a 12-megapixel scan took 96 MB and more than
// twice the time of a thumbnail). Other TIFF files stay with Qt's reader.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace av::picture {

// True when `head` starts as a TIFF file does.
bool looksLikeTiff(const QByteArray& head);

// What the first page of a TIFF file is: `ours` when it is read here (16-bit unsigned RGB or
// grey, with or without alpha, in strips of pixels side by side), `refused` when it would be
// but claims more than the file holds or the decode-pixel limit allows.
struct DeepTiffHeader {
    bool ours = false;
    bool refused = false;
    QSize size;
    int orientation = 1;
};
DeepTiffHeader readDeepTiffHeader(const QString& path);

// The first page as stored, shrunk while it is read by the largest whole factor that keeps it
// at least `size` (each pixel the mean of a square of pixels; never more than twice the
// decode-pixel limit), at 8 bits a channel: ARGB32 with alpha, else RGB32. Null on any failure or when the
// file no longer holds a page of `storedSize`.
QImage decodeDeepTiff(const QString& path, QSize storedSize, QSize size);

}  // namespace av::picture
