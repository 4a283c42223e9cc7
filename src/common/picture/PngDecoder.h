#pragma once
// PNG pictures made smaller than stored, read through libpng row by row: each row is added
// into the rows of the small picture as it comes (an area average), so a thumbnail of a
// 12-megapixel PNG never holds the whole picture. Qt's reader decodes it whole into a
// 48 MB picture and shrinks that afterwards.
//
// The pixels are the file's own numbers (no gamma applied: the caller converts them by the
// file's colour profile, as for Qt's reader); palette, grey, 16-bit samples and tRNS are
// expanded as Qt's reader expands them, transparency kept.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace av::picture {

// The picture as stored, shrunk to each of `sizes` (no larger than `storedSize` either
// way), in one reading of the file: RGB32, or ARGB32_Premultiplied with transparency.
// Empty when the file is not one this reads (interlaced PNGs need the whole picture at
// once), no longer holds a picture of `storedSize`, or is broken anywhere: the caller then
// reads it as before, through Qt's reader.
QList<QImage> decodePngShrunk(const QString& path, QSize storedSize, const QList<QSize>& sizes);

}  // namespace av::picture
