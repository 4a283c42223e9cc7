// Thumbnails kept compact once they leave the thumbnail store's budget: the screen draws
// them from the compact form, while the exact pixels (what the album and printing get) come
// back decoded from the file as they were at load.
#include <QtTest>

#include <QPainter>

#include "support/ImageDifference.h"
#include "common/Picture.h"
#include "common/picture/PictureCache.h"
#include "common/picture/ThumbnailStore.h"

using namespace av;
using av::picture::PictureCache;
using av::picture::ThumbnailStore;

using av::test::rmse;

namespace {

constexpr qint64 kThumbBytes = 160 * 120 * 4;

// A 640 x 480 JPEG with detail, a little different for each `seed`.
QString writePhoto(const QString& dir, int seed) {
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 640, 480);
    g.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 200, 220));
    g.setColorAt(1, Qt::yellow);
    p.fillRect(img.rect(), g);
    p.setPen(QPen(Qt::black, 3));
    for (int x = seed; x < 640; x += 29) p.drawLine(x, 0, 640 - x, 480);
    p.end();
    const QString path = QStringLiteral("%1/photo%2.jpg").arg(dir).arg(seed);
    img.save(path, "JPEG", 90);
    return path;
}

}  // namespace

class TestThumbnailStore : public QObject {
    Q_OBJECT
private slots:
    void init() {
        PictureCache::instance().waitForPrefetches();
        PictureCache::instance().clear();
    }
    void cleanup() { ThumbnailStore::instance().setBudget(ThumbnailStore::kDefaultBudget); }

    void compactThumbnailsShowCloseAndGiveBackTheExactPixels() {
        QTemporaryDir dir;
        std::vector<PicturePtr> pictures;
        QList<QImage> exact;
        for (int i = 0; i < 5; ++i) {
            pictures.push_back(Picture::load(writePhoto(dir.path(), i), QSize(160, 120), nullptr));
            QVERIFY(pictures.back());
            exact << pictures.back()->thumbnail().copy();
            QCOMPARE(exact.last().size(), QSize(160, 120));
        }
        // Room for two: the three drawn longest ago are kept compact.
        ThumbnailStore& store = ThumbnailStore::instance();
        store.setBudget(2 * kThumbBytes);
        QCOMPARE(store.heldBytes(), 2 * kThumbBytes);
        QVERIFY(store.compactBytes() > 0);
        QVERIFY2(store.compactBytes() < 3 * kThumbBytes / 4, qPrintable(QString::number(store.compactBytes())));

        // The screen draws the oldest from its compact form: close to, not the same as, the
        // decode (thin black lines are JPEG's hardest case: about 0.045 here, against 0.2
        // for the next photo).
        const QImage shown = pictures[0]->imageForSize(QSize(160, 120));
        QCOMPARE(shown.size(), QSize(160, 120));
        QVERIFY(shown != exact[0]);
        QVERIFY2(rmse(shown, exact[0]) < 0.06, qPrintable(QString::number(rmse(shown, exact[0]))));
        QVERIFY2(rmse(shown, exact[1]) > 0.12, qPrintable(QString::number(rmse(shown, exact[1]))));
        QVERIFY(store.heldBytes() <= 2 * kThumbBytes);

        // Exact pixels for the album and the saves: decoded from the file again, all alike.
        {
            const ExactPixels scope;
            for (int i = 0; i < 5; ++i) QCOMPARE(pictures[i]->imageForSize(QSize(160, 120)), exact[i]);
        }
        for (int i = 0; i < 5; ++i) QCOMPARE(pictures[i]->thumbnail(), exact[i]);

        // A file gone since: the compact form stands in.
        PictureCache::instance().clear();
        store.setBudget(0);
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("photo1.jpg"))));
        const QImage standIn = pictures[1]->thumbnail();
        QCOMPARE(standIn.size(), QSize(160, 120));
        QVERIFY(rmse(standIn, exact[1]) < 0.06);

        // Pictures that go away take their pixels and compact forms with them.
        pictures.clear();
        QCOMPARE(store.heldBytes(), qint64(0));
        QCOMPARE(store.compactBytes(), qint64(0));
    }

    void transparentThumbnailsStayExactWhenCompact() {
        ThumbnailStore& store = ThumbnailStore::instance();
        QImage see(40, 30, QImage::Format_ARGB32);
        see.fill(Qt::transparent);
        QPainter(&see).fillRect(5, 5, 20, 10, QColor(10, 200, 30, 128));
        QImage solid(40, 30, QImage::Format_RGB32);
        solid.fill(Qt::blue);
        constexpr quint64 kSee = 0xF0000001, kSolid = 0xF0000002;
        store.keep(kSee, see);
        store.keep(kSolid, solid);
        store.setBudget(solid.sizeInBytes());
        QVERIFY(store.compactBytes() > 0);
        QCOMPARE(store.forScreen(kSee).convertToFormat(QImage::Format_ARGB32), see);
        QCOMPARE(store.exact(kSee).convertToFormat(QImage::Format_ARGB32), see);
        store.remove(kSee);
        store.remove(kSolid);
        QVERIFY(store.forScreen(kSee).isNull());
        QCOMPARE(store.heldBytes(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestThumbnailStore)
#include "test_thumbnail_store.moc"
