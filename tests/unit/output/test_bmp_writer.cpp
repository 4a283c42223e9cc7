#include <QtTest>

#include "platform/BmpWriter.h"

using namespace av;

namespace {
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
        QCOMPARE(b.size(), 54 + rowBytes * height);
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(le32(b, 2), quint32(b.size()));
        QCOMPARE(le32(b, 10), quint32(54));
        QCOMPARE(le32(b, 14), quint32(40));
        QCOMPARE(int(le32(b, 18)), width);
        QCOMPARE(int(le32(b, 22)), height);  // positive: bottom-up
        QCOMPARE(le16(b, 28), quint16(24));
        QCOMPARE(le32(b, 30), quint32(0));
        // The first stored row is the picture's bottom row, blue first.
        const QRgb bottomLeft = img.pixel(0, height - 1);
        QCOMPARE(quint8(b[54]), quint8(qBlue(bottomLeft)));
        QCOMPARE(quint8(b[55]), quint8(qGreen(bottomLeft)));
        QCOMPARE(quint8(b[56]), quint8(qRed(bottomLeft)));
        QImage back;
        QVERIFY(back.loadFromData(b, "BMP"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), img);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.jpg"));
        QVERIFY(writeBmpFile(img, path, nullptr));
        QCOMPARE(readAll(path), b);
    }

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
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A disk that fills up in the middle of the write: the old file stays whole and no
    // piece of the new one is left behind.
    void fullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString mnt = dir.filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(mnt));
        if (QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=64k"), QStringLiteral("tmpfs"), mnt}) != 0)
            QSKIP("cannot mount a small file system here");
        struct Unmount {
            QString at;
            ~Unmount() { QProcess::execute(QStringLiteral("umount"), {at}); }
        } unmount{mnt};
        const QString path = mnt + QStringLiteral("/gr3.bmp");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old picture");
        }
        QString error;
        QVERIFY(!writeBmpFile(pattern(200, 200), path, &error));  // 120 KB into 64 KB
        QVERIFY(!error.isEmpty());
        QCOMPARE(readAll(path), QByteArray("the old picture"));
        QCOMPARE(QDir(mnt).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("gr3.bmp")}));
    }
};

QTEST_GUILESS_MAIN(TestBmpWriter)
#include "test_bmp_writer.moc"
