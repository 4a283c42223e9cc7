// Present-day picture types as the picture object reads them: the EXIF orientation PNG and
// WebP files carry, 16-bit TIFF scans kept at 8 bits per channel, the first frame of an
// animation, and the list of name patterns the file list widens to.
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "common/Picture.h"
#include "formats/PictureTypes.h"

using namespace av;

namespace {

// 40 x 30: the left half red, the right half blue.
QImage halves() {
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
    return img;
}

bool write(const QImage& img, const QString& path, const QByteArray& format, int quality = -1) {
    QImageWriter w(path, format);
    if (quality >= 0) w.setQuality(quality);
    return w.write(img);
}

bool hasExiftool() {
    QProcess p;
    p.start(QStringLiteral("exiftool"), {QStringLiteral("-ver")});
    return p.waitForFinished(30000) && p.exitCode() == 0;
}

// Writes the orientation tag into the file with exiftool (an eXIf chunk in a PNG, an EXIF
// chunk of an extended WebP).
bool tagOrientation(const QString& path, int orientation) {
    QProcess p;
    p.start(QStringLiteral("exiftool"),
            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
             QStringLiteral("-Orientation=%1").arg(orientation), path});
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xffffff; }

}  // namespace

class TestFormatsDecoding : public QObject {
    Q_OBJECT
private slots:
    // The tag turns the picture upright in the small decode and in the full one, as for a
    // camera JPEG. Red is on the left as stored.
    void pngAndWebpOrientation_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QPoint>("red");  // a point that must be red upright
        QTest::addColumn<QPoint>("blue");
        for (const QByteArray format : {QByteArray("png"), QByteArray("webp")}) {
            const QString f = QString::fromLatin1(format);
            QTest::newRow(qPrintable(f + " no tag")) << format << 0 << QSize(40, 30) << QPoint(5, 15) << QPoint(35, 15);
            QTest::newRow(qPrintable(f + " 3 (180)"))
                << format << 3 << QSize(40, 30) << QPoint(35, 15) << QPoint(5, 15);
            QTest::newRow(qPrintable(f + " 6 (90 cw)"))
                << format << 6 << QSize(30, 40) << QPoint(15, 5) << QPoint(15, 35);
            QTest::newRow(qPrintable(f + " 8 (90 ccw)"))
                << format << 8 << QSize(30, 40) << QPoint(15, 35) << QPoint(15, 5);
        }
    }
    void pngAndWebpOrientation() {
        QFETCH(QByteArray, format);
        QFETCH(int, orientation);
        QFETCH(QSize, natural);
        QFETCH(QPoint, red);
        QFETCH(QPoint, blue);
        if (!hasExiftool()) QSKIP("exiftool is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.") + QString::fromLatin1(format));
        QVERIFY(write(halves(), path, format, 100));
        if (orientation) QVERIFY(tagOrientation(path, orientation));

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(256, 256), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), natural);
        QCOMPARE(pic->orientation(), orientation ? orientation : 1);
        for (const QImage& img : {pic->thumbnail(), pic->fullImage()}) {
            QCOMPARE(img.size(), natural);
            QCOMPARE(at(img, red.x(), red.y()), qRgb(255, 0, 0) & 0xffffff);
            QCOMPARE(at(img, blue.x(), blue.y()), qRgb(0, 0, 255) & 0xffffff);
        }
        // The same at half size (a scaled decode for a smaller box).
        const PicturePtr small = Picture::load(path, QSize(20, 20), &error);
        QVERIFY(small);
        QCOMPARE(small->thumbnail().size(), natural.scaled(20, 20, Qt::KeepAspectRatio));
        QCOMPARE(at(small->thumbnail(), red.x() / 2, red.y() / 2), qRgb(255, 0, 0) & 0xffffff);
    }

    // A 16-bit TIFF scan reads with its colours and transparency, at 8 bits per channel
    // (4 bytes a pixel, as the decode limit counts them).
    void sixteenBitTiffAtEightBits() {
        QTemporaryDir dir;
        QImage deep(40, 30, QImage::Format_RGBA64);
        deep.fill(QColor::fromRgba64(0xffff, 0x8080, 0x0000, 0xffff));
        for (int y = 0; y < 30; ++y)
            for (int x = 20; x < 40; ++x) deep.setPixelColor(x, y, QColor::fromRgba64(0, 0, 0xffff, 0));
        const QString path = dir.filePath(QStringLiteral("scan.tif"));
        QVERIFY(write(deep, path, "tiff"));
        QCOMPARE(QImageReader(path).read().depth(), 64);  // the file really holds 16 bits a channel

        const PicturePtr pic = Picture::load(path);
        QVERIFY(pic);
        const QImage full = pic->fullImage();
        QCOMPARE(full.depth(), 32);
        QVERIFY(full.hasAlphaChannel());
        QCOMPARE(full.pixel(5, 5), qRgba(255, 128, 0, 255));
        QCOMPARE(qAlpha(full.pixel(30, 5)), 0);
        QCOMPARE(pic->thumbnail().convertToFormat(QImage::Format_ARGB32),
                 QImageReader(path).read().convertToFormat(QImage::Format_ARGB32));
    }

    // An animated WebP shows its first frame.
    void animatedWebpShowsItsFirstFrame() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("anim.webp"));
        // Two frames written by ImageMagick, red then green.
        QProcess p;
        p.start(QStringLiteral("convert"),
                {QStringLiteral("-size"), QStringLiteral("24x16"), QStringLiteral("xc:red"), QStringLiteral("xc:lime"),
                 QStringLiteral("-define"), QStringLiteral("webp:lossless=true"), path});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) QSKIP("ImageMagick cannot write WebP here");
        QImageReader r(path);
        QVERIFY(r.supportsAnimation());
        QCOMPARE(r.imageCount(), 2);

        const PicturePtr pic = Picture::load(path);
        QVERIFY(pic);
        QCOMPARE(pic->pixelSize(), QSize(24, 16));
        QCOMPARE(at(pic->fullImage(), 12, 8), qRgb(255, 0, 0) & 0xffffff);
    }

    // The widened pattern: the five original kinds first, then every still-picture ending
    // the plugins read, each once; animations are left out.
    void allPicturePatternWidensTheFive() {
        const QString base = QStringLiteral("*.jpg;*.bmp;*.ico;*.gif;*.wmf");
        const QString all = formats::allPicturePattern(base);
        QVERIFY2(all.startsWith(base + QLatin1Char(';')), qPrintable(all));
        const QStringList patterns = all.split(QLatin1Char(';'));
        for (const char* p : {"*.png", "*.jpeg", "*.tif", "*.tiff", "*.webp"})
            QVERIFY2(patterns.contains(QLatin1String(p)), p);
        QVERIFY(!patterns.contains(QStringLiteral("*.mng")));
        QCOMPARE(QSet<QString>(patterns.begin(), patterns.end()).size(), patterns.size());
        for (const QString& p : patterns)
            QVERIFY2(p.startsWith(QLatin1String("*.")) && p == p.toLower(), qPrintable(p));
    }
};

QTEST_GUILESS_MAIN(TestFormatsDecoding)
#include "test_formats_decoding.moc"
