#pragma once
// HEIF pictures (HEIC from phones, AVIF) through libheif: the primary image, turned upright
// by the container's own transformations (irot, imir) when it has them, else by the
// orientation of its Exif block, never by both.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace av::picture {

// True when `head` (the first 64 bytes or more) starts as a HEIF or AVIF file does.
bool looksLikeHeif(const QByteArray& head);

// What the primary image of a HEIF file is, once its claims have been checked: its size
// as libheif gives it upright by the container's transformations, and the Exif
// orientation still to apply (1 when the container turns the picture itself).
struct HeifHeader {
    bool ok = false;
    QSize size;
    int orientation = 1;
};
HeifHeader readHeifHeader(const QString& path);

// The primary image decoded (libheif decodes only whole), turned by the container's
// transformations, of `storedSize`, and scaled smoothly to `size` (as stored) from libheif's
// own pixels: RGB32, or with transparency ARGB32 (ARGB32_Premultiplied where scaled); null on
// failure. `iccProfile`, when given, receives the colour profile the file carries (or one
// made from its nclx colour description; empty for sRGB).
QImage decodeHeif(const QString& path, QSize storedSize, QSize size, QByteArray* iccProfile = nullptr);

// The smallest thumbnail the file carries for its primary image (a phone writes one of a few
// hundred pixels) that is at least `atLeast` (as stored), smaller than the primary image and of
// its shape, decoded and turned by the container's transformations as the primary image is:
// ARGB32 with transparency, else RGB32. Null when there is none, or the primary image is not
// of `storedSize` any more.
// `iccProfile`, when given, receives the thumbnail's colour profile as decodeHeif gives the
// picture's.
QImage decodeHeifThumbnail(const QString& path, QSize storedSize, QSize atLeast, QByteArray* iccProfile = nullptr);

}  // namespace av::picture
