// Picture types read through the image plugins and stb_image, whose headers decide what a
// decode costs: Apple icon files whose table of contents lies are refused at once, before
// the plugin reads them, and TGA files (which Qt's plugin does not recognise) read.
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sys/resource.h>

#include "common/Picture.h"

using namespace av;

namespace {

const QString kReproducers = QStringLiteral(AV_CORPUS_DIR "/reproducers/");
const QString kUnreadable = QStringLiteral("画像として読み込めません。");

qint64 peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray block(const QByteArray& type, const QByteArray& data) { return type + be32(8 + data.size()) + data; }

QByteArray icnsOf(const QByteArray& blocks) { return "icns" + be32(8 + blocks.size()) + blocks; }

// A real ICNS file of one 128 x 128 PNG entry, as Qt's plugin writes it.
QByteArray validIcns() {
    QImage img(128, 128, QImage::Format_ARGB32);
    img.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return QImageWriter(&buffer, "icns").write(img) ? bytes : QByteArray();
}

QByteArray pngEntry(int side) {
    QImage img(side, side, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// Pixels of two pictures of the same size that differ (every one when the sizes differ).
int differingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) return x.width() * x.height() + 1;
    int n = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            if (x.pixel(i, j) != y.pixel(i, j)) ++n;
    return n;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

class TestPluginTypeHeaders : public QObject {
    Q_OBJECT
private slots:
    // Runs first, while the process is small: its peak memory shows what the refusals cost.
    void icnsWhoseClaimsLieIsRefusedAtOnce_data() {
        QTest::addColumn<QByteArray>("bytes");
        QFile lies(kReproducers + QStringLiteral("icns-toc-lies.icns"));
        QVERIFY2(lies.open(QIODevice::ReadOnly), qPrintable(lies.fileName()));
        QTest::newRow("table of contents claims a 2 GB entry (8.6 KB file)") << lies.readAll();
        const QByteArray icon = pngEntry(16);
        QByteArray many, table;
        for (int i = 0; i < 2000; ++i) {
            many += block("ic04", icon);
            table += QByteArray("ic04") + be32(8 + icon.size());
        }
        QTest::newRow("2,000 entries") << icnsOf(block("TOC ", table) + many);
        QTest::newRow("an entry longer than the file") << icnsOf(QByteArray("ic07") + be32(0x40000000) + icon);
        QTest::newRow("file length beyond the file") << QByteArray("icns") + be32(0x7fffffff) + block("ic07", icon);
        // A 16-byte PNG header that claims 100,000 x 100,000 pixels.
        QByteArray huge = pngEntry(16);
        qToBigEndian<quint32>(100000, huge.data() + 16);
        qToBigEndian<quint32>(100000, huge.data() + 20);
        QTest::newRow("embedded PNG beyond the decode-pixel cap") << icnsOf(block("ic07", huge));
    }
    void icnsWhoseClaimsLieIsRefusedAtOnce() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("icon.icns"));
        QVERIFY(writeFile(path, bytes));
        const qint64 before = peakKilobytes();
        QElapsedTimer clock;
        clock.start();
        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 120), &error);
        const qint64 ms = clock.elapsed();
        const qint64 grownMb = (peakKilobytes() - before) / 1024;
        qInfo("refused in %lld ms, peak memory grew by %lld MB", ms, grownMb);
        QVERIFY(!pic);
        QCOMPARE(error, kUnreadable);
        QVERIFY2(ms < 1000, "the file's claims were decoded");
        QVERIFY2(grownMb < 32, "the file's claims were allocated");
    }

    // Icon files as they are made still read, with or without a table of contents.
    void realIcnsStillReads() {
        QTemporaryDir dir;
        const QByteArray written = validIcns();
        QVERIFY(!written.isEmpty());
        const QByteArray png = pngEntry(32);
        const QByteArray withTable =
            icnsOf(block("TOC ", QByteArray("ic05") + be32(8 + png.size())) + block("ic05", png));
        for (const QByteArray& bytes : {written, withTable}) {
            const QString path = dir.filePath(QStringLiteral("ok.icns"));
            QVERIFY(writeFile(path, bytes));
            QString error;
            const PicturePtr pic = Picture::load(path, QSize(160, 120), &error);
            QVERIFY2(pic, qPrintable(error));
            QVERIFY(pic->pixelSize() == QSize(128, 128) || pic->pixelSize() == QSize(32, 32));
        }
    }

    // A TGA of 24-bit pixels, uncompressed and run-length coded, reads with its colours and
    // upright (the fixture stores its rows from the bottom, the top row blue).
    void tgaReads_data() {
        QTest::addColumn<QString>("compression");
        QTest::addColumn<bool>("topDown");  // the rows turned over and stored from the top
        QTest::newRow("uncompressed") << QString() << false;
        QTest::newRow("run-length") << QStringLiteral("RLE") << false;
        QTest::newRow("uncompressed, stored from the top") << QString() << true;
    }
    void tgaReads() {
        QFETCH(QString, compression);
        QFETCH(bool, topDown);
        QTemporaryDir dir;
        const QString source = kReproducers + QStringLiteral("uncompressed-24bit-96x64.tga");
        const QString path = dir.filePath(QStringLiteral("picture.tga"));
        if (topDown) {
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QByteArray turned = bytes.left(18);
            turned[17] = char(turned[17] | 0x20);
            const int row = 96 * 3;
            for (int y = 63; y >= 0; --y) turned += bytes.mid(18 + y * row, row);
            turned += bytes.mid(18 + 64 * row);
            QVERIFY(writeFile(path, turned));
        } else if (compression.isEmpty()) {
            QVERIFY(QFile::copy(source, path));
        } else if (!run(QStringLiteral("convert"), {source, QStringLiteral("-compress"), compression, path})) {
            QSKIP("ImageMagick is not installed");
        }
        // The reference decode is ImageMagick's, of the same file, turned as the file says its
        // rows are stored (from the bottom, or after turning them over, from the top).
        const QString reference = dir.filePath(QStringLiteral("reference.png"));
        if (!run(QStringLiteral("convert"), {path, QStringLiteral("-auto-orient"), reference}))
            QSKIP("ImageMagick is not installed");
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(expected.size(), QSize(96, 64));

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(480, 480), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), QSize(96, 64));
        QCOMPARE(differingPixels(pic->thumbnail(), expected), 0);
        QCOMPARE(differingPixels(pic->fullImage(), expected), 0);
        // A smaller box: a 48 x 32 decode.
        const PicturePtr small = Picture::load(path, QSize(48, 48), &error);
        QVERIFY(small);
        QCOMPARE(small->thumbnail().size(), QSize(48, 32));
    }

    // TGA headers that claim more pixels than the file holds are refused without decoding.
    void tgaWhoseHeaderLiesIsRefused_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("dataBytes");
        QTest::newRow("uncompressed, one row short") << 2 << 96 << 64 << 96 * 63 * 3;
        QTest::newRow("run-length, 65535 x 65535 from 1 KB") << 10 << 65535 << 65535 << 1024;
        QTest::newRow("zero width") << 2 << 0 << 64 << 0;
        QTest::newRow("unknown image type") << 7 << 96 << 64 << 96 * 64 * 3;
    }
    void tgaWhoseHeaderLiesIsRefused() {
        QFETCH(int, type);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, dataBytes);
        QByteArray bytes(18, '\0');
        bytes[2] = char(type);
        qToLittleEndian<quint16>(quint16(width), bytes.data() + 12);
        qToLittleEndian<quint16>(quint16(height), bytes.data() + 14);
        bytes[16] = 24;
        bytes += QByteArray(dataBytes, '\x7f');
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lies.tga"));
        QVERIFY(writeFile(path, bytes));
        QString error;
        QVERIFY(!Picture::load(path, QSize(160, 120), &error));
        QCOMPARE(error, kUnreadable);
    }
};

QTEST_GUILESS_MAIN(TestPluginTypeHeaders)
#include "test_plugin_type_headers.moc"
