// Reading what the camera recorded, through exiv2: fixtures written by exiftool (dates
// with and without a zone, Japanese titles in XMP, IPTC and XPTitle, UserComment in its
// declared code, GPS, the camera and exposure), and hostile EXIF blocks that must neither
// crash nor hang the reader nor stop the picture from loading.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>

#include "common/Picture.h"
#include "common/picture/PhotoMetadata.h"

using av::Picture;
using av::picture::Fraction;
using av::picture::PhotoMetadata;
using av::picture::readExifBlock;
using av::picture::readPhotoMetadata;

// Registers PhotoMetadata with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(PhotoMetadata)

namespace {

// A small JPEG with the tags exiftool writes from `args` ("-TAG=VALUE", ...).
QString photoWith(const QTemporaryDir& dir, const QString& name, const QStringList& args) {
    // Returns an empty string on any failure: a failed save, exiftool not finishing within 60
    // seconds, or a nonzero exit. Callers check with QVERIFY(!path.isEmpty()).
    const QString path = dir.filePath(name);
    // The 64 × 48 flat image only has to be a loadable JPEG; its pixels are never checked.
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(QColor(90, 140, 200));
    if (!img.save(path, "JPEG")) return {};
    // With no arguments the bare JPEG is returned as is; this is the fixture without metadata.
    if (args.isEmpty()) return path;
    QProcess exiftool;
    // -overwrite_original rewrites the file in place so the same path can be returned, and
    // -charset UTF8 has exiftool take the Japanese values in the arguments as UTF-8.
    exiftool.start(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                           QStringLiteral("-charset"), QStringLiteral("UTF8")} +
                                                   args + QStringList{path});
    if (!exiftool.waitForFinished(60000) || exiftool.exitCode() != 0) {
        // Exiftool's error output goes to the test log to show why a fixture is missing.
        qWarning() << exiftool.readAllStandardError();
        return {};
    }
    return path;
}

// zoned fixes a UTC offset in seconds, for dates recorded with a zone. local builds a zoneless
// local time. The tests compare timeSpec too, so the two are not interchangeable even at the same
// instant.
QDateTime zoned(int y, int mo, int d, int h, int mi, int s, int ms, int offsetSeconds) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::OffsetFromUTC, offsetSeconds);
}
QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// --- hand-made TIFF blocks --------------------------------------------------------------

struct TiffEntry {
    // One 12-byte IFD entry: the tag, the field type, the count, and either the value itself (when
    // it fits in four bytes) or the offset of the data within the block.
    quint16 tag, type;
    quint32 count, value;
};

// Both helpers write little-endian, matching the II byte-order mark that tiffBlock writes.
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// Writes an IFD at `at`: its entries and the offset of the next one.
void putIfd(QByteArray& b, int at, const QList<TiffEntry>& entries, quint32 next) {
    // The 2-byte count comes first, then 12 bytes per entry, then the 4-byte next offset, so n
    // entries span 6 + 12n bytes. IFD0 at 8, with its two fixed entries plus two extra, ends at
    // 62, just before the EXIF IFD at 64. A third extra entry would run into it.
    put16(b, at, static_cast<quint16>(entries.size()));
    for (int i = 0; i < entries.size(); ++i) {
        const int e = at + 2 + 12 * i;
        put16(b, e, entries[i].tag);
        put16(b, e + 2, entries[i].type);
        put32(b, e + 4, entries[i].count);
        put32(b, e + 8, entries[i].value);
    }
    put32(b, at + 2 + 12 * static_cast<int>(entries.size()), next);
}

// A little-endian EXIF block: IFD0 at 8 (Make, the EXIF IFD), the EXIF IFD at 64
// (DateTimeOriginal, and UserComment whose count is `commentCount`); each IFD's next
// offset as given, so that they can point back at themselves or each other.
QByteArray tiffBlock(quint32 ifd0Next, quint32 exifNext, quint32 commentCount, const QList<TiffEntry>& moreIfd0 = {}) {
    // 256 zero bytes; every offset used below (IFDs at 8 and 64, data at 160, 176 and 200) lies
    // inside them.
    QByteArray b(256, '\0');
    // II marks little-endian order and the '*' byte is the TIFF magic 42. The offset written at 4
    // points to IFD0 at 8.
    std::memcpy(b.data() + 0, "II*\0", 4);
    put32(b, 4, 8);
    constexpr int kMake = 160, kDate = 176, kComment = 200;
    // 0x010F is Make (ASCII, 6 bytes at 160) and 0x8769 points to the EXIF IFD at 64; any moreIfd0
    // entries are appended after these two.
    putIfd(b, 8, QList<TiffEntry>{{0x010F, 2, 6, kMake}, {0x8769, 4, 1, 64}} + moreIfd0, ifd0Next);
    // 0x9003 is DateTimeOriginal (ASCII, 20 bytes at 176) and 0x9286 is UserComment (type 7,
    // UNDEFINED) at 200. Its count is left to the caller, so tests can push it past the end of the
    // block.
    putIfd(b, 64, {{0x9003, 2, 20, kDate}, {0x9286, 7, commentCount, kComment}}, exifNext);
    std::memcpy(b.data() + kMake, "Maker\0", 6);
    std::memcpy(b.data() + kDate, "2021:05:06 07:08:09\0", 20);
    // UserComment starts with an 8-byte character code, here ASCII, then the text, so a count of
    // 16 covers exactly "comment!".
    std::memcpy(b.data() + kComment, "ASCII\0\0\0comment!", 16);
    return b;
}

// The JPEG's bytes with an APP1 EXIF segment holding `tiff` right after SOI.
QByteArray withExif(const QByteArray& jpeg, const QByteArray& tiff) {
    // The APP1 payload is the 6-byte Exif header followed by the TIFF block.
    QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray seg("\xFF\xE1", 2);
    // The big-endian length counts the payload and its own two bytes but not the FF E1 marker; a
    // 256-byte block gives 6 + 256 + 2 = 264.
    const quint16 len = static_cast<quint16>(payload.size() + 2);
    seg.append(char(len >> 8)).append(char(len & 0xFF)).append(payload);
    // The segment goes right after the 2-byte SOI marker, so it is the first segment in the file.
    return jpeg.left(2) + seg + jpeg.mid(2);
}

}  // namespace

class TestPhotoMetadata : public QObject {
    Q_OBJECT
private:
    // Holds every fixture of the run. readsWhatExiftoolWrote names each file after its row, while
    // the hostile and mutation tests overwrite fixed names.
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        // Every fixture comes from exiftool, so the run stops here if exiftool is missing, rather
        // than failing every row.
        QVERIFY(dir_.isValid());
        QVERIFY2(QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-ver")}) == 0,
                 "exiftool (libimage-exiftool-perl) is needed to write the fixtures");
    }

    void readsWhatExiftoolWrote_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<PhotoMetadata>("expected");
        PhotoMetadata m;

        // m is reset before each group so fields from an earlier row do not carry into the next
        // expectation.
        m = {};
        m.taken = local(2023, 7, 1, 10, 20, 30);
        QTest::newRow("date, no zone") << QStringList{QStringLiteral("-DateTimeOriginal=2023:07:01 10:20:30")} << m;

        m = {};
        // SubSecTimeOriginal "25" is the fraction .25 of a second, hence 250 ms.
        m.taken = zoned(2023, 7, 1, 10, 20, 30, 250, 9 * 3600);
        QTest::newRow("date, zone and sub-seconds")
            << QStringList{QStringLiteral("-DateTimeOriginal=2023:07:01 10:20:30"),
                           QStringLiteral("-OffsetTimeOriginal=+09:00"), QStringLiteral("-SubSecTimeOriginal=25")}
            << m;

        m = {};
        m.taken = zoned(2022, 1, 2, 3, 4, 5, 0, -5 * 3600);
        QTest::newRow("date in XMP only")
            << QStringList{QStringLiteral("-XMP-exif:DateTimeOriginal=2022:01:02 03:04:05-05:00")} << m;

        m = {};
        m.taken = local(2020, 2, 29, 23, 59, 59);
        QTest::newRow("EXIF date before XMP date")
            << QStringList{QStringLiteral("-DateTimeOriginal=2020:02:29 23:59:59"),
                           QStringLiteral("-XMP-exif:DateTimeOriginal=2001:01:01 00:00:00")}
            << m;

        m = {};
        m.title = QStringLiteral("夏祭りの夜");
        m.description = QStringLiteral("浴衣で花火を見た");
        QTest::newRow("Japanese XMP title and description")
            << QStringList{QStringLiteral("-XMP-dc:Title=夏祭りの夜"),
                           QStringLiteral("-XMP-dc:Description=浴衣で花火を見た")}
            << m;

        m = {};
        m.title = QStringLiteral("富士山と桜");
        m.description = QStringLiteral("河口湖から");
        QTest::newRow("Japanese XPTitle and XPComment (UCS-2)")
            << QStringList{QStringLiteral("-XPTitle=富士山と桜"), QStringLiteral("-XPComment=河口湖から")} << m;

        m = {};
        m.title = QStringLiteral("XMPの題");
        QTest::newRow("XMP title before XPTitle")
            << QStringList{QStringLiteral("-XMP-dc:Title=XMPの題"), QStringLiteral("-XPTitle=XPの題")} << m;

        m = {};
        m.title = QStringLiteral("清水寺");
        m.description = QStringLiteral("京都の秋");
        QTest::newRow("IPTC in UTF-8") << QStringList{QStringLiteral("-IPTC:CodedCharacterSet=UTF8"),
                                                      QStringLiteral("-IPTC:ObjectName=清水寺"),
                                                      QStringLiteral("-IPTC:Caption-Abstract=京都の秋")}
                                       << m;

        m = {};
        m.description = QStringLiteral("港の朝焼け");
        QTest::newRow("UserComment in Unicode, little endian")
            << QStringList{QStringLiteral("-UserComment=港の朝焼け")} << m;
        // Reuses m from the row above: both byte orders must decode to the same text.
        QTest::newRow("UserComment in Unicode, big endian")
            << QStringList{QStringLiteral("-ExifByteOrder=Big-endian"), QStringLiteral("-UserComment=港の朝焼け")} << m;

        m = {};
        m.description = QStringLiteral("An ASCII description");
        QTest::newRow("ImageDescription") << QStringList{QStringLiteral("-ImageDescription=An ASCII description")} << m;

        m = {};
        m.latitude = 35.681236;
        m.longitude = 139.767125;
        QTest::newRow("GPS, north and east")
            << QStringList{QStringLiteral("-GPSLatitude=35.681236"), QStringLiteral("-GPSLatitudeRef=N"),
                           QStringLiteral("-GPSLongitude=139.767125"), QStringLiteral("-GPSLongitudeRef=E")}
            << m;
        m = {};
        m.latitude = -33.856784;
        m.longitude = -70.6483;
        QTest::newRow("GPS, south and west")
            << QStringList{QStringLiteral("-GPSLatitude=33.856784"), QStringLiteral("-GPSLatitudeRef=S"),
                           QStringLiteral("-GPSLongitude=70.6483"), QStringLiteral("-GPSLongitudeRef=W")}
            << m;

        m = {};
        m.make = QStringLiteral("Canon");
        m.model = QStringLiteral("Canon EOS R6");
        m.lens = QStringLiteral("RF24-105mm F4 L IS USM");
        m.exposureTime = Fraction{1, 250};
        m.fNumber = 5.6;
        m.iso = 200;
        m.focalLength = 35;
        QTest::newRow("camera, lens and exposure") << QStringList{QStringLiteral("-Make=Canon"),
                                                                  QStringLiteral("-Model=Canon EOS R6"),
                                                                  QStringLiteral("-LensModel=RF24-105mm F4 L IS USM"),
                                                                  QStringLiteral("-ExposureTime=1/250"),
                                                                  QStringLiteral("-FNumber=5.6"),
                                                                  QStringLiteral("-ISO=200"),
                                                                  QStringLiteral("-FocalLength=35")}
                                                   << m;

        // An empty argument list leaves the plain JPEG, so every field is expected at its default.
        QTest::newRow("no metadata at all") << QStringList{} << PhotoMetadata{};
    }
    void readsWhatExiftoolWrote() {
        QFETCH(QStringList, args);
        QFETCH(PhotoMetadata, expected);
        // currentDataTag names the file, so no two rows share a fixture.
        const QString path = photoWith(dir_, QStringLiteral("%1.jpg").arg(QTest::currentDataTag()), args);
        QVERIFY(!path.isEmpty());
        PhotoMetadata got = readPhotoMetadata(path);
        // fileModified comes from the file itself, whatever tags it holds.
        QCOMPARE(got.fileModified, QFileInfo(path).lastModified());
        QCOMPARE(got.taken, expected.taken);
        // QDateTime equality compares instants only, so the offset and the time spec are checked
        // on their own. This catches a lost zone, or a zone added to a date that had none.
        QCOMPARE(got.taken.offsetFromUtc(), expected.taken.offsetFromUtc());
        QCOMPARE(got.taken.timeSpec(), expected.taken.timeSpec());
        QCOMPARE(got.title, expected.title);
        QCOMPARE(got.description, expected.description);
        QCOMPARE(got.make, expected.make);
        QCOMPARE(got.model, expected.model);
        QCOMPARE(got.lens, expected.lens);
        // Exposure is compared as a quotient, so any fraction equal to 1/250 passes.
        QCOMPARE(got.exposureTime.has_value(), expected.exposureTime.has_value());
        if (expected.exposureTime)
            QCOMPARE(double(got.exposureTime->numerator) / got.exposureTime->denominator,
                     double(expected.exposureTime->numerator) / expected.exposureTime->denominator);
        QCOMPARE(got.fNumber, expected.fNumber);
        QCOMPARE(got.iso, expected.iso);
        QCOMPARE(got.focalLength, expected.focalLength);
        QCOMPARE(got.latitude.has_value(), expected.latitude.has_value());
        if (expected.latitude) {
            // Coordinates are compared within 1e-6 degrees, not exactly, since the EXIF GPS fields
            // hold them as rationals.
            QVERIFY(std::abs(*got.latitude - *expected.latitude) < 1e-6);
            QVERIFY(std::abs(*got.longitude - *expected.longitude) < 1e-6);
        }
        // The quick reading for putting files in order finds the same date.
        const PhotoMetadata quick = av::picture::readDateTaken(path);
        QCOMPARE(quick.taken, expected.taken);
        QCOMPARE(quick.taken.offsetFromUtc(), expected.taken.offsetFromUtc());
        QCOMPARE(quick.fileModified, got.fileModified);
        // The picture object reads the same on its loading thread.
        const auto picture = Picture::load(path);
        QVERIFY(picture);
        QCOMPARE(picture->metadata().taken, expected.taken);
        QCOMPARE(picture->metadata().title, expected.title);
    }

    // Texts that are not valid in their own code are skipped, the other fields kept.
    void invalidTextIsSkippedFieldByField() {
        // A count of 16 fits the UserComment, so only the Make bytes written below are broken.
        QByteArray b = tiffBlock(0, 0, 16);
        // Make: bytes that are not UTF-8.
        std::memcpy(b.data() + 160, "\xC3\x28\xFF\xFEX\0", 6);
        const PhotoMetadata m = readExifBlock(b);
        QVERIFY(m.make.isEmpty());
        QCOMPARE(m.taken, local(2021, 5, 6, 7, 8, 9));
        QCOMPARE(m.description, QStringLiteral("comment!"));

        // XPTitle holding a lone surrogate (D800, then "A") is not text; XPComment is.
        const PhotoMetadata p =
            readExifBlock(tiffBlock(0, 0, 16, {{0x9C9B, 1, 4, 0x0041D800u}, {0x9C9C, 1, 4, 0x00004E2Du}}));
        QVERIFY(p.title.isEmpty());
        QCOMPARE(p.description, QStringLiteral("中"));
        QCOMPARE(p.taken, local(2021, 5, 6, 7, 8, 9));
    }

    // IFDs that point at themselves or each other, and a count far beyond the block: read
    // once, the broken field left out, the rest kept; the picture still loads.
    void hostileBlocksEndQuickly_data() {
        QTest::addColumn<QByteArray>("tiff");
        QTest::addColumn<bool>("dateKept");
        // tiffBlock's first two arguments are the next offsets of IFD0 and the EXIF IFD; 8 and 64
        // are those IFDs' own positions, which makes the loops.
        QTest::newRow("IFD0 points at itself") << tiffBlock(8, 0, 16) << true;
        QTest::newRow("EXIF IFD points at IFD0") << tiffBlock(0, 8, 16) << true;
        QTest::newRow("EXIF IFD points at itself") << tiffBlock(0, 64, 16) << true;
        // UserComment's count claims about 4 GB inside a 256-byte block.
        QTest::newRow("huge count") << tiffBlock(0, 0, 0xFFFFFFF0u) << true;
        QTest::newRow("loop and huge count") << tiffBlock(8, 64, 0x7FFFFFFFu) << true;
        QByteArray wrongType = tiffBlock(0, 0, 16);
        // The EXIF IFD starts at 64. Its first entry, DateTimeOriginal, begins at 66 after the
        // count, and the entry's type field sits two bytes later, at 68.
        put16(wrongType, 64 + 2 + 2, 5);  // DateTimeOriginal as RATIONAL
        QTest::newRow("date of the wrong type") << wrongType << false;
        // Cutting at 90 ends the EXIF IFD (64 to 94) early and drops the date text at 176, so no
        // date is expected.
        QTest::newRow("truncated") << tiffBlock(0, 0, 16).left(90) << false;
    }
    void hostileBlocksEndQuickly() {
        QFETCH(QByteArray, tiff);
        QFETCH(bool, dateKept);
        // readExifBlock takes the TIFF bytes alone, without a JPEG around them.
        const PhotoMetadata bare = readExifBlock(tiff);
        QCOMPARE(bare.taken.isValid(), dateKept);
        if (dateKept) QCOMPARE(bare.taken, local(2021, 5, 6, 7, 8, 9));

        // Empty args give the JPEG without metadata, used here only as a carrier.
        const QString plain = photoWith(dir_, QStringLiteral("plain.jpg"), {});
        QFile in(plain);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString path = dir_.filePath(QStringLiteral("hostile.jpg"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(withExif(in.readAll(), tiff));
        out.close();
        const PhotoMetadata m = readPhotoMetadata(path);
        // The file path and the bare block must agree on the date, whether it is valid or not.
        QCOMPARE(m.taken, bare.taken);
        // Whatever the metadata reader makes of the block, the image itself must still load.
        QVERIFY(Picture::load(path));
    }

    // Random damage to a full EXIF block (ctest's time limit catches a hang): never a
    // crash, and the picture always loads.
    void mutatedExifBlocks() {
        // The rich fixture fills the EXIF, GPS and XP fields, UserComment and XMP, so random
        // damage can land in many kinds of field.
        const QString rich = photoWith(
            dir_, QStringLiteral("rich.jpg"),
            {QStringLiteral("-DateTimeOriginal=2023:07:01 10:20:30"), QStringLiteral("-OffsetTimeOriginal=+09:00"),
             QStringLiteral("-Make=Canon"), QStringLiteral("-Model=Canon EOS R6"), QStringLiteral("-FNumber=5.6"),
             QStringLiteral("-ExposureTime=1/250"), QStringLiteral("-ISO=200"), QStringLiteral("-GPSLatitude=35.5"),
             QStringLiteral("-GPSLatitudeRef=N"), QStringLiteral("-GPSLongitude=139.5"),
             QStringLiteral("-GPSLongitudeRef=E"), QStringLiteral("-XPTitle=富士山"), QStringLiteral("-UserComment=港"),
             QStringLiteral("-XMP-dc:Title=夏")});
        QVERIFY(!rich.isEmpty());
        QFile f(rich);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray original = f.readAll();
        // The search finds the first Exif header, the one in the APP1 segment exiftool writes. The
        // two bytes before it are that segment's big-endian length.
        const qsizetype exifAt = original.indexOf(QByteArray("Exif\0\0", 6));
        QVERIFY(exifAt > 0);
        const int segmentLength = (quint8(original[exifAt - 2]) << 8) | quint8(original[exifAt - 1]);
        // The length counts from its own two bytes, so the segment, and the TIFF block inside it,
        // ends at exifAt − 2 + segmentLength. The block begins after the 6-byte header.
        const qsizetype tiffAt = exifAt + 6, tiffEnd = exifAt - 2 + segmentLength;

        // A fixed seed gives the same 400 mutants on every run, so a failing index always points
        // at the same damaged bytes.
        QRandomGenerator random(24);
        const QString path = dir_.filePath(QStringLiteral("mutant.jpg"));
        int stillDated = 0;
        constexpr int kMutants = 400;
        for (int i = 0; i < kMutants; ++i) {
            QByteArray bytes = original;
            // Between one and eight bytes change per mutant.
            const int flips = 1 + int(random.bounded(8));
            for (int k = 0; k < flips; ++k) {
                // Only bytes inside the TIFF block are hit, so the JPEG markers and image data
                // stay intact.
                const qsizetype at = tiffAt + random.bounded(int(tiffEnd - tiffAt));
                // Half the time a byte of an offset or count gets an extreme value.
                bytes[at] = random.bounded(2) ? char(random.bounded(256)) : char(0xFF);
            }
            // Each mutant overwrites the same file.
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            out.close();
            const PhotoMetadata m = readPhotoMetadata(path);
            if (m.taken.isValid()) ++stillDated;
            // The message names the mutant's index, which reproduces it with the fixed seed.
            QVERIFY2(Picture::load(path), qPrintable(QStringLiteral("mutant %1").arg(i)));
            // The bare block, as other picture types hand it over.
            readExifBlock(bytes.mid(tiffAt, tiffEnd - tiffAt));
        }
        // Most damage is local: the date survives in most mutants (field by field).
        QVERIFY2(stillDated > kMutants / 2, qPrintable(QString::number(stillDated)));
    }

    void notAPhotoOrNoFile() {
        // A missing file yields no file date at all.
        QVERIFY(!readPhotoMetadata(dir_.filePath(QStringLiteral("missing.jpg"))).fileModified.isValid());
        QFile f(dir_.filePath(QStringLiteral("text.jpg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture at all");
        f.close();
        // A file that is not a picture still reports its file date, but no date taken.
        const PhotoMetadata m = readPhotoMetadata(f.fileName());
        QVERIFY(!m.taken.isValid());
        QVERIFY(m.fileModified.isValid());
        // An empty block is accepted and gives no date.
        QVERIFY(!readExifBlock(QByteArray()).taken.isValid());
    }
};

QTEST_GUILESS_MAIN(TestPhotoMetadata)
#include "test_photo_metadata.moc"
