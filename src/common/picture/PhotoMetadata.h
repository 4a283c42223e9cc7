#pragma once
// What the camera (or a later editor) wrote into a photo: when it was taken, with what,
// how it was exposed, where, and its title and description. Read through exiv2 from
// EXIF, IPTC and XMP, in the decoding threads. Every field is read on its own: a field
// that is missing, broken or of the wrong type stays empty while the others are kept.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace av::picture {

struct Fraction {
    qint64 numerator = 0;
    qint64 denominator = 0;  // > 0 when read
    bool operator==(const Fraction&) const = default;
};

struct PhotoMetadata {
    // The moment the photo was taken: a time with its offset from UTC when the file
    // records one (OffsetTimeOriginal or an XMP date with a zone), else local time as
    // written; milliseconds from SubSecTimeOriginal or the XMP date. Invalid when absent.
    QDateTime taken;
    QString make, model, lens;
    std::optional<Fraction> exposureTime;  // seconds
    std::optional<double> fNumber;
    std::optional<int> iso;
    std::optional<double> focalLength;  // millimetres
    std::optional<double> latitude;     // degrees, north positive
    std::optional<double> longitude;    // degrees, east positive
    QString title, description;
    // When the file was last written (local time): the order of photos without a date.
    QDateTime fileModified;
    bool operator==(const PhotoMetadata&) const = default;
};

// Files larger than this are not searched for metadata (their pictures are still shown).
inline constexpr qint64 kMaxMetadataFileBytes = 1024LL * 1024 * 1024;

// Reads the metadata of a picture file. Never throws; a file without metadata, or one
// exiv2 cannot read, gives a record with only fileModified set.
PhotoMetadata readPhotoMetadata(const QString& path);
// The date taken and the file date alone, for putting many files in order: from a JPEG's
// EXIF block when it has the date (XMP is not parsed then: it costs several times more),
// else as readPhotoMetadata() reads it. Other fields may be left empty.
PhotoMetadata readDateTaken(const QString& path);
// Reads a bare EXIF block (TIFF header first, optionally after "Exif\0\0"), as picture
// types that keep their EXIF in a box of their own hand it over.
PhotoMetadata readExifBlock(const QByteArray& exif);

}  // namespace av::picture
