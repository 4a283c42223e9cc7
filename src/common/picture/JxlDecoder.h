#pragma once
// JPEG XL pictures through libjxl's decoder: the first frame, decoded whole in the
// orientation it is stored in; the orientation the file names is applied by the raster
// decoder like a JPEG's EXIF tag.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace av::picture {

// True when `head` starts as a JPEG XL codestream or container does.
bool looksLikeJxl(const QByteArray& head);

// What a JPEG XL file's header says, once its size has been found decodable: the size as
// stored and the orientation to apply (1..8).
struct JxlHeader {
    bool ok = false;
    QSize size;
    int orientation = 1;
};
JxlHeader readJxlHeader(const QString& path);

// The first frame as stored, ARGB32 when it has transparency, else RGB32; null on any
// failure or when the file no longer holds a picture of `storedSize`. `iccProfile`, when
// given, receives the profile the pixels are in. An opaque picture asked for at a smaller
// `size` comes at that size, scaled smoothly as it was decoded (no copy of the whole picture
// in Qt's byte order first).
QImage decodeJxl(const QString& path, QSize storedSize, QByteArray* iccProfile = nullptr, QSize size = QSize());

}  // namespace av::picture
