/*
 * Tests encodeBmp24, writeBmpFile and writeFileAtomically. Header fields are read back as
 * little-endian integers at their fixed offsets, and rows are checked for bottom-up order,
 * blue-green-red bytes and padding to 4 bytes. The bytes are then loaded again by Qt to compare
 * the round trip. The full-disk cases use a small mounted file system, test::SmallDisk, to check
 * that a failed save leaves the old file and the folder unchanged and reports the system's error.
 * They then check that the same save succeeds once room is made.
 */
#include <QtTest>

#include <cerrno>
#include <cstring>

#include "platform/BmpWriter.h"
#include "platform/WholeFileSave.h"
#include "support/SmallDisk.h"

using namespace av;

namespace {
// Reads 4 bytes at byte offset `at`; the caller keeps at + 4 within the array.
quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

QImage pattern(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
    return img;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives an empty array, which then fails the comparison instead
    // of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestBmpWriter : public QObject {
    Q_OBJECT
private slots:
    void writesUncompressed24BitRows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("rowBytes");
        // A row holds width × 3 bytes rounded up to a multiple of 4: 33 wide gives 99, padded to
        // 100.
        QTest::newRow("1 wide: 3 bytes padded to 4") << 1 << 1 << 4;
        QTest::newRow("2 wide: 6 to 8") << 2 << 3 << 8;
        QTest::newRow("3 wide: 9 to 12") << 3 << 2 << 12;
        QTest::newRow("4 wide: 12, no padding") << 4 << 5 << 12;
        QTest::newRow("33 wide: 99 to 100") << 33 << 17 << 100;
    }
    void writesUncompressed24BitRows() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, rowBytes);
        const QImage img = pattern(width, height);
        const QByteArray b = encodeBmp24(img);
        // 54 bytes of headers, 14 for the file header and 40 for the info header, come before the
        // rows; 33 × 17 gives 54 + 100 × 17 = 1754.
        QCOMPARE(b.size(), 54 + rowBytes * height);
        QCOMPARE(b.left(2), QByteArray("BM"));
        // Offset 2 holds the whole file's size, 10 the offset of the pixel data, 14 the info
        // header's size, 18 and 22 width and height, 28 bits per pixel, and 30 the compression,
        // where 0 means none.
        QCOMPARE(le32(b, 2), quint32(b.size()));
        QCOMPARE(le32(b, 10), quint32(54));
        QCOMPARE(le32(b, 14), quint32(40));
        QCOMPARE(int(le32(b, 18)), width);
        QCOMPARE(int(le32(b, 22)), height);  // positive: bottom-up
        QCOMPARE(le16(b, 28), quint16(24));
        QCOMPARE(le32(b, 30), quint32(0));
        // The first stored row is the picture's bottom row, blue first.
        const QRgb bottomLeft = img.pixel(0, height - 1);
        // Byte 54 is the first byte of pixel data.
        QCOMPARE(quint8(b[54]), quint8(qBlue(bottomLeft)));
        QCOMPARE(quint8(b[55]), quint8(qGreen(bottomLeft)));
        QCOMPARE(quint8(b[56]), quint8(qRed(bottomLeft)));
        QImage back;
        QVERIFY(back.loadFromData(b, "BMP"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), img);

        QTemporaryDir dir;
        // The name ends in .jpg, yet the file must hold exactly the BMP bytes, so the extension
        // does not pick the format.
        const QString path = dir.filePath(QStringLiteral("x.jpg"));
        QVERIFY(writeBmpFile(img, path, nullptr));
        QCOMPARE(readAll(path), b);
    }

    // Transparent pixels come out white, and an opaque pixel keeps its colour.
    void laysTransparencyOnWhite() {
        QImage icon(4, 2, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        icon.setPixel(1, 0, qRgba(200, 10, 20, 255));
        QImage back;
        QVERIFY(back.loadFromData(encodeBmp24(icon), "BMP"));
        QCOMPARE(back.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(back.pixel(1, 0), qRgb(200, 10, 20));
    }

    void refusesNoPicture() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(encodeBmp24(QImage()).isEmpty());
        QVERIFY(!writeBmpFile(QImage(), dir.filePath(QStringLiteral("x.bmp")), &error));
        QVERIFY(!error.isEmpty());
        // A refused picture leaves nothing in the folder, not even an empty file.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A disk that runs out of space: the old file stays byte for byte, no piece of the new
    // one is left behind, and the failure is reported. The small cases fit in the file
    // object's write buffer, so they fail only when that buffer is written out at the end;
    // the last case runs out within the last block of a large file.
    void fullDiskKeepsTheOldFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shortBy");  // bytes missing on the disk; 0: the disk is full
        QTest::newRow("a few bytes onto a full disk") << "bytes" << 0 << 0 << 0;
        QTest::newRow("40 x 30 BMP onto a full disk") << "bmp" << 40 << 30 << 0;
        QTest::newRow("640 x 480 BMP, the disk fills in its last bytes") << "bmp" << 640 << 480 << 100;
        QTest::newRow("200 x 200 BMP, the disk fills midway") << "bmp" << 200 << 200 << 60000;
    }
    void fullDiskKeepsTheOldFile() {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, shortBy);
        test::SmallDisk disk(1024);
        // Without the mounted disk the case is skipped, not failed.
        if (!disk.mounted()) QSKIP("mounting a small file system needs root");
        const QString path = disk.filePath(QStringLiteral("gr3.bmp"));
        const QByteArray old("the old picture");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), qint64(old.size()));
        }
        const QByteArray bytes("\"top760\",\"x30\",\"y200\",\"mx50\",\"my-280\"\r\n");
        const qint64 needed = kind == QLatin1String("bmp") ? encodeBmp24(pattern(width, height)).size() : bytes.size();
        // With shortBy 0 the disk is filled completely; otherwise it leaves needed - shortBy bytes
        // free. At 640 × 480, needed is 54 + 1920 × 480 = 921654, so 921554 bytes stay free and
        // the write runs out in its last 100.
        const qint64 left = disk.fillLeaving(shortBy == 0 ? 0 : needed - shortBy);
        // A fill that left enough room would let the save pass, and the case would prove nothing.
        QVERIFY2(left >= 0 && left < needed, qPrintable(QStringLiteral("free %1 of %2").arg(left).arg(needed)));

        QString error;
        const bool saved = kind == QLatin1String("bmp") ? writeBmpFile(pattern(width, height), path, &error)
                                                        : writeFileAtomically(path, bytes, &error);
        QVERIFY(!saved);
        // The system's own reason, also when the disk took part of a write.
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(ENOSPC)));
        QCOMPARE(readAll(path), old);
        // Hidden files are listed too, so a leftover temporary file of any name would show beside
        // the filler and the target.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("filler"), QStringLiteral("gr3.bmp")}));

        // With room again the same save goes through whole.
        disk.makeRoom();
        // The error string is reused; only the result and the file's bytes are checked.
        QVERIFY(kind == QLatin1String("bmp") ? writeBmpFile(pattern(width, height), path, &error)
                                             : writeFileAtomically(path, bytes, &error));
        QCOMPARE(readAll(path), kind == QLatin1String("bmp") ? encodeBmp24(pattern(width, height)) : bytes);
    }
};

QTEST_GUILESS_MAIN(TestBmpWriter)
#include "test_bmp_writer.moc"
