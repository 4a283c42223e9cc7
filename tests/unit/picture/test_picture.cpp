// The shared picture: orientation, icon entries, sizes, scaled decoding, the picture
// cache and its budget, files that vanish after loading, loading on many threads.
#include <QtConcurrent/QtConcurrentMap>
#include <QtTest>

#include <QImageReader>
#include <QPainter>

#include "support/ImageDifference.h"
#include "common/Picture.h"
#include "common/picture/ExifOrientation.h"
#include "common/picture/PictureCache.h"

using namespace av;
using av::picture::PictureCache;

using av::test::rmse;

namespace {

QString corpus(const QString& rel) { return QStringLiteral(AV_CORPUS_DIR "/") + rel; }

// A JPEG with some detail in it, so that decodes can be told apart.
QString writePhoto(const QString& dir, const QString& name, QSize size, QColor tint = Qt::darkCyan) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, tint);
    g.setColorAt(1, Qt::yellow);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::black, 3));
    for (int x = 0; x < size.width(); x += 37) p.drawLine(x, 0, size.width() - x, size.height());
    p.end();
    const QString path = dir + QLatin1Char('/') + name;
    img.save(path, "JPEG", 90);
    return path;
}

}  // namespace

class TestPicture : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PictureCache::instance().waitForPrefetches();
        PictureCache::instance().clear();
        PictureCache::instance().setBudget(PictureCache::kDefaultBudget);
    }

    void exifOrientationIsApplied_data() {
        QTest::addColumn<QString>("file");
        for (int o = 2; o <= 8; ++o)
            QTest::newRow(qPrintable(QStringLiteral("orientation %1").arg(o)))
                << QStringLiteral("valid/jpeg/pillow_exif-orientation-%1_hopper.jpg").arg(o);
    }
    void exifOrientationIsApplied() {
        QFETCH(QString, file);
        const auto reference = Picture::load(corpus("valid/jpeg/pillow_exif-orientation-1-reference_hopper.jpg"));
        QString error;
        const auto p = Picture::load(corpus(file), QSize(160, 120), &error);
        QVERIFY2(p, qPrintable(error));
        QCOMPARE(p->pixelSize(), QSize(128, 128));
        // Upright, the picture matches the reference up to JPEG noise (about 0.03 here;
        // a picture left turned or mirrored differs by about 0.4).
        QVERIFY2(rmse(p->fullImage(), reference->fullImage()) < 0.08,
                 qPrintable(QString::number(rmse(p->fullImage(), reference->fullImage()))));
        // The small decode is turned the same way.
        const QImage smallRef =
            reference->fullImage().scaled(p->thumbnail().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(rmse(p->thumbnail(), smallRef) < 0.1);
    }

    void cameraOrientationStoredAsSlongIsApplied() {
        const QString path = corpus("valid/jpeg/gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG");
        QCOMPARE(picture::readJpegHeaderFromFile(path).orientation, 6);
        const auto p = Picture::load(path, QSize(160, 120), nullptr);
        QVERIFY(p);
        QCOMPARE(p->pixelSize(), QSize(428, 640));
        QCOMPARE(p->thumbnail().size(), QSize(80, 120));
        // The stored picture (640 x 428), turned a quarter clockwise.
        QImageReader raw(path);
        raw.setAutoTransform(false);
        const QImage stored = raw.read();
        QCOMPARE(stored.size(), QSize(640, 428));
        QCOMPARE(p->fullImage(), stored.transformed(QTransform().rotate(90)));
    }

    void quarterTurnSwapsWidthAndHeight() {
        const auto p = Picture::load(corpus("valid/jpeg/pillow_exif-orientation-8_2x1-stored.jpg"));
        QVERIFY(p);
        QCOMPARE(p->pixelSize(), QSize(1, 2));
        QCOMPARE(p->fullImage().size(), QSize(1, 2));
    }

    void iconShowsItsLargestEntry_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("16 first, 48 largest") << "valid/ico/nsis_orange-install_9-entries.ico" << QSize(48, 48);
        QTest::newRow("16 then 32") << "valid/ico/nsis_classic-install_4bpp.ico" << QSize(32, 32);
        QTest::newRow("png 128 among bitmaps") << "valid/ico/tortoisehg_hg_9-entries_png128.ico" << QSize(128, 128);
        QTest::newRow("18 entries, png 256") << "valid/ico/gdkpixbuf_18-entries_png256.ico" << QSize(256, 256);
        QTest::newRow("16, 32, 48") << "valid/ico/pillow_python_3-sizes_32bpp.ico" << QSize(48, 48);
        QTest::newRow("odd 33x32 first") << "valid/ico/doublecmd_folder-link_33x32-odd-width.ico" << QSize(33, 32);
    }
    void iconShowsItsLargestEntry() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const auto p = Picture::load(corpus(file), QSize(160, 120), nullptr);
        QVERIFY(p);
        QCOMPARE(p->kind(), Picture::Kind::Icon);
        QCOMPARE(p->pixelSize(), size);
        QCOMPARE(p->fullImage().size(), size);
    }

    void himetricSizeRoundsPixelsAt96Dpi_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("himetric");
        QTest::newRow("640x480") << QSize(640, 480) << QSize(16933, 12700);
        QTest::newRow("4000x3000") << QSize(4000, 3000) << QSize(105833, 79375);
        QTest::newRow("127x64") << QSize(127, 64) << QSize(3360, 1693);
        QTest::newRow("1x1") << QSize(1, 1) << QSize(26, 26);
    }
    void himetricSizeRoundsPixelsAt96Dpi() {
        QFETCH(QSize, pixels);
        QFETCH(QSize, himetric);
        QImage img(pixels, QImage::Format_RGB32);
        img.fill(Qt::white);
        const auto p = Picture::fromImage(img);
        QCOMPARE(p->himetricSize(), himetric);
        QCOMPARE(p->ratio(), double(himetric.height()) / himetric.width());
    }

    void emptyPicturesAreRefused() {
        QVERIFY(!Picture::fromImage(QImage()));
        QString error;
        QVERIFY(!Picture::load(corpus("bad/gif/pillow_zero-width_0x32.gif"), QSize(160, 120), &error));
        QVERIFY(!error.isEmpty());
        error.clear();
        QVERIFY(!Picture::load(corpus("no/such/file.jpg"), QSize(160, 120), &error));
        QVERIFY(!error.isEmpty());
    }

    void thumbnailIsDecodedScaledNotFull() {
        // With Qt allowed only 16 MB per picture a full decode of this 12-megapixel photo
        // (48 MB) is refused: the thumbnail can only come from a scaled decode.
        const QString path = corpus("photos/phone-xiaomi-mia3_circuit-board_IMG_20200827_231612.jpg");
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(16);
        const auto p = Picture::load(path, QSize(160, 120), nullptr);
        QImageReader::setAllocationLimit(limit);
        QVERIFY(p);
        QCOMPARE(p->pixelSize(), QSize(4000, 3000));
        QCOMPARE(p->thumbnail().size(), QSize(160, 120));
        QVERIFY(!p->fullIsReady());
        QCOMPARE(PictureCache::instance().usedBytes(), qint64(0));
        QCOMPARE(p->fullImage().size(), QSize(4000, 3000));
        QVERIFY(p->fullIsReady());
    }

    void smallDecodeServesSmallTargetsAndFullDecodeLargerOnes() {
        QTemporaryDir dir;
        const auto p = Picture::load(writePhoto(dir.path(), "a.jpg", QSize(800, 600)), QSize(160, 120), nullptr);
        QVERIFY(p);
        QCOMPARE(p->imageForSize(QSize(160, 120)).cacheKey(), p->thumbnail().cacheKey());
        QCOMPARE(p->imageForSize(QSize(80, 60)).cacheKey(), p->thumbnail().cacheKey());
        QVERIFY(!p->fullIsReady());
        // Larger than the small decode: the full picture, never the thumbnail enlarged.
        QCOMPARE(p->imageForSize(QSize(400, 300)).size(), QSize(800, 600));
        QVERIFY(p->fullIsReady());
        QCOMPARE(p->imageForSize(QSize(1600, 1200)).size(), QSize(800, 600));
    }

    // Loaded for a 200 % screen, the small decode covers the box's device pixels; drawn at
    // another ratio (the sheet capture draws at one pixel per logical pixel), a picture
    // gives exactly what a load at that ratio keeps, not its own decode scaled.
    void smallDecodeIsMadeForTheScreensRatio_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("natural");
        QTest::newRow("12-megapixel photo")
            << "photos/phone-xiaomi-mia3_circuit-board_IMG_20200827_231612.jpg" << QSize(4000, 3000);
        QTest::newRow("12-megapixel photo turned by its EXIF tag")
            << "photos/phone-xiaomi-mia3_dog_exif-orientation-3_IMG_20200124_231153.JPG" << QSize(4000, 3000);
        QTest::newRow("rotated by its EXIF tag") << "valid/jpeg/pillow_exif-orientation-6_hopper.jpg" << QSize(0, 0);
        QTest::newRow("bitmap") << "valid/bmp/ljt_shira-bird_24bit_192x144.bmp" << QSize(192, 144);
    }
    void smallDecodeIsMadeForTheScreensRatio() {
        QFETCH(QString, file);
        QFETCH(QSize, natural);
        const auto atTwo = Picture::load(corpus(file), QSize(80, 60), 2.0, nullptr);
        const auto atOne = Picture::load(corpus(file), QSize(80, 60), 1.0, nullptr);
        QVERIFY(atTwo && atOne);
        if (!natural.isEmpty()) QCOMPARE(atTwo->pixelSize(), natural);
        const QSize one = atOne->thumbnail().size();
        QCOMPARE(atTwo->thumbnail().size(), one * 2);
        QCOMPARE(atTwo->thumbnailRatio(), 2.0);
        // The screen's decode is the one a load for a box of those pixels at ratio 1 keeps,
        // though the load made the decode at ratio 1 from the same read.
        const auto sameBoxAtOne = Picture::load(corpus(file), QSize(160, 120), 1.0, nullptr);
        QCOMPARE(atTwo->thumbnail().convertToFormat(QImage::Format_RGB32),
                 sameBoxAtOne->thumbnail().convertToFormat(QImage::Format_RGB32));
        // At its own ratio the kept decode serves.
        QCOMPARE(atTwo->imageForDevice(one * 2, 2.0).cacheKey(), atTwo->thumbnail().cacheKey());
        // At ratio 1 the very pixels of the load at ratio 1, made by the load itself: the
        // album draws every thumbnail so and must not decode each one again.
        const qint64 cachedBefore = PictureCache::instance().usedBytes();
        const QImage drawnAtOne = atTwo->imageForDevice(one, 1.0);
        QCOMPARE(PictureCache::instance().usedBytes(), cachedBefore);
        QCOMPARE(drawnAtOne.size(), one);
        QCOMPARE(drawnAtOne.convertToFormat(QImage::Format_RGB32),
                 atOne->thumbnail().convertToFormat(QImage::Format_RGB32));
        // Larger than the box at that ratio: the full picture.
        QCOMPARE(atTwo->imageForDevice(one * 3, 1.0).size(), atTwo->fullDecodeSize());
    }

    void cacheKeepsWithinItsBudget() {
        QTemporaryDir dir;
        QVector<PicturePtr> pictures;
        for (int i = 0; i < 5; ++i)
            pictures << Picture::load(writePhoto(dir.path(), QStringLiteral("p%1.jpg").arg(i), QSize(1000, 1000)),
                                      QSize(160, 120), nullptr);
        const qint64 oneFull = 1000LL * 1000 * 4;
        PictureCache::instance().setBudget(2 * oneFull + oneFull / 2);
        for (const auto& p : pictures) {
            QCOMPARE(p->fullImage().size(), QSize(1000, 1000));
            QVERIFY(PictureCache::instance().usedBytes() <= PictureCache::instance().budget());
        }
        QCOMPARE(PictureCache::instance().entryCount(), 2);
        // The least recently used went first.
        QVERIFY(!pictures[0]->fullIsReady());
        QVERIFY(!pictures[2]->fullIsReady());
        QVERIFY(pictures[3]->fullIsReady());
        QVERIFY(pictures[4]->fullIsReady());
        // Asked again, a dropped picture is decoded again, and still the budget holds.
        QCOMPARE(pictures[0]->imageForSize(QSize(1000, 1000)).size(), QSize(1000, 1000));
        QVERIFY(pictures[0]->fullIsReady());
        QVERIFY(!pictures[3]->fullIsReady());
        QVERIFY(PictureCache::instance().usedBytes() <= PictureCache::instance().budget());
        // A picture larger than the whole budget is handed out but not kept.
        PictureCache::instance().setBudget(oneFull / 2);
        QCOMPARE(PictureCache::instance().usedBytes(), qint64(0));
        QCOMPARE(pictures[1]->fullImage().size(), QSize(1000, 1000));
        QCOMPARE(PictureCache::instance().usedBytes(), qint64(0));
    }

    void prefetchDecodesOnAWorkerIntoTheCache() {
        QTemporaryDir dir;
        auto p = Picture::load(writePhoto(dir.path(), "a.jpg", QSize(1200, 900)), QSize(160, 120), nullptr);
        QVERIFY(!p->fullIsReady());
        p->prefetchFull();
        QTRY_VERIFY(p->fullIsReady());
        QCOMPARE(p->imageForSize(QSize(600, 450)).size(), QSize(1200, 900));
        // A picture that goes away takes its decodes out of the cache.
        p.reset();
        QCOMPARE(PictureCache::instance().entryCount(), 0);
        QCOMPARE(PictureCache::instance().usedBytes(), qint64(0));
    }

    void pictureDroppedWhilePrefetchingLeavesNothingBehind() {
        QTemporaryDir dir;
        auto p = Picture::load(writePhoto(dir.path(), "a.jpg", QSize(2000, 1500)), QSize(160, 120), nullptr);
        p->prefetchFull();
        p.reset();
        PictureCache::instance().waitForPrefetches();
        QCOMPARE(PictureCache::instance().entryCount(), 0);
    }

    void vanishedFileFallsBackToTheSmallDecode() {
        QTemporaryDir dir;
        const QString path = writePhoto(dir.path(), "gone.jpg", QSize(800, 600));
        const auto p = Picture::load(path, QSize(160, 120), nullptr);
        QVERIFY(p);
        QVERIFY(QFile::remove(path));
        // The file is gone: the full view shows what was read at loading time.
        QCOMPARE(p->fullImage().cacheKey(), p->thumbnail().cacheKey());
        QCOMPARE(p->imageForSize(QSize(800, 600)).size(), QSize(160, 120));
        p->prefetchFull();
        PictureCache::instance().waitForPrefetches();
        QVERIFY(!p->fullIsReady());
        QCOMPARE(p->pixelSize(), QSize(800, 600));
    }

    void fileReplacedByAnotherPictureIsNotShownInItsPlace() {
        QTemporaryDir dir;
        const QString path = writePhoto(dir.path(), "a.jpg", QSize(800, 600));
        const auto p = Picture::load(path, QSize(160, 120), nullptr);
        QVERIFY(QFile::remove(path));
        writePhoto(dir.path(), "a.jpg", QSize(600, 600), Qt::red);
        QCOMPARE(p->fullImage().cacheKey(), p->thumbnail().cacheKey());
    }

    void loadsOnManyThreadsAtOnce() {
        QStringList files;
        for (const char* f :
             {"photos/phone-xiaomi-mia3_dog_exif-orientation-3_IMG_20200124_231153.JPG",
              "photos/kde_Kite_olympus-em1_2560x1600.jpg", "valid/jpeg/gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG",
              "valid/ico/gdkpixbuf_18-entries_png256.ico", "valid/gif/pillow_chi_animated-31-frames.gif",
              "valid/bmp/imagers_Core_8_Bit.bmp", "valid/wmf/libwmf_ant.wmf", "valid/wmf/libwmf_text.wmf"})
            files << corpus(QString::fromLatin1(f));
        QVector<QSize> expected;
        for (const QString& f : files) expected << Picture::load(f, QSize(160, 120), nullptr)->thumbnail().size();
        QStringList many;
        for (int i = 0; i < 6; ++i) many << files;
        const QList<PicturePtr> loaded = QtConcurrent::blockingMapped(
            many, [](const QString& f) { return Picture::load(f, QSize(160, 120), nullptr); });
        QCOMPARE(loaded.size(), many.size());
        for (int i = 0; i < loaded.size(); ++i) {
            QVERIFY2(loaded[i], qPrintable(many[i]));
            QCOMPARE(loaded[i]->thumbnail().size(), expected[i % files.size()]);
        }
    }
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
