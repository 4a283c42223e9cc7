// Present-day picture types as the picture object reads them: the EXIF orientation PNG and
// WebP files carry, 16-bit TIFF scans kept at 8 bits per channel, the first frame of an
// animation, and the list of name patterns the file list widens to.
#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <csetjmp>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <cstdio>
#include <thread>

#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

#include "common/Picture.h"
#include "common/picture/ColourProfile.h"
#include "common/picture/EmbeddedProfile.h"
#include "common/picture/ExactThumbnails.h"
#include "common/picture/HugePages.h"
#include "common/picture/PreviewStandIns.h"
#include "common/picture/RasterDecoder.h"
#include "common/picture/WholeDecodeBudget.h"
#include "formats/PictureTypes.h"
#include "support/DngWriter.h"
#include "support/HeicWriter.h"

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

bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Largest difference of one channel between two pictures of the same size (255 if not).
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size()) return 255;
    int worst = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
                worst = std::max(worst, std::abs(d));
        }
    return worst;
}

// A 16-bit RGB TIFF of `size` written row by row through libtiff (deflate, `rowsPerStrip` rows
// a strip), never held whole: the left half red, the right half blue.
bool writeLargeDeepTiff(const QString& path, QSize size, int rowsPerStrip = 16) {
    TIFF* t = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!t) return false;
    const uint32_t w = uint32_t(size.width()), h = uint32_t(size.height());
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(rowsPerStrip));
    std::vector<uint16_t> row(size_t(w) * 3);
    for (uint32_t x = 0; x < w; ++x) {
        row[x * 3] = x < w / 2 ? 0xffff : 0;
        row[x * 3 + 1] = 0;
        row[x * 3 + 2] = x < w / 2 ? 0 : 0xffff;
    }
    bool ok = true;
    for (uint32_t y = 0; y < h && ok; ++y) ok = TIFFWriteScanline(t, row.data(), y, 0) == 1;
    TIFFClose(t);
    return ok;
}

// Mean and largest difference of one channel, premultiplied (the colour of a nearly transparent
// pixel is rounded coarsely), between two pictures of the same size.
std::pair<double, int> differences(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (x.size() != y.size()) return {255, 255};
    qint64 total = 0;
    int largest = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
                total += std::abs(d);
                largest = std::max(largest, std::abs(d));
            }
        }
    return {double(total) / (4.0 * x.width() * x.height()), largest};
}

// A PNG of grey and alpha samples, which Qt's writer does not write, through libpng.
bool writeGreyAlphaPng(const QImage& img, const QString& path) {
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    std::vector<png_byte> samples;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            samples.push_back(png_byte(qGray(argb.pixel(x, y))));
            samples.push_back(png_byte(qAlpha(argb.pixel(x, y))));
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(argb.width());
    image.height = png_uint_32(argb.height());
    image.format = PNG_FORMAT_GA;
    return png_image_write_to_file(&image, QFile::encodeName(path).constData(), 0, samples.data(), 0, nullptr) != 0;
}

// A 16-bit RGBA PNG of `size` written row by row through libpng, never held whole: the left
// half red, the right half blue.
bool writeLargeDeepPng(const QString& path, QSize size) {
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, f);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), 16, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(std::size_t(size.width()) * 8, 0);
        for (int x = 0; x < size.width(); ++x) {
            png_byte* p = &row[std::size_t(x) * 8];
            p[x < size.width() / 2 ? 0 : 4] = p[x < size.width() / 2 ? 1 : 5] = 0xff;  // red or blue
            p[6] = p[7] = 0xff;                                                        // opaque
        }
        for (int y = 0; y < size.height(); ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

// Every chunk's CRC made right again, so that a damaged PNG reaches the decoder's own checks.
void fixPngCrcs(QByteArray& png) {
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12)) return;
        const auto* typeAndData = reinterpret_cast<const Bytef*>(png.constData() + at + 4);
        qToBigEndian<quint32>(quint32(crc32(0, typeAndData, uInt(length + 4))), png.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
}

const QString kPhoto = QStringLiteral(AV_CORPUS_DIR "/photos/mate_wood_konica-minolta-z5_2560x1920.JPG");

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

    // A 16-bit TIFF is shrunk while it is read: a picture of blocks of 4 x 4 pixels decoded for a
    // box a quarter of its size gives each block's colour, as the whole decode has it; a scan
    // whose whole decode would take 245 MB (more than Qt's reader is allowed) is shown all the
    // same, as is one with transparency.
    void sixteenBitTiffIsShrunkWhileRead() {
        QTemporaryDir dir;
        for (const bool transparent : {false, true}) {
            QImage blocks(640, 480, transparent ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
            QRandomGenerator random(7);
            for (int by = 0; by < 120; ++by)
                for (int bx = 0; bx < 160; ++bx) {
                    const QColor c = QColor::fromRgba64(quint16(random.bounded(65536)), quint16(random.bounded(65536)),
                                                        quint16(random.bounded(65536)),
                                                        transparent ? quint16(65535 - bx * 400) : quint16(65535));
                    for (int y = 0; y < 4; ++y)
                        for (int x = 0; x < 4; ++x) blocks.setPixelColor(bx * 4 + x, by * 4 + y, c);
                }
            const QString path = dir.filePath(transparent ? QStringLiteral("a.tif") : QStringLiteral("b.tif"));
            QVERIFY(write(blocks, path, "tiff"));
            const QImage whole = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(whole.depth(), 32);
            QString error;
            const PicturePtr pic = Picture::load(path, QSize(160, 120), &error);
            QVERIFY2(pic, qPrintable(error));
            const QImage small = pic->thumbnail().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(small.size(), QSize(160, 120));
            QImage expected(160, 120, QImage::Format_ARGB32);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) expected.setPixel(x, y, whole.pixel(x * 4, y * 4));
            QVERIFY2(largestDifference(small, expected) <= 1, transparent ? "with alpha" : "opaque");
        }

        QString error;
        // A scan in one strip of 72 MB, too large to read a strip at a time, is still read (by
        // Qt's reader, whole, as before).
        const QString oneStrip = dir.filePath(QStringLiteral("one-strip.tif"));
        QVERIFY(writeLargeDeepTiff(oneStrip, QSize(4000, 3000), 3000));
        const PicturePtr whole = Picture::load(oneStrip, QSize(160, 160), &error);
        QVERIFY2(whole, qPrintable(error));
        QCOMPARE(whole->thumbnail().size(), QSize(160, 120));
        QCOMPARE(at(whole->thumbnail(), 40, 60), qRgb(255, 0, 0) & 0xffffff);

        const QString large = dir.filePath(QStringLiteral("scan.tif"));
        QVERIFY(writeLargeDeepTiff(large, QSize(6400, 4800)));
        const PicturePtr pic = Picture::load(large, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), QSize(6400, 4800));
        const QImage small = pic->thumbnail();
        QCOMPARE(small.size(), QSize(160, 120));
        QCOMPARE(at(small, 40, 60), qRgb(255, 0, 0) & 0xffffff);
        QCOMPARE(at(small, 120, 60), qRgb(0, 0, 255) & 0xffffff);
    }

    // A picture buffer asks for huge pages over the 2 MB pages it covers whole, and never over
    // memory beyond it, which belongs to others (the kernel marks advised ranges "hg").
    void hugePagesOnlyOverTheBuffer() {
        constexpr std::uintptr_t kHuge = 2 * 1024 * 1024;
        const std::size_t mapped = 10 * kHuge;
        void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(map != MAP_FAILED);
        const auto unmap = qScopeGuard([&] { munmap(map, mapped); });
        const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(map);
        const std::uintptr_t aligned = (from + kHuge - 1) & ~(kHuge - 1);
        // 3.5 huge pages starting 4 KB into one: the second and third are covered whole.
        picture::adviseHugePages(reinterpret_cast<char*>(aligned + 4096), qsizetype(3 * kHuge + kHuge / 2));

        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QVERIFY(smaps.open(QIODevice::ReadOnly | QIODevice::Text));
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> advised;
        std::uintptr_t start = 0, end = 0;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const int dash = line.indexOf('-');
            const int space = line.indexOf(' ');
            if (dash > 0 && space > dash && !line.startsWith("VmFlags")) {
                start = line.left(dash).toULongLong(nullptr, 16);
                end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            } else if (line.startsWith("VmFlags:") && line.split(' ').contains("hg") && end > from &&
                       start < from + mapped) {
                advised.emplace_back(std::max(start, from), std::min(end, from + mapped));
            }
        }
        if (advised.empty()) QSKIP("this kernel offers no transparent huge pages");
        QCOMPARE(advised.size(), std::size_t(1));
        QCOMPARE(advised.front().first, aligned + kHuge);
        QCOMPARE(advised.front().second, aligned + 3 * kHuge);
    }

    // Whole decodes (libheif, libjxl) share 200 MB: a decode that would pass it waits until
    // others have given their share back; decodes that fit go on together; a decode alone is
    // never held back, however large.
    void wholeDecodesShareOneBudget() {
        constexpr qint64 MB = 1024 * 1024;
        {
            const picture::WholeDecodeLease alone(300 * MB);
            QCOMPARE(picture::WholeDecodeLease::heldBytes(), 300 * MB);
        }
        QCOMPARE(picture::WholeDecodeLease::heldBytes(), 0);
        std::atomic<bool> secondStarted{false}, secondDone{false}, release{false};
        auto first = std::make_unique<picture::WholeDecodeLease>(150 * MB);
        {
            const picture::WholeDecodeLease fits(50 * MB);  // 200 MB in all: goes on at once
            QCOMPARE(picture::WholeDecodeLease::heldBytes(), 200 * MB);
        }
        std::thread second([&] {
            const picture::WholeDecodeLease lease(150 * MB);
            secondStarted = true;
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            secondDone = true;
        });
        QTest::qWait(200);
        QVERIFY(!secondStarted);  // 300 MB would pass the budget
        first.reset();
        QTRY_VERIFY(secondStarted.load());
        QCOMPARE(picture::WholeDecodeLease::heldBytes(), 150 * MB);
        release = true;
        second.join();
        QVERIFY(secondDone);
        QCOMPARE(picture::WholeDecodeLease::heldBytes(), 0);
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

    // A still WebP is decoded by libwebp at the size asked for (scaled while decoding, as
    // libjpeg scales a JPEG), pixel for pixel what libwebp's own tool makes at that size;
    // its transparency is kept for drawing over the background.
    void webpIsDecodedScaledByLibwebp_data() {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("lossy photo") << false;
        QTest::newRow("lossless with transparency") << true;
    }
    void webpIsDecodedScaledByLibwebp() {
        QFETCH(bool, transparent);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source.png"));
        QImage photo = QImage(kPhoto).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (transparent) {
            photo = photo.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < 480; ++y)
                for (int x = 320; x < 640; ++x) photo.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
        QVERIFY(photo.save(source));
        const QString path = dir.filePath(QStringLiteral("photo.webp"));
        QStringList args = {source, QStringLiteral("-quiet"), QStringLiteral("-o"), path};
        if (transparent) args.prepend(QStringLiteral("-lossless"));
        if (!run(QStringLiteral("cwebp"), args)) QSKIP("cwebp (package webp) is not installed");
        const QString small = dir.filePath(QStringLiteral("small.png")),
                      whole = dir.filePath(QStringLiteral("whole.png"));
        QVERIFY(
            run(QStringLiteral("dwebp"), {path, QStringLiteral("-quiet"), QStringLiteral("-resize"),
                                          QStringLiteral("160"), QStringLiteral("120"), QStringLiteral("-o"), small}));
        QVERIFY(run(QStringLiteral("dwebp"), {path, QStringLiteral("-quiet"), QStringLiteral("-o"), whole}));

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 120), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), QSize(640, 480));
        QCOMPARE(pic->thumbnail().hasAlphaChannel(), transparent);
        QCOMPARE(largestDifference(pic->thumbnail(), QImage(small)), 0);
        QCOMPARE(largestDifference(pic->fullImage(), QImage(whole)), 0);
        if (transparent) QCOMPARE(qAlpha(pic->fullImage().pixel(600, 10)), 0);
    }

    // HEIC and AVIF read through libheif: the primary image at the size of the sheet and in
    // full, as libheif's own tool decodes it; upright by the Exif orientation of the file;
    // transparency kept for drawing over the background.
    // An AV1 decode keeps its thread on one processor while dav1d runs; the thread (one of
    // the list builder's) must have all of them back afterwards, for the next picture.
    void avifDecodeGivesTheThreadItsProcessorsBack() {
        cpu_set_t before;
        CPU_ZERO(&before);
        QCOMPARE(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
        if (CPU_COUNT(&before) < 2) QSKIP("one processor: nothing to narrow");
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source.png"));
        QVERIFY(QImage(kPhoto).scaled(640, 480).save(source));
        const QString path = dir.filePath(QStringLiteral("photo.avif"));
        if (!run(QStringLiteral("avifenc"), {QStringLiteral("-s"), QStringLiteral("8"), source, path}))
            QSKIP("avifenc (libavif-bin) is not installed");
        for (const QSize box : {QSize(160, 120), QSize(640, 480)}) {  // from the planes, and whole as RGBA
            QString error;
            QVERIFY2(Picture::load(path, box, &error), qPrintable(error));
            cpu_set_t after;
            CPU_ZERO(&after);
            QCOMPARE(pthread_getaffinity_np(pthread_self(), sizeof after, &after), 0);
            QVERIFY(CPU_EQUAL(&before, &after));
        }
    }

    void heifAndAvifAgainstTheirTool_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("transparent");
        for (const QString ending : {QStringLiteral("heic"), QStringLiteral("avif")})
            for (int orientation : {0, 3, 6, 8})
                QTest::addRow("%s orientation %d", qPrintable(ending), orientation) << ending << orientation << false;
        QTest::newRow("avif with transparency") << QStringLiteral("avif") << 0 << true;
    }
    void heifAndAvifAgainstTheirTool() {
        QFETCH(QString, ending);
        QFETCH(int, orientation);
        QFETCH(bool, transparent);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("source.png"));
        // The photo with a red left half and a blue right edge, to tell the sides apart.
        QImage photo = QImage(kPhoto)
                           .scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                if (x < 40) photo.setPixel(x, y, qRgb(255, 0, 0));
                if (x >= 280) photo.setPixel(x, y, transparent ? qRgba(0, 0, 0, 0) : qRgb(0, 0, 255));
            }
        QVERIFY(photo.save(source));
        const QString path = dir.filePath(QStringLiteral("photo.") + ending);
        const bool encoded =
            ending == QLatin1String("heic")
                ? run(QStringLiteral("heif-enc"),
                      {QStringLiteral("-q"), QStringLiteral("90"), source, QStringLiteral("-o"), path})
                : run(QStringLiteral("avifenc"), {QStringLiteral("-s"), QStringLiteral("8"), source, path});
        if (!encoded) QSKIP("the encoder (libheif-examples, libavif-bin) is not installed");
        if (orientation) {
            if (!hasExiftool()) QSKIP("exiftool is not installed");
            QVERIFY(tagOrientation(path, orientation));
        }
        const QString reference = dir.filePath(QStringLiteral("reference.png"));
        QVERIFY(run(QStringLiteral("heif-convert"), {path, reference}));
        // heif-convert gives the picture as stored; it is turned here by the tag.
        QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(expected.size(), QSize(320, 240));
        QTransform turn;
        if (orientation == 3) turn.rotate(180);
        if (orientation == 6) turn.rotate(90);
        if (orientation == 8) turn.rotate(270);
        expected = expected.transformed(turn);

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), expected.size());
        QCOMPARE(pic->orientation(), orientation ? orientation : 1);
        QCOMPARE(largestDifference(pic->fullImage(), expected), 0);
        const QImage small = pic->thumbnail();
        QCOMPARE(small.size(), expected.size().scaled(160, 160, Qt::KeepAspectRatio));
        // Scaled then turned, against turned then scaled: rounding apart, the same.
        QVERIFY(largestDifference(small,
                                  expected.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) <= 3);
        // The red band stands where the tag puts the picture's left edge.
        const QPoint red = orientation == 3   ? QPoint(300, 120)
                           : orientation == 6 ? QPoint(120, 10)
                           : orientation == 8 ? QPoint(120, 310)
                                              : QPoint(10, 120);
        const QRgb c = pic->fullImage().pixel(red);
        QVERIFY2(qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60, "the picture is not upright");
        if (transparent) QCOMPARE(qAlpha(pic->fullImage().pixel(300, 120)), 0);
    }

    // The container's own turn (irot, imir), which libheif applies, is the picture's
    // orientation; an Exif orientation beside it is not applied as well (phones write either,
    // some both). Without a container turn, the Exif orientation turns the picture. The red
    // band is at the stored picture's left.
    void heifContainerTurnOrExifNeverBoth_data() {
        QTest::addColumn<int>("containerTurn");
        QTest::addColumn<int>("exif");
        QTest::addColumn<QByteArray>("box");  // what the file must hold
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<int>("orientation");  // left to the program after libheif
        QTest::addColumn<QPoint>("red");
        QTest::newRow("irot a quarter turn") << 6 << 0 << QByteArray("irot") << QSize(240, 320) << 1 << QPoint(120, 10);
        QTest::newRow("irot and Exif 6") << 6 << 6 << QByteArray("irot") << QSize(240, 320) << 1 << QPoint(120, 10);
        QTest::newRow("irot half a turn and Exif 8")
            << 3 << 8 << QByteArray("irot") << QSize(320, 240) << 1 << QPoint(300, 120);
        QTest::newRow("imir and Exif 8") << 2 << 8 << QByteArray("imir") << QSize(320, 240) << 1 << QPoint(300, 120);
        QTest::newRow("Exif 8 alone") << 1 << 8 << QByteArray("ftyp") << QSize(240, 320) << 8 << QPoint(120, 310);
    }
    void heifContainerTurnOrExifNeverBoth() {
        QFETCH(int, containerTurn);
        QFETCH(int, exif);
        QFETCH(QByteArray, box);
        QFETCH(QSize, natural);
        QFETCH(int, orientation);
        QFETCH(QPoint, red);
        QTemporaryDir dir;
        QImage photo = QImage(kPhoto).scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 40; ++x) photo.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = dir.filePath(QStringLiteral("turned.heic"));
        QVERIFY(test::writeHeic(path, {photo, QImage(), exif, heif_orientation(containerTurn)}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(box));

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), natural);
        QCOMPARE(pic->orientation(), orientation);
        const QImage full = pic->fullImage();
        QCOMPARE(full.size(), natural);
        const QRgb c = full.pixel(red);
        QVERIFY2(qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60, "the picture is not upright");
        const QImage small = pic->thumbnail();
        QCOMPARE(small.size(), natural.scaled(160, 160, Qt::KeepAspectRatio));
        const QRgb s = small.pixel(red / 2);
        QVERIFY2(qRed(s) > 200 && qGreen(s) < 60 && qBlue(s) < 60, "the small picture is not upright");
    }

    // A small picture of a HEIC or AVIF is made from the planes the picture is coded in, by
    // the matrix and range it declares, and comes out as libheif's own tool's picture scaled
    // down: chroma at half the width and height of an odd size, at half the width only, or
    // whole; limited and full range; BT.601, BT.709 and BT.2020 matrices; more than 8 bits; an
    // odd size turned by the container. Red and blue bands at the left and top edges of the
    // photo show colours or edges out of place.
    void heifSmallPicturesFromTheirPlanes_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<int>("tolerance");  // more where libheif halves the chroma at the bands' edges first
        const QString avif = QStringLiteral("avifenc");
        QTest::newRow("avif 4:2:0 odd size, full range BT.601")
            << avif << QSize(321, 239) << QStringList{"-y", "420", "-r", "full", "--cicp", "1/13/6"} << QSize(321, 239)
            << 4;
        QTest::newRow("avif 4:2:0 limited range BT.709")
            << avif << QSize(320, 240) << QStringList{"-y", "420", "-r", "limited", "--cicp", "1/13/1"}
            << QSize(320, 240) << 4;
        QTest::newRow("avif 4:2:2 limited range BT.2020")
            << avif << QSize(319, 240) << QStringList{"-y", "422", "-r", "limited", "--cicp", "1/13/9"}
            << QSize(319, 240) << 8;
        QTest::newRow("avif 4:4:4 full range BT.709")
            << avif << QSize(320, 241) << QStringList{"-y", "444", "-r", "full", "--cicp", "1/13/1"} << QSize(320, 241)
            << 8;
        QTest::newRow("avif 10 bits limited range")
            << avif << QSize(320, 240) << QStringList{"-d", "10", "-y", "420", "-r", "limited", "--cicp", "1/13/1"}
            << QSize(320, 240) << 4;
        QTest::newRow("avif 4:2:0 odd size turned by irot")
            << avif << QSize(321, 239) << QStringList{"-y", "420", "--irot", "1"} << QSize(239, 321) << 4;
        QTest::newRow("avif 4:2:0 turned by irot, mirrored by imir")
            << avif << QSize(320, 240) << QStringList{"-y", "420", "--irot", "3", "--imir", "1"} << QSize(240, 320)
            << 4;
        QTest::newRow("heic odd size") << "heif-enc" << QSize(321, 239) << QStringList{"-q", "90"} << QSize(321, 239)
                                       << 4;
    }
    void heifSmallPicturesFromTheirPlanes() {
        QFETCH(QString, tool);
        QFETCH(QSize, size);
        QFETCH(QStringList, options);
        QFETCH(QSize, natural);
        QFETCH(int, tolerance);
        QTemporaryDir dir;
        QImage photo = QImage(kPhoto).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (x < 31) photo.setPixel(x, y, qRgb(230, 20, 20));
                if (y < 23) photo.setPixel(x, y, qRgb(20, 20, 230));
            }
        const QString source = dir.filePath(QStringLiteral("source.png"));
        QVERIFY(photo.save(source));
        const QString path = dir.filePath(tool == QLatin1String("avifenc") ? QStringLiteral("photo.avif")
                                                                           : QStringLiteral("photo.heic"));
        const QStringList args =
            options + (tool == QLatin1String("avifenc") ? QStringList{source, path} : QStringList{source, "-o", path});
        if (!run(tool, args)) QSKIP("the encoder (libheif-examples, libavif-bin) is not installed");
        const QString reference = dir.filePath(QStringLiteral("reference.png"));
        QVERIFY(run(QStringLiteral("heif-convert"), {path, reference}));
        const QImage whole(reference);
        QCOMPARE(whole.size(), natural);

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), natural);
        const QImage small = pic->thumbnail();
        const QSize box = natural.scaled(160, 160, Qt::KeepAspectRatio);
        QVERIFY(std::abs(small.width() - box.width()) <= 1 && std::abs(small.height() - box.height()) <= 1);
        const QImage expected = whole.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int difference = largestDifference(small, expected);
        QVERIFY2(difference <= tolerance, qPrintable(QString::number(difference)));
    }

    // A HEIC's thumbnail item at least as large as the small picture stands in for it at once
    // (turned as the picture is), until the exact decode takes its place: then the picture is
    // the one a load without stand-ins gives. A thumbnail smaller than the small picture, or
    // stand-ins switched off, and the small picture is decoded from the picture at once. The
    // thumbnail (320 x 240) is red on the left and magenta on the right, unlike the photo.
    void heicThumbnailStandsInUntilTheExactPicture_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("used");
        QTest::addColumn<int>("exif");
        QTest::addColumn<bool>("standIn");
        QTest::newRow("box within the thumbnail") << 160 << true << 0 << true;
        QTest::newRow("box the thumbnail's size") << 320 << true << 0 << true;
        QTest::newRow("turned by Exif 6") << 160 << true << 6 << true;
        QTest::newRow("box beyond the thumbnail") << 400 << true << 0 << false;
        QTest::newRow("stand-ins off") << 160 << false << 0 << false;
    }
    void heicThumbnailStandsInUntilTheExactPicture() {
        QFETCH(int, box);
        QFETCH(bool, used);
        QFETCH(int, exif);
        QFETCH(bool, standIn);
        QTemporaryDir dir;
        const QImage photo = QImage(kPhoto).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QImage thumbnail(640, 480, QImage::Format_RGB32);
        thumbnail.fill(qRgb(255, 0, 255));
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x) thumbnail.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = dir.filePath(QStringLiteral("phone.heic"));
        QVERIFY(test::writeHeic(path, {photo, thumbnail, exif}));
        QImage exact;
        {
            picture::setPreviewStandInsUsed(false);
            const PicturePtr plain = Picture::load(path, QSize(box, box), nullptr);
            picture::setPreviewStandInsUsed(true);
            QVERIFY(plain);
            QVERIFY(!plain->thumbnailIsStandIn());
            exact = plain->thumbnail();
        }
        const QSize natural = exif == 6 ? QSize(480, 640) : QSize(640, 480);
        QCOMPARE(exact.size(), natural.scaled(box, box, Qt::KeepAspectRatio));

        picture::setPreviewStandInsUsed(used);
        QString error;
        const PicturePtr pic = Picture::load(path, QSize(box, box), &error);
        picture::setPreviewStandInsUsed(true);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), natural);
        QCOMPARE(pic->thumbnailIsStandIn(), standIn);
        const QImage first = pic->thumbnail();
        QCOMPARE(first.size(), exact.size());
        if (!standIn) {
            QCOMPARE(first, exact);
            return;
        }
        // The thumbnail's magenta half where the picture's right half is upright, red at its left.
        const QPoint magenta = exif == 6 ? QPoint(first.width() / 2, first.height() * 3 / 4)
                                         : QPoint(first.width() * 3 / 4, first.height() / 2);
        const QPoint red =
            exif == 6 ? QPoint(first.width() / 2, first.height() / 4) : QPoint(first.width() / 4, first.height() / 2);
        const auto near = [](QRgb c, QRgb want) {
            return std::abs(qRed(c) - qRed(want)) <= 8 && std::abs(qGreen(c) - qGreen(want)) <= 8 &&
                   std::abs(qBlue(c) - qBlue(want)) <= 8;
        };
        QVERIFY2(near(first.pixel(magenta), qRgb(255, 0, 255)), "the thumbnail item does not stand in");
        QVERIFY2(near(first.pixel(red), qRgb(255, 0, 0)), "the stand-in is not upright");
        {
            // Saved outputs never draw the stand-in.
            const ExactPixels outputs;
            QCOMPARE(pic->imageForDevice(first.size(), 1.0), exact);
        }
        picture::ExactThumbnails::instance().request(pic, nullptr, {});
        QTRY_VERIFY(!pic->thumbnailIsStandIn());
        QCOMPARE(pic->thumbnail(), exact);
    }

    // JPEG XL read through libjxl: as its own tool decodes it (upright by the orientation in
    // the file's header, which cjxl takes from a JPEG's EXIF tag), transparency kept.
    void jxlAgainstItsTool_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("transparent");
        for (int orientation : {0, 3, 6, 8}) QTest::addRow("orientation %d", orientation) << orientation << false;
        QTest::newRow("lossless with transparency") << 0 << true;
    }
    void jxlAgainstItsTool() {
        QFETCH(int, orientation);
        QFETCH(bool, transparent);
        QTemporaryDir dir;
        QImage photo = QImage(kPhoto)
                           .scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 40; ++x) photo.setPixel(x, y, qRgb(255, 0, 0));
        if (transparent)
            for (int y = 0; y < 240; ++y)
                for (int x = 280; x < 320; ++x) photo.setPixel(x, y, qRgba(0, 0, 0, 0));
        // A JPEG carries the orientation tag into cjxl; a PNG the transparency.
        const QString source = dir.filePath(transparent ? QStringLiteral("source.png") : QStringLiteral("source.jpg"));
        QVERIFY(transparent ? photo.save(source)
                            : photo.convertToFormat(QImage::Format_RGB32).save(source, "JPEG", 95));
        if (orientation) {
            if (!hasExiftool()) QSKIP("exiftool is not installed");
            QVERIFY(tagOrientation(source, orientation));
        }
        const QString path = dir.filePath(QStringLiteral("photo.jxl"));
        QStringList args = {source, path};
        if (transparent) args << QStringLiteral("-d") << QStringLiteral("0");
        if (!run(QStringLiteral("cjxl"), args)) QSKIP("cjxl (libjxl-tools) is not installed");
        const QString reference = dir.filePath(QStringLiteral("reference.png"));
        QVERIFY(run(QStringLiteral("djxl"), {path, reference}));
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(expected.size(), orientation == 6 || orientation == 8 ? QSize(240, 320) : QSize(320, 240));

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), expected.size());
        QCOMPARE(pic->orientation(), orientation ? orientation : 1);
        QCOMPARE(largestDifference(pic->fullImage(), expected), 0);
        const QImage small = pic->thumbnail();
        QCOMPARE(small.size(), expected.size().scaled(160, 160, Qt::KeepAspectRatio));
        QVERIFY(largestDifference(small,
                                  expected.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)) <= 3);
        const QPoint red = orientation == 3   ? QPoint(300, 120)
                           : orientation == 6 ? QPoint(120, 10)
                           : orientation == 8 ? QPoint(120, 310)
                                              : QPoint(10, 120);
        const QRgb c = pic->fullImage().pixel(red);
        QVERIFY2(qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60, "the picture is not upright");
        if (transparent) QCOMPARE(qAlpha(pic->fullImage().pixel(300, 120)), 0);
    }

    // A JPEG XL decode takes the share of the whole-decode budget that libjxl holds for its kind
    // of picture: a recompressed JPEG (what cjxl makes of a JPEG) or a lossy picture goes on
    // beside others holding nearly all of it, a lossless one (libjxl holds four times as much)
    // waits for them.
    void jxlDecodesTakeTheShareOfTheirKind_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("goesBeside");
        QTest::newRow("recompressed jpeg") << QStringLiteral("source.jpg") << QStringList() << true;
        QTest::newRow("lossy") << QStringLiteral("source.png") << QStringList({"-d", "1"}) << true;
        QTest::newRow("lossless") << QStringLiteral("source.png") << QStringList({"-d", "0", "-e", "1"}) << false;
    }
    void jxlDecodesTakeTheShareOfTheirKind() {
        QFETCH(QString, source);
        QFETCH(QStringList, options);
        QFETCH(bool, goesBeside);
        QTemporaryDir dir;
        const QString sourcePath = dir.filePath(source);
        QVERIFY(QImage(kPhoto)
                    .scaled(1000, 750, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_RGB32)
                    .save(sourcePath, nullptr, 95));
        const QString path = dir.filePath(QStringLiteral("photo.jxl"));
        if (!run(QStringLiteral("cjxl"), QStringList({sourcePath, path}) + options))
            QSKIP("cjxl (libjxl-tools) is not installed");

        constexpr qint64 MB = 1024 * 1024;
        constexpr qint64 othersHold = 192 * MB;  // of 200 MB
        auto others = std::make_unique<picture::WholeDecodeLease>(othersHold);
        std::atomic<bool> done{false};
        PicturePtr pic;
        QString error;
        std::thread decode([&] {
            pic = Picture::load(path, QSize(160, 160), &error);
            done = true;
        });
        // Ended however the test ends: the decode waits for the others' share.
        const auto finish = qScopeGuard([&] {
            others.reset();
            decode.join();
        });
        if (goesBeside) {
            QTRY_VERIFY_WITH_TIMEOUT(done.load(), 30000);
        } else {
            QTest::qWait(300);
            QCOMPARE(picture::WholeDecodeLease::heldBytes(), othersHold);
            QVERIFY(!done);
        }
        others.reset();
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 30000);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->thumbnail().size(), QSize(160, 120));
        QCOMPARE(picture::WholeDecodeLease::heldBytes(), 0);
    }

    // A camera RAW file shows the camera's embedded full-size preview, turned as the camera
    // says: the very preview libraw's own tool extracts, not the small raw data.
    void rawShowsItsPreviewUpright_data() {
        QTest::addColumn<int>("orientation");
        for (int orientation : {1, 3, 6, 8}) QTest::addRow("orientation %d", orientation) << orientation;
    }
    void rawShowsItsPreviewUpright() {
        QFETCH(int, orientation);
        QTemporaryDir dir;
        QImage photo = QImage(kPhoto)
                           .scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 40; ++x) photo.setPixel(x, y, qRgb(255, 0, 0));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && photo.save(&buffer, "JPEG", 95));
        const QString path = dir.filePath(QStringLiteral("photo.dng"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(test::linearDng(jpeg, QSize(320, 240), orientation));
        out.close();
        // libraw's sample tool writes the preview beside the file.
        if (!run(QStringLiteral("simple_dcraw"), {QStringLiteral("-e"), path})) QSKIP("libraw-bin is not installed");
        const QImage extracted(path + QStringLiteral(".thumb.jpg"));
        QCOMPARE(extracted.size(), QSize(320, 240));
        QTransform turn;
        if (orientation == 3) turn.rotate(180);
        if (orientation == 6) turn.rotate(90);
        if (orientation == 8) turn.rotate(270);
        const QImage expected = extracted.transformed(turn).convertToFormat(QImage::Format_RGB32);

        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->pixelSize(), expected.size());
        QCOMPARE(pic->orientation(), orientation);
        QCOMPARE(largestDifference(pic->fullImage(), expected), 0);
        QCOMPARE(pic->thumbnail().size(), expected.size().scaled(160, 160, Qt::KeepAspectRatio));
        const QPoint red = orientation == 3   ? QPoint(300, 120)
                           : orientation == 6 ? QPoint(120, 10)
                           : orientation == 8 ? QPoint(120, 310)
                                              : QPoint(10, 120);
        const QRgb c = pic->fullImage().pixel(red);
        QVERIFY2(qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60, "the picture is not upright");
    }

    // Files of the types read through their own libraries, damaged in a few hundred ways
    // (bytes changed, cut short): none crashes or hangs, each either loads or is refused
    // with the message for unreadable pictures.
    void damagedFilesAreRefusedOrRead_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("webp lossy") << QStringLiteral("webp");
        QTest::newRow("tga") << QStringLiteral("tga");
        QTest::newRow("heic") << QStringLiteral("heic");
        QTest::newRow("jxl") << QStringLiteral("jxl");
        QTest::newRow("dng") << QStringLiteral("dng");
        QTest::newRow("16-bit tiff") << QStringLiteral("tif");
        QTest::newRow("png") << QStringLiteral("png");
    }
    void damagedFilesAreRefusedOrRead() {
        QFETCH(QString, ending);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("good.") + ending);
        const QImage photo = QImage(kPhoto).scaled(64, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (ending == QLatin1String("webp")) {
            const QString png = dir.filePath(QStringLiteral("p.png"));
            QVERIFY(photo.save(png));
            if (!run(QStringLiteral("cwebp"), {png, QStringLiteral("-quiet"), QStringLiteral("-o"), path}))
                QSKIP("cwebp (package webp) is not installed");
        } else if (ending == QLatin1String("dng")) {
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && photo.save(&buffer, "JPEG", 90));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(test::linearDng(jpeg, photo.size(), 1));
        } else if (ending == QLatin1String("tif")) {
            QVERIFY(write(photo.convertToFormat(QImage::Format_RGBA64), path, "tiff"));
        } else if (ending == QLatin1String("png")) {
            QVERIFY(photo.save(path));
        } else if (ending == QLatin1String("jxl")) {
            const QString png = dir.filePath(QStringLiteral("p.png"));
            QVERIFY(photo.save(png));
            if (!run(QStringLiteral("cjxl"), {png, path})) QSKIP("cjxl (libjxl-tools) is not installed");
        } else if (ending == QLatin1String("heic")) {
            const QString png = dir.filePath(QStringLiteral("p.png"));
            QVERIFY(photo.save(png));
            if (!run(QStringLiteral("heif-enc"), {png, QStringLiteral("-o"), path}))
                QSKIP("heif-enc (libheif-examples) is not installed");
        } else {
            const QString png = dir.filePath(QStringLiteral("p.png"));
            QVERIFY(photo.save(png));
            if (!run(QStringLiteral("convert"), {png, QStringLiteral("-compress"), QStringLiteral("RLE"), path}))
                QSKIP("ImageMagick is not installed");
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray good = f.readAll();
        QVERIFY(Picture::load(path));
        QRandomGenerator random(20261213);
        int refused = 0, read = 0;
        for (int i = 0; i < 300; ++i) {
            QByteArray bad = good;
            if (i % 5 == 0) {
                bad.truncate(random.bounded(int(good.size())));
            } else {
                for (int k = 1 + random.bounded(8); k > 0; --k)
                    bad[random.bounded(int(bad.size()))] = char(random.bounded(256));
            }
            if (ending == QLatin1String("png") && i % 2) fixPngCrcs(bad);
            const QString damaged = dir.filePath(QStringLiteral("bad%1.").arg(i) + ending);
            QFile out(damaged);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bad) == bad.size());
            out.close();
            QString error;
            const PicturePtr pic = Picture::load(damaged, QSize(32, 32), &error);
            if (pic) {
                ++read;
                pic->fullImage();  // decoded again in full: no crash
            } else {
                ++refused;
                QCOMPARE(error, QStringLiteral("画像として読み込めません。"));
            }
        }
        qInfo("%d damaged files read, %d refused", read, refused);
        QVERIFY(refused > 0);
    }

    // A PNG's thumbnail, shrunk while it is read, is what Qt's whole decode of it gives scaled
    // smoothly to that size, for every kind of PNG: its colours through its profile, turned
    // upright by its tag, transparency kept.
    void pngThumbnailsAsTheWholeDecodeScaled_data() {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"rgb", "rgba", "palette with tRNS", "grey", "grey 16", "grey alpha", "rgb 16",
                                 "rgba 16", "iCCP", "eXIf 6", "interlaced"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void pngThumbnailsAsTheWholeDecodeScaled() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.png"));
        const QImage photo = QImage(kPhoto).scaled(480, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Transparent towards the right, fully so at the edge.
        QImage faded = photo.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y)
            for (int x = 0; x < faded.width(); ++x) {
                const QRgb c = faded.pixel(x, y);
                faded.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), 255 - 255 * x / (faded.width() - 1)));
            }
        if (kind == QLatin1String("rgba")) {
            QVERIFY(faded.save(path));
        } else if (kind == QLatin1String("palette with tRNS")) {
            QImage indexed = photo.convertToFormat(QImage::Format_Indexed8);
            QList<QRgb> table = indexed.colorTable();
            for (qsizetype i = 0; i < table.size(); ++i) table[i] = (table[i] & 0xffffff) | QRgb((i * 37 % 256) << 24);
            indexed.setColorTable(table);
            QVERIFY(indexed.save(path));
        } else if (kind == QLatin1String("grey")) {
            QVERIFY(photo.convertToFormat(QImage::Format_Grayscale8).save(path));
        } else if (kind == QLatin1String("grey 16")) {
            QVERIFY(photo.convertToFormat(QImage::Format_Grayscale16).save(path));
        } else if (kind == QLatin1String("grey alpha")) {
            QVERIFY(writeGreyAlphaPng(faded, path));
        } else if (kind == QLatin1String("rgb 16")) {
            QVERIFY(photo.convertToFormat(QImage::Format_RGBX64).save(path));
        } else if (kind == QLatin1String("rgba 16")) {
            QVERIFY(faded.convertToFormat(QImage::Format_RGBA64).save(path));
        } else if (kind == QLatin1String("iCCP")) {
            QImage tagged = photo;
            tagged.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
            QVERIFY(tagged.save(path));
            QVERIFY(!picture::embeddedProfile(path, "png").isEmpty());
        } else if (kind == QLatin1String("interlaced")) {
            const QString plain = dir.filePath(QStringLiteral("plain.png"));
            QVERIFY(photo.save(plain));
            if (!run(QStringLiteral("convert"), {plain, QStringLiteral("-interlace"), QStringLiteral("PNG"), path}))
                QSKIP("ImageMagick is not installed");
        } else {
            QVERIFY(photo.save(path));
        }
        const int orientation = kind == QLatin1String("eXIf 6") ? 6 : 1;
        if (orientation != 1 && !hasExiftool()) QSKIP("exiftool is not installed");
        if (orientation != 1) QVERIFY(tagOrientation(path, orientation));

        QImageReader reader(path);
        reader.setAutoTransform(false);
        QImage whole = reader.read();
        QVERIFY(!whole.isNull());
        whole = picture::applyOrientation(
            whole.convertToFormat(whole.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
            orientation);
        const QByteArray profile = picture::embeddedProfile(path, "png");
        // Shrunk by a whole number and by a fraction of a pixel.
        for (const int box : {160, 100}) {
            QString error;
            const PicturePtr pic = Picture::load(path, QSize(box, box), &error);
            QVERIFY2(pic, qPrintable(error));
            const QImage small = pic->thumbnail();
            QCOMPARE(small.size(), whole.size().scaled(box, box, Qt::KeepAspectRatio));
            QCOMPARE(small.hasAlphaChannel(), whole.hasAlphaChannel());
            const QImage expected = picture::convertToSrgb(
                whole.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), profile);
            const auto [mean, largest] = differences(small, expected);
            QVERIFY2(mean <= 0.75 && largest <= 3,
                     qPrintable(QStringLiteral("box %1: mean %2, largest %3").arg(box).arg(mean).arg(largest)));
        }
    }

    // A PNG whose whole decode would take 192 MB (more than Qt's reader is allowed) is shown on
    // the sheet and in full all the same.
    void largeDeepPngIsShown() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.png"));
        QVERIFY(writeLargeDeepPng(path, QSize(6000, 4000)));
        QVERIFY(QImageReader(path).read().isNull());  // too large for Qt's reader
        QString error;
        const PicturePtr pic = Picture::load(path, QSize(160, 160), &error);
        QVERIFY2(pic, qPrintable(error));
        QCOMPARE(pic->thumbnail().size(), QSize(160, 107));
        const QImage full = pic->fullImage();
        QCOMPARE(full.size(), QSize(6000, 4000));
        for (const QImage& img : {pic->thumbnail(), full}) {
            QCOMPARE(at(img, img.width() / 4, img.height() / 2), qRgb(255, 0, 0) & 0xffffff);
            QCOMPARE(at(img, img.width() * 3 / 4, img.height() / 2), qRgb(0, 0, 255) & 0xffffff);
        }
    }

    // The widened pattern: the five original kinds first, then every still-picture ending
    // the plugins read, each once; animations are left out.
    void allPicturePatternWidensTheFive() {
        const QString base = QStringLiteral("*.jpg;*.bmp;*.ico;*.gif;*.wmf");
        const QString all = formats::allPicturePattern(base);
        QVERIFY2(all.startsWith(base + QLatin1Char(';')), qPrintable(all));
        const QStringList patterns = all.split(QLatin1Char(';'));
        for (const char* p : {"*.png", "*.jpeg", "*.tif", "*.tiff", "*.webp", "*.tga", "*.heic", "*.heif", "*.avif"})
            QVERIFY2(patterns.contains(QLatin1String(p)), p);
        QVERIFY(!patterns.contains(QStringLiteral("*.mng")));
        QCOMPARE(QSet<QString>(patterns.begin(), patterns.end()).size(), patterns.size());
        for (const QString& p : patterns)
            QVERIFY2(p.startsWith(QLatin1String("*.")) && p == p.toLower(), qPrintable(p));
    }
};

QTEST_GUILESS_MAIN(TestFormatsDecoding)
#include "test_formats_decoding.moc"
