#pragma once
// Camera RAW files (DNG and the cameras' own kinds) through libraw. The picture is the
// camera's embedded full-size preview, as the camera made it, turned as the camera says;
// a file without a preview has its raw data developed at half size instead.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace av::picture {

// Name endings of the RAW files read here (lower case, without the dot). RAW files are
// mostly TIFF inside: they are known by their name.
QStringList rawEndings();
bool hasRawEnding(const QString& path);

// What libraw finds in a RAW file: the size of its picture as stored and the camera's
// orientation (1..8).
struct RawHeader {
    bool ok = false;
    QSize size;
    int orientation = 1;
};
RawHeader readRawHeader(const QString& path);

// The picture as stored, decoded to fit `size` where it is a JPEG preview (libjpeg scales
// while it decodes), whole otherwise; RGB32; null on any failure or when the file no longer
// holds a picture of `storedSize`.
QImage decodeRaw(const QString& path, QSize storedSize, QSize size);

}  // namespace av::picture
