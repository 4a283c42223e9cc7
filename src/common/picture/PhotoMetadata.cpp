#include "common/picture/PhotoMetadata.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <cmath>
#include <exiv2/exiv2.hpp>
#include <mutex>

#include "common/FileNames.h"

namespace av::picture {

namespace {

// --- set-up --------------------------------------------------------------------------

std::mutex xmpMutex;

void lockXmp(void*, bool lock) {
    if (lock)
        xmpMutex.lock();
    else
        xmpMutex.unlock();
}

// Once per process, before any thread reads: exiv2 would otherwise print its warnings
// about every odd file on stderr, and its XMP toolkit must be started once, with a lock,
// before several threads parse XMP at the same time.
void setUpExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockXmp, nullptr);
#ifdef EXV_ENABLE_BMFF
        Exiv2::enableBMFF(true);  // HEIF and AVIF keep their EXIF and XMP in boxes of ISO BMFF
#endif
    });
}

// --- text ----------------------------------------------------------------------------

// Metadata texts are padded by some writers with NULs and blanks.
QString tidy(QString s) {
    const qsizetype nul = s.indexOf(QChar(0));
    if (nul >= 0) s.truncate(nul);
    return s.trimmed();
}

// The text when the bytes are valid in `encoding`, else nothing.
std::optional<QString> decodeStrict(QStringConverter::Encoding encoding, const QByteArray& bytes) {
    QStringDecoder dec(encoding, QStringConverter::Flag::Stateless);
    QString s = dec.decode(bytes);
    // The decoder lets lone surrogates of UTF-16 through: they are no text either.
    if (dec.hasError() || !QStringView(s).isValidUtf16()) return std::nullopt;
    return tidy(s);
}

std::optional<QString> decodeNamed(const char* name, const QByteArray& bytes) {
    QStringDecoder dec(name, QStringConverter::Flag::Stateless);
    if (!dec.isValid()) return std::nullopt;
    QString s = dec.decode(bytes);
    if (dec.hasError() || s.contains(QChar::ReplacementCharacter)) return std::nullopt;
    return tidy(s);
}

QByteArray bytesOf(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

std::optional<QString> utf8Text(const std::string& s) { return decodeStrict(QStringConverter::Utf8, bytesOf(s)); }

// EXIF UserComment: eight bytes naming the code, then the text in it. "JIS" text from
// Japanese cameras and editors is ISO-2022-JP (escape sequences) or, in practice,
// Shift_JIS. ("UNICODE" is left to exiv2, which knows the byte order of the block.)
std::optional<QString> userCommentText(const QByteArray& raw) {
    if (raw.size() < 8) return std::nullopt;
    const QByteArray code = raw.left(8);
    const QByteArray text = raw.mid(8);
    if (code.startsWith("JIS")) return decodeNamed(text.contains('\x1b') ? "ISO-2022-JP" : "Shift_JIS", text);
    // ASCII, or undefined (all zero bytes): taken when it is valid UTF-8.
    if (code.startsWith("ASCII") || code == QByteArray(8, '\0')) return decodeStrict(QStringConverter::Utf8, text);
    return std::nullopt;
}

// --- values --------------------------------------------------------------------------

// Each reader answers for one field and lets no exception out: a broken field is skipped
// and the next one is read.
template <class F>
void field(F&& read) {
    try {
        read();
    } catch (...) {
    }
}

const Exiv2::Exifdatum* exifDatum(const Exiv2::ExifData& d, const char* key) {
    const auto it = d.findKey(Exiv2::ExifKey(key));
    if (it == d.end() || it->count() == 0) return nullptr;
    return &*it;
}

bool isRational(const Exiv2::Value& v) {
    return v.typeId() == Exiv2::unsignedRational || v.typeId() == Exiv2::signedRational;
}

std::optional<Fraction> rationalAt(const Exiv2::Exifdatum* d, long i = 0) {
    if (!d || !isRational(d->value()) || d->count() <= i) return std::nullopt;
    const Exiv2::Rational r = d->value().toRational(i);
    if (r.second <= 0 || r.first < 0) return std::nullopt;
    return Fraction{r.first, r.second};
}

std::optional<double> positiveNumber(const Exiv2::Exifdatum* d) {
    const auto f = rationalAt(d);
    if (!f || f->numerator <= 0) return std::nullopt;
    return static_cast<double>(f->numerator) / static_cast<double>(f->denominator);
}

std::optional<QString> asciiText(const Exiv2::Exifdatum* d) {
    if (!d || (d->typeId() != Exiv2::asciiString && d->typeId() != Exiv2::undefined)) return std::nullopt;
    return utf8Text(d->toString());
}

// The raw bytes of a BYTE or UNDEFINED field (XPTitle), at most 64 KB.
std::optional<QByteArray> rawBytes(const Exiv2::Exifdatum* d) {
    if (!d || d->size() == 0 || d->size() > 65536) return std::nullopt;
    if (d->typeId() != Exiv2::unsignedByte && d->typeId() != Exiv2::undefined) return std::nullopt;
    QByteArray out(static_cast<qsizetype>(d->size()), '\0');
    d->copy(reinterpret_cast<Exiv2::byte*>(out.data()), Exiv2::littleEndian);
    return out;
}

// XPTitle and XPComment: UTF-16 little endian whatever the block's byte order, as the
// system that made them writes them.
std::optional<QString> windowsText(const Exiv2::Exifdatum* d) {
    auto raw = rawBytes(d);
    if (!raw) return std::nullopt;
    if (raw->size() % 2) raw->chop(1);
    return decodeStrict(QStringConverter::Utf16LE, *raw);
}

std::optional<QString> xmpText(const Exiv2::XmpData& x, const char* key) {
    const auto it = x.findKey(Exiv2::XmpKey(key));
    if (it == x.end() || it->count() == 0) return std::nullopt;
    if (it->typeId() == Exiv2::langAlt) {
        const auto* alt = dynamic_cast<const Exiv2::LangAltValue*>(&it->value());
        if (!alt || alt->value_.empty()) return std::nullopt;
        const auto def = alt->value_.find("x-default");
        return utf8Text(def != alt->value_.end() ? def->second : alt->value_.begin()->second);
    }
    return utf8Text(it->toString());
}

std::optional<QString> iptcText(const Exiv2::IptcData& d, const char* key) {
    const auto it = d.findKey(Exiv2::IptcKey(key));
    if (it == d.end()) return std::nullopt;
    return utf8Text(it->toString());
}

// --- dates ---------------------------------------------------------------------------

std::optional<int> offsetSeconds(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^([+-])(\\d{2}):?(\\d{2})$"));
    if (text == QLatin1String("Z")) return 0;
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int h = m.captured(2).toInt(), min = m.captured(3).toInt();
    if (h > 14 || min > 59) return std::nullopt;
    const int s = (h * 60 + min) * 60;
    return m.captured(1) == QLatin1String("-") ? -s : s;
}

// Milliseconds of a fraction of a second written as its digits ("5" is 500, "05" is 50).
int millisecondsOf(const QString& digits) {
    static const QRegularExpression re(QStringLiteral("^\\d+$"));
    if (!re.match(digits).hasMatch()) return 0;
    return digits.left(3).leftJustified(3, QLatin1Char('0')).toInt();
}

QDateTime makeTime(QDate date, QTime time, std::optional<int> offset) {
    if (!date.isValid() || !time.isValid()) return {};
    return offset ? QDateTime(date, time, Qt::OffsetFromUTC, *offset) : QDateTime(date, time);
}

// "2024:03:05 09:07:03" (EXIF), with its sub-seconds and offset from their own tags.
QDateTime exifTime(const QString& text, const QString& subSec, const QString& offset) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})[:/-](\\d{2})[:/-](\\d{2})[ T](\\d{2}):(\\d{2}):(\\d{2})"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), millisecondsOf(subSec));
    return makeTime(date, time, offsetSeconds(offset));
}

// XMP dates: "2024-03-05", "2024-03-05T09:07", "2024-03-05T09:07:03.25+09:00", ...
QDateTime xmpTime(const QString& text) {
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?(Z|[+-]\\d{2}:\\d{2})?)?$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     millisecondsOf(m.captured(7)));
    return makeTime(date, time, m.captured(8).isEmpty() ? std::nullopt : offsetSeconds(m.captured(8)));
}

// --- the record ----------------------------------------------------------------------

void readExif(const Exiv2::ExifData& e, PhotoMetadata* m) {
    auto text = [&e](const char* key) { return asciiText(exifDatum(e, key)).value_or(QString()); };
    field([&] {
        static const char* const kinds[][3] = {
            {"Exif.Photo.DateTimeOriginal", "Exif.Photo.SubSecTimeOriginal", "Exif.Photo.OffsetTimeOriginal"},
            {"Exif.Photo.DateTimeDigitized", "Exif.Photo.SubSecTimeDigitized", "Exif.Photo.OffsetTimeDigitized"}};
        for (const auto& k : kinds) {
            QString sub, offset;
            field([&] { sub = text(k[1]); });
            field([&] { offset = text(k[2]); });
            m->taken = exifTime(text(k[0]), sub, offset);
            if (m->taken.isValid()) return;
        }
    });
    field([&] { m->make = text("Exif.Image.Make"); });
    field([&] { m->model = text("Exif.Image.Model"); });
    field([&] { m->lens = text("Exif.Photo.LensModel"); });
    field([&] {
        const auto t = rationalAt(exifDatum(e, "Exif.Photo.ExposureTime"));
        if (t && t->numerator > 0) m->exposureTime = t;
    });
    field([&] { m->fNumber = positiveNumber(exifDatum(e, "Exif.Photo.FNumber")); });
    field([&] { m->focalLength = positiveNumber(exifDatum(e, "Exif.Photo.FocalLength")); });
    field([&] {
        const Exiv2::Exifdatum* d = exifDatum(e, "Exif.Photo.ISOSpeedRatings");
        if (!d || (d->typeId() != Exiv2::unsignedShort && d->typeId() != Exiv2::unsignedLong)) return;
        const long iso = d->toLong(0);
        if (iso > 0 && iso < 10'000'000) m->iso = static_cast<int>(iso);
    });
    auto coordinate = [&e](const char* key, const char* refKey, char negative, double limit) -> std::optional<double> {
        const Exiv2::Exifdatum* d = exifDatum(e, key);
        const auto ref = asciiText(exifDatum(e, refKey));
        if (!d || d->count() != 3 || !ref || ref->isEmpty()) return std::nullopt;
        double parts[3];
        for (long i = 0; i < 3; ++i) {
            const auto f = rationalAt(d, i);
            if (!f) return std::nullopt;
            parts[i] = static_cast<double>(f->numerator) / static_cast<double>(f->denominator);
        }
        const double deg = parts[0] + parts[1] / 60 + parts[2] / 3600;
        if (!std::isfinite(deg) || deg > limit) return std::nullopt;
        return ref->at(0).toUpper() == QLatin1Char(negative) ? -deg : deg;
    };
    field([&] {
        const auto lat = coordinate("Exif.GPSInfo.GPSLatitude", "Exif.GPSInfo.GPSLatitudeRef", 'S', 90);
        const auto lon = coordinate("Exif.GPSInfo.GPSLongitude", "Exif.GPSInfo.GPSLongitudeRef", 'W', 180);
        if (lat && lon) m->latitude = lat, m->longitude = lon;
    });
    field([&] {
        if (m->title.isEmpty()) m->title = windowsText(exifDatum(e, "Exif.Image.XPTitle")).value_or(QString());
    });
    field([&] {
        if (m->description.isEmpty()) m->description = text("Exif.Image.ImageDescription");
    });
    field([&] {
        if (m->description.isEmpty())
            m->description = windowsText(exifDatum(e, "Exif.Image.XPComment")).value_or(QString());
    });
    field([&] {
        if (!m->description.isEmpty()) return;
        const Exiv2::Exifdatum* d = exifDatum(e, "Exif.Photo.UserComment");
        const auto* comment = d ? dynamic_cast<const Exiv2::CommentValue*>(&d->value()) : nullptr;
        if (!comment || comment->value_.size() > 65536) return;
        if (comment->charsetId() == Exiv2::CommentValue::unicode)
            // UTF-16 in the block's byte order (or after a byte order mark), turned into UTF-8.
            m->description = utf8Text(comment->comment()).value_or(QString());
        else
            m->description = userCommentText(bytesOf(comment->value_)).value_or(QString());
    });
}

void readXmp(const Exiv2::XmpData& x, PhotoMetadata* m) {
    auto take = [&x](QString* into, const char* key) {
        field([&] {
            if (into->isEmpty()) *into = xmpText(x, key).value_or(QString());
        });
    };
    take(&m->title, "Xmp.dc.title");
    take(&m->description, "Xmp.dc.description");
    take(&m->lens, "Xmp.aux.Lens");
    take(&m->lens, "Xmp.exifEX.LensModel");
    for (const char* key : {"Xmp.exif.DateTimeOriginal", "Xmp.photoshop.DateCreated", "Xmp.xmp.CreateDate"}) {
        field([&] {
            if (!m->taken.isValid()) m->taken = xmpTime(xmpText(x, key).value_or(QString()));
        });
    }
}

void readIptc(const Exiv2::IptcData& d, PhotoMetadata* m) {
    field([&] {
        if (m->title.isEmpty()) m->title = iptcText(d, "Iptc.Application2.ObjectName").value_or(QString());
    });
    field([&] {
        if (m->description.isEmpty()) m->description = iptcText(d, "Iptc.Application2.Caption").value_or(QString());
    });
}

// XMP first (the newest and Unicode), then IPTC, then EXIF; for the date EXIF first.
void readAll(Exiv2::Image& image, PhotoMetadata* m) {
    field([&] { readXmp(image.xmpData(), m); });
    const QDateTime xmpTaken = m->taken;
    m->taken = QDateTime();
    field([&] { readIptc(image.iptcData(), m); });
    field([&] { readExif(image.exifData(), m); });
    if (!m->taken.isValid()) m->taken = xmpTaken;
}

// The EXIF block (after "Exif\0\0") of the JPEG whose first bytes are `head`: the first
// APP1 segment that holds one, before the first scan. Empty when there is none in `head`.
QByteArray jpegExifBlock(const QByteArray& head) {
    const auto byte = [&head](qsizetype i) { return static_cast<quint8>(head[i]); };
    if (head.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return {};
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (byte(at) != 0xFF) return {};
        const quint8 marker = byte(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return {};  // the scan: no metadata after it
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        if (length < 2) return {};
        const qsizetype payload = at + 4, end = at + 2 + length;
        if (end > head.size()) return {};
        if (marker == 0xE1 && length >= 8 && head.mid(payload, 6) == QByteArray("Exif\0\0", 6))
            return head.mid(payload + 6, end - payload - 6);
        at = end;
    }
    return {};
}

}  // namespace

PhotoMetadata readDateTaken(const QString& path) {
    // The segments before the EXIF block (JFIF, another APP1) are small; a JPEG whose EXIF
    // starts later than this is read the slower way.
    constexpr qint64 kHeadBytes = 256 * 1024;
    QFile file;
    if (filenames::openForReading(file, path)) {
        const QByteArray block = jpegExifBlock(file.read(kHeadBytes));
        if (!block.isEmpty()) {
            PhotoMetadata m = readExifBlock(block);
            if (m.taken.isValid()) {
                m.fileModified = filenames::status(path).lastModified;
                return m;
            }
        }
    }
    return readPhotoMetadata(path);
}

PhotoMetadata readPhotoMetadata(const QString& path) {
    PhotoMetadata m;
    // By the bytes of its name, which may not be UTF-8 (see FileNames.h).
    const filenames::Status info = filenames::status(path);
    if (!info.isFile) return m;
    m.fileModified = info.lastModified;
    if (info.size == 0 || info.size > kMaxMetadataFileBytes) return m;
    setUpExiv2();
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(filenames::toNative(path).toStdString());
        if (!image.get()) return m;
        image->readMetadata();
        readAll(*image, &m);
    } catch (...) {
        // exiv2 throws on files it cannot read at all: no metadata, the picture still shows.
    }
    return m;
}

PhotoMetadata readExifBlock(const QByteArray& exif) {
    PhotoMetadata m;
    const QByteArray block = exif.startsWith(QByteArray("Exif\0\0", 6)) ? exif.mid(6) : exif;
    if (block.size() < 8) return m;
    setUpExiv2();
    try {
        Exiv2::ExifData data;
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(block.constData()),
                                  static_cast<uint32_t>(block.size()));
        field([&] { readExif(data, &m); });
    } catch (...) {
    }
    return m;
}

}  // namespace av::picture
