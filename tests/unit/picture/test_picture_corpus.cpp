// Every file of the third-party corpus: the valid ones load upright with the right
// proportions; the bad and questionable ones load (partial pictures are fine) or are
// refused with a reason. None may crash, hang or take memory without bound.
#include <QtTest>

#include <QDirIterator>
#include <QElapsedTimer>

#include <sys/resource.h>

#include "common/Picture.h"
#include "common/picture/PictureCache.h"

using namespace av;

namespace {

const QString kCorpus = QStringLiteral(AV_CORPUS_DIR);
const QSize kBox(160, 120);
// No file of the corpus needs more than a fraction of this; a decoder that runs away
// (a header bomb decoded in full, a hang) does.
constexpr qint64 kMillisecondsPerFile = 10000;

void addFilesUnder(const QString& folder) {
    QDirIterator it(kCorpus + QLatin1Char('/') + folder, QDir::Files, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext()) files << it.next();
    files.sort();
    for (const QString& f : files) QTest::newRow(qPrintable(f.mid(kCorpus.size() + 1))) << f;
}

bool hasInk(const QImage& img) {
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) > 0) return true;
    }
    return false;
}

// The small decode has the picture's shape, up to the rounding of its sides.
bool sameShape(QSize small, QSize natural) {
    const qint64 cross = qint64(small.width()) * natural.height() - qint64(small.height()) * natural.width();
    return std::abs(cross) <= (natural.width() + natural.height()) / 2 + 1;
}

long peakMegabytes() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024;
}

}  // namespace

class TestPictureCorpus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QDir(kCorpus).exists(QStringLiteral("valid")), qPrintable("no corpus at " + kCorpus));
    }

    void validFilesLoadWithTheirShape_data() {
        QTest::addColumn<QString>("path");
        addFilesUnder(QStringLiteral("valid"));
    }
    void validFilesLoadWithTheirShape() {
        QFETCH(QString, path);
        QElapsedTimer t;
        t.start();
        QString error;
        const auto p = Picture::load(path, kBox, &error);
        QVERIFY2(p, qPrintable(error));
        QVERIFY(!p->pixelSize().isEmpty());
        const QImage small = p->thumbnail();
        QVERIFY(!small.isNull());
        QVERIFY(small.width() <= kBox.width() && small.height() <= kBox.height());
        QVERIFY2(sameShape(small.size(), p->pixelSize()), qPrintable(QStringLiteral("%1x%2 for %3x%4")
                                                                         .arg(small.width())
                                                                         .arg(small.height())
                                                                         .arg(p->pixelSize().width())
                                                                         .arg(p->pixelSize().height())));
        QVERIFY(hasInk(small));
        const QImage full = p->fullImage();
        QCOMPARE(full.size(), p->pixelSize());
        QVERIFY(hasInk(full));
        QVERIFY2(t.elapsed() < kMillisecondsPerFile, qPrintable(QString::number(t.elapsed())));
    }

    void badAndQuestionableFilesLoadOrAreRefused_data() {
        QTest::addColumn<QString>("path");
        addFilesUnder(QStringLiteral("bad"));
        addFilesUnder(QStringLiteral("questionable"));
    }
    void badAndQuestionableFilesLoadOrAreRefused() {
        QFETCH(QString, path);
        QElapsedTimer t;
        t.start();
        QString error;
        const auto p = Picture::load(path, kBox, &error);
        if (p) {
            QVERIFY(!p->pixelSize().isEmpty());
            QVERIFY(!p->thumbnail().isNull());
            QVERIFY(!p->fullImage().isNull());
            QVERIFY(!p->imageForSize(QSize(640, 480)).isNull());
        } else {
            QVERIFY(!error.isEmpty());
        }
        auto& cache = picture::PictureCache::instance();
        QVERIFY(cache.usedBytes() <= cache.budget());
        QVERIFY2(t.elapsed() < kMillisecondsPerFile, qPrintable(QString::number(t.elapsed())));
    }

    void headerBombsAreRefused_data() {
        QTest::addColumn<QString>("path");
        for (const char* f :
             {"bad/jpeg/gdkpixbuf_issue205_64250x64250-header-bomb.jpg", "bad/bmp/bmpsuite-b_reallybig.bmp",
              "bad/gif/gifsuite_max-size_65535x65535-no-image.gif", "bad/bmp/gdkpixbuf_line-overflow_1073741825x1.bmp",
              // real, but its decoder would need 4 GB: refused, not swallowed
              "questionable/jpeg/gdkpixbuf_large_22500x33300_progressive.jpg"})
            QTest::newRow(f) << kCorpus + QLatin1Char('/') + QLatin1String(f);
    }
    void headerBombsAreRefused() {
        QFETCH(QString, path);
        QString error;
        QVERIFY(!Picture::load(path, kBox, &error));
        QVERIFY(!error.isEmpty());
    }

    // Runs last: after every file above, the process never held more than a few hundred
    // megabytes (the 749-megapixel JPEG alone would take 4 GB if decoded unbounded).
    void memoryStayedBounded() { QVERIFY2(peakMegabytes() < 600, qPrintable(QString::number(peakMegabytes()))); }
};

QTEST_MAIN(TestPictureCorpus)
#include "test_picture_corpus.moc"
