#pragma once
// The colour profile a picture file carries, found without decoding its pixels: JPEG keeps
// it in APP2 segments (split over several when large), PNG in an iCCP chunk (or describes
// its colours by sRGB, gAMA and cHRM chunks), WebP in an ICCP chunk, TIFF in tag 34675.
// Qt's readers parse only the profiles its own colour space class understands and drop the
// others, so the bytes are read here and handed to lcms2 (ColourProfile.h).
#include <QByteArray>
#include <QString>

class QIODevice;

namespace av::picture {

// The ICC profile of a picture file, or one built from the chunks of a PNG that describe its
// colours; empty when it carries none, says it is sRGB, or cannot be read. `format` is Qt's
// name for the file's type ("png", "tiff", "webp"); JPEG profiles come from readJpegHeader().
QByteArray embeddedProfile(const QString& path, const QByteArray& format);
QByteArray embeddedProfile(QIODevice& device, const QByteArray& format);

// A profile put together from the payloads of a JPEG's APP2 segments that start with
// "ICC_PROFILE\0" (sequence number, count, then a piece of the profile), in the order
// found. Empty when a piece is missing, repeated or out of range (as libjpeg decides).
QByteArray joinJpegProfile(const QList<QByteArray>& app2Payloads);

}  // namespace av::picture
