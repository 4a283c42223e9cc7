#pragma once
// JPEGs of CMYK (or YCCK) samples, as print-ready files are, decoded through libjpeg itself
// so that their inks reach the colour profile: Qt's reader turns them into RGB by plain
// multiplication, which the profile cannot undo. Used only while colour management is on.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace av::picture {

// The picture as stored, decoded by libjpeg at `eighths` / 8 of `storedSize` (1..8) and
// converted to sRGB through `icc` (a standard press profile when empty or unusable): RGB32
// at the size libjpeg gives. Null when the file is not such a JPEG of that size any more,
// is broken, or no profile can be used.
QImage decodeCmykJpeg(const QString& path, QSize storedSize, int eighths, const QByteArray& icc, bool inverted);

}  // namespace av::picture
