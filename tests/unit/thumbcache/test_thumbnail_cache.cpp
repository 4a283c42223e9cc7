// The desktop's thumbnail cache as the sheet's pictures use it: which entries are taken,
// which are decoded again and replaced, what is written (names, texts, modes), fail
// entries, a cache the user cannot write, what is not a regular file in the cache, and the
// exact pictures that take the stand-ins' place.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Picture.h"
#include "common/picture/ExactThumbnails.h"
#include "common/picture/ThumbnailSource.h"
#include "support/AsOtherUser.h"
#include "thumbcache/DesktopThumbnails.h"
#include "thumbcache/ThumbnailCache.h"

using namespace av;
using namespace av::thumbcache;

namespace {

// The sheet's box for these tests: a 640 x 480 photo is decoded to 160 x 120 for it.
const QSize kBox(160, 120);
const QRgb kMagenta = qRgb(255, 0, 255);

// A photo with no magenta in it: a gradient of greens and blues with a dark band.
QImage photoPixels() {
    QImage img(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(20, 60 + x * 150 / 640, 80 + y * 150 / 480));
    QPainter(&img).fillRect(QRect(200, 0, 60, 480), QColor(10, 40, 30));
    return img;
}

void setModified(const QString& path, qint64 secs) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime::fromSecsSinceEpoch(secs), QFileDevice::FileModificationTime));
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Far from magenta: the picture came from the photo, not from a planted entry.
bool isMagenta(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) > 200; }

// The kind of what is at `path` itself (a link is not followed): 'f' file, 'd' folder,
// 'p' FIFO, 'l' link, '-' nothing.
char kindAt(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return '-';
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISLNK(st.st_mode)) return 'l';
    return '?';
}

// The small picture a load without the cache makes.
QImage decodedWithoutCache(const QString& photo, QSize box, double ratio = 1.0) {
    const auto source = picture::thumbnailSource();
    picture::setThumbnailSource(nullptr);
    QString error;
    const PicturePtr plain = Picture::load(photo, box, ratio, &error);
    picture::setThumbnailSource(source);
    return plain ? plain->thumbnail() : QImage();
}

int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A folder with one photo, a cache folder beside it and the cache installed for loads.
struct Fixture {
    QTemporaryDir dir;
    QString photo;
    QString root;
    std::shared_ptr<ThumbnailCache> cache;

    explicit Fixture(const QString& name = QStringLiteral("photo.jpg")) {
        QDir(dir.path()).mkdir(QStringLiteral("pics"));
        photo = dir.filePath(QStringLiteral("pics/") + name);
        photoPixels().save(photo, "JPEG", 90);
        setModified(photo, 1700000000);
        root = dir.filePath(QStringLiteral("cache/thumbnails"));
        cache = std::make_shared<ThumbnailCache>(root);
        picture::setThumbnailSource(cache);
    }
    ~Fixture() { picture::setThumbnailSource(nullptr); }

    QString large() const { return entryPath(root, ThumbSize::Large, stampOf(photo).uri); }
    PicturePtr load(QString* error = nullptr) {
        QString ignored;
        return Picture::load(photo, kBox, 1.0, error ? error : &ignored);
    }
    // Plants an entry of one colour for the photo.
    void plant(const QString& path, QSize size, const FileStamp& stamp) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(kMagenta);
        QString error;
        QVERIFY2(writeThumbnail(path, img, stamp, QSize(640, 480), &error), qPrintable(error));
    }
};

}  // namespace

class TestThumbnailCache : public QObject {
    Q_OBJECT
private slots:
    // Names as the standard gives them: the MD5 of the URI, and file URIs percent-encoded.
    void namesEntriesByTheFileUri() {
        QCOMPARE(entryName(QStringLiteral("file:///home/jens/photos/me.png")),
                 QStringLiteral("c6ee772d9e49320e97ec29a7eb5b1697.png"));
        QCOMPARE(entryPath(QStringLiteral("/c/thumbnails"), ThumbSize::XLarge,
                           QStringLiteral("file:///home/jens/photos/me.png")),
                 QStringLiteral("/c/thumbnails/x-large/c6ee772d9e49320e97ec29a7eb5b1697.png"));
        QCOMPARE(failPath(QStringLiteral("/c/thumbnails"), QStringLiteral("file:///home/jens/photos/me.png")),
                 QStringLiteral("/c/thumbnails/fail/album-viewer-1.0/c6ee772d9e49320e97ec29a7eb5b1697.png"));
        Fixture f(QStringLiteral("写真 1.jpg"));
        QCOMPARE(stampOf(f.photo).uri, QStringLiteral("file://") + f.dir.path() + "/pics/%E5%86%99%E7%9C%9F%201.jpg");
        QCOMPARE(stampOf(f.photo).mtime, qint64(1700000000));
        QVERIFY(!stampOf(f.dir.filePath("missing.jpg")).valid());
    }

    // A fresh entry large enough is shown scaled to the box: the photo is not decoded (the
    // planted entry's colour proves it), and nothing is written.
    void aFreshEntryIsUsedAndKept() {
        Fixture f;
        f.plant(f.large(), QSize(256, 192), stampOf(f.photo));
        const PicturePtr pic = f.load();
        QVERIFY(pic);
        QCOMPARE(pic->thumbnail().size(), kBox);
        QCOMPARE(pic->thumbnail().pixel(80, 60), kMagenta);
        QVERIFY(pic->thumbnailIsStandIn());
        QCOMPARE(pic->pixelSize(), QSize(640, 480));
        f.cache->waitForWrites();
        QCOMPARE(f.cache->hits(), 1);
        QCOMPARE(f.cache->written(), 0);
        QCOMPARE(QImage(f.large()).pixel(10, 10), kMagenta);
    }

    // Entries that do not belong to the file as it is now, or cannot serve the box, are not
    // shown: the photo is decoded and the entry replaced by a good one.
    void entriesThatCannotServeAreReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("file touched since") << "touched";
        QTest::newRow("another file's URI") << "uri";
        QTest::newRow("another length") << "size";
        QTest::newRow("broken PNG") << "broken";
        QTest::newRow("smaller than the box") << "small";
        QTest::newRow("not the photo's shape") << "shape";
    }
    void entriesThatCannotServeAreReplaced() {
        QFETCH(QString, kind);
        Fixture f;
        FileStamp stamp = stampOf(f.photo);
        QSize size(256, 192);
        if (kind == "uri") stamp.uri += QStringLiteral("x");
        if (kind == "size") stamp.size += 1;
        if (kind == "small") size = QSize(100, 75);
        if (kind == "shape") size = QSize(256, 100);
        f.plant(f.large(), size, stamp);
        if (kind == "broken") writeBytes(f.large(), bytesOf(f.large()).left(300));
        if (kind == "touched") setModified(f.photo, 1700000100);

        const PicturePtr pic = f.load();
        QVERIFY(pic);
        QCOMPARE(pic->thumbnail().size(), kBox);
        QVERIFY(!isMagenta(pic->thumbnail().pixel(80, 60)));
        f.cache->waitForWrites();
        QCOMPARE(f.cache->hits(), 0);
        QCOMPARE(f.cache->written(), 1);
        const QImage entry = readThumbnail(f.large(), stampOf(f.photo), QSize(640, 480));
        QCOMPARE(entry.size(), QSize(256, 192));
        QVERIFY(!isMagenta(entry.pixel(128, 96)));
        QCOMPARE(entry.text("Thumb::MTime"),
                 kind == "touched" ? QStringLiteral("1700000100") : QStringLiteral("1700000000"));
        // A second load takes the new entry.
        QVERIFY(f.load());
        QCOMPARE(f.cache->hits(), 1);
    }

    // What a first load writes: a 256-pixel PNG in large/, with the file's URI, time and
    // length, the user's alone (0600) in folders of the user's alone (0700), no temporary
    // left beside it.
    void aFirstLoadWritesAnEntryByTheStandard() {
        Fixture f;
        const PicturePtr pic = f.load();
        QVERIFY(pic);
        f.cache->waitForWrites();
        const QString expected =
            f.root + "/large/" +
            QCryptographicHash::hash(("file://" + f.photo).toUtf8(), QCryptographicHash::Md5).toHex() + ".png";
        QCOMPARE(QDir(f.root + "/large").entryList(QDir::Files | QDir::Hidden),
                 QStringList({QFileInfo(expected).fileName()}));
        const QImage entry(expected);
        QCOMPARE(entry.size(), QSize(256, 192));
        QCOMPARE(entry.text("Thumb::URI"), "file://" + f.photo);
        QCOMPARE(entry.text("Thumb::MTime"), QStringLiteral("1700000000"));
        QCOMPARE(entry.text("Thumb::Size"), QString::number(QFileInfo(f.photo).size()));
        QCOMPARE(entry.text("Thumb::Image::Width"), QStringLiteral("640"));
        QCOMPARE(entry.text("Thumb::Image::Height"), QStringLiteral("480"));
        QCOMPARE(modeOf(expected), 0600);
        QCOMPARE(modeOf(f.root + "/large"), 0700);
        QCOMPARE(modeOf(f.root), 0700);
        QCOMPARE(modeOf(f.dir.filePath("cache")), 0700);
    }

    // A wide picture needs more pixels across than a 256-pixel thumbnail has: the 512-pixel
    // size serves it. A picture that fits the box is read from its file as it always was.
    void theSizeKeptServesTheBox_data() {
        QTest::addColumn<QSize>("photo");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QSize>("written");
        QTest::newRow("4:3 in 160x120") << QSize(640, 480) << QSize(160, 120) << "large" << QSize(256, 192);
        QTest::newRow("panorama in 640x120") << QSize(2000, 500) << QSize(640, 120) << "x-large" << QSize(512, 128);
        QTest::newRow("4:3 at 200 % (320x240)") << QSize(1280, 960) << QSize(320, 240) << "x-large" << QSize(512, 384);
        QTest::newRow("smaller than the box") << QSize(120, 90) << QSize(160, 120) << "" << QSize();
        QTest::newRow("box beyond 512") << QSize(2000, 1500) << QSize(800, 600) << "" << QSize();
    }
    void theSizeKeptServesTheBox() {
        QFETCH(QSize, photo);
        QFETCH(QSize, box);
        QFETCH(QString, folder);
        QFETCH(QSize, written);
        Fixture f;
        QVERIFY(photoPixels().scaled(photo).save(f.photo, "JPEG", 90));
        QString error;
        const PicturePtr pic = Picture::load(f.photo, box, 1.0, &error);
        QVERIFY2(pic, qPrintable(error));
        f.cache->waitForWrites();
        // Made from the same read as the entry, the sheet's picture is the exact one.
        QVERIFY(!pic->thumbnailIsStandIn());
        QCOMPARE(pic->thumbnail(), decodedWithoutCache(f.photo, box));
        for (const QString& sub : {QStringLiteral("large"), QStringLiteral("x-large")}) {
            const QStringList files = QDir(f.root + "/" + sub).entryList(QDir::Files);
            QCOMPARE(files.size(), sub == folder ? 1 : 0);
            if (sub == folder) QCOMPARE(QImage(f.root + "/" + sub + "/" + files[0]).size(), written);
        }
    }

    // Saved outputs draw what the file decodes to at the box, whatever entry stood in on
    // the screen.
    void outputsDrawTheFilesPixels() {
        QImage decoded;
        {
            Fixture plain;
            picture::setThumbnailSource(nullptr);
            decoded = plain.load()->thumbnail();
        }
        Fixture f;
        f.plant(f.large(), QSize(256, 192), stampOf(f.photo));
        const PicturePtr pic = f.load();
        QCOMPARE(pic->imageForDevice(kBox, 1.0).pixel(80, 60), kMagenta);
        const ExactPixels exact;
        QCOMPARE(pic->imageForDevice(kBox, 1.0), decoded);
        pic->prefetchForDevice(kBox, 1.0);
        QCOMPARE(pic->imageForDevice(kBox, 1.0), decoded);
    }

    // A file that is not a picture gets a fail entry, and is refused from it while it is
    // unchanged, even once its bytes would read (same length and time: the cache cannot
    // know). A new time reads it again. A missing file gets no entry, and a thumbnail of a
    // file that is gone is never shown.
    void filesThatFailAreNotReadAgainWhileUnchanged() {
        Fixture f;
        const QByteArray good = bytesOf(f.photo);
        QByteArray bad = good;
        bad.replace(0, 4, QByteArray(4, '\0'));
        writeBytes(f.photo, bad);
        setModified(f.photo, 1700000000);
        QString error;
        QVERIFY(!f.load(&error));
        QCOMPARE(error, QStringLiteral("画像として読み込めません。"));
        f.cache->waitForWrites();
        const QString fail = failPath(f.root, stampOf(f.photo).uri);
        const QImage mark(fail);
        QVERIFY(!mark.isNull());
        QCOMPARE(mark.text("Thumb::URI"), "file://" + f.photo);
        QCOMPARE(mark.text("Thumb::MTime"), QStringLiteral("1700000000"));
        QCOMPARE(modeOf(fail), 0600);

        writeBytes(f.photo, good);
        setModified(f.photo, 1700000000);
        error.clear();
        QVERIFY(!f.load(&error));
        QCOMPARE(error, QStringLiteral("画像として読み込めません。"));

        setModified(f.photo, 1700000200);
        QVERIFY(f.load());

        f.cache->waitForWrites();
        const QString large = f.large();
        QVERIFY(QFile::exists(large));
        QVERIFY(QFile::remove(f.photo));
        error.clear();
        QVERIFY(!f.load(&error));
        QCOMPARE(error, QStringLiteral("ファイルを開けません。"));
        f.cache->waitForWrites();
        QCOMPARE(QImage(fail).text("Thumb::MTime"), QStringLiteral("1700000000"));
    }

    // What is found under an entry's name or a fail entry's name and is not a regular file
    // is neither opened (a FIFO would block the decoding thread for ever) nor followed (a
    // link to a file elsewhere is neither read nor written through): the photo is read from
    // its file and a new regular file takes the name. A folder there stays and changes
    // nothing. The load must end within the bounded wait.
    void whatIsNotARegularFileIsIgnoredAndReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("failEntry");
        for (const bool fail : {false, true}) {
            const char* place = fail ? "fail entry" : "entry";
            for (const char* kind : {"FIFO", "link to a FIFO", "link to a file outside", "folder"})
                QTest::newRow(qPrintable(QStringLiteral("%1 as %2").arg(kind, place))) << kind << fail;
        }
    }
    void whatIsNotARegularFileIsIgnoredAndReplaced() {
        QFETCH(QString, kind);
        QFETCH(bool, failEntry);
        Fixture f;
        if (failEntry) {  // a file that is not a picture: its fail entry is read and written
            QByteArray bad = bytesOf(f.photo);
            bad.replace(0, 4, QByteArray(4, '\0'));
            writeBytes(f.photo, bad);
            setModified(f.photo, 1700000000);
        }
        const FileStamp stamp = stampOf(f.photo);
        const QString name = failEntry ? failPath(f.root, stamp.uri) : f.large();
        QVERIFY(QDir().mkpath(QFileInfo(name).absolutePath()));
        QVERIFY(QDir().mkpath(f.dir.filePath("outside")));
        const QString fifo = f.dir.filePath("outside/fifo"), outside = f.dir.filePath("outside/entry.png");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Outside the cache, what a followed link would take: a fresh entry of another colour,
        // or a fail entry with another reason.
        if (failEntry)
            QVERIFY(writeFailure(outside, stamp, QStringLiteral("planted")));
        else
            f.plant(outside, QSize(256, 192), stamp);
        const QByteArray outsideBytes = bytesOf(outside);
        QVERIFY(!outsideBytes.isEmpty());
        const QByteArray at = QFile::encodeName(name);
        if (kind == "FIFO") QCOMPARE(::mkfifo(at.constData(), 0600), 0);
        if (kind == "link to a FIFO") QCOMPARE(::symlink(QFile::encodeName(fifo).constData(), at.constData()), 0);
        if (kind == "link to a file outside")
            QCOMPARE(::symlink(QFile::encodeName(outside).constData(), at.constData()), 0);
        if (kind == "folder") QVERIFY(QDir().mkdir(name));

        struct Result {
            bool loaded = false;
            QString error;
            QRgb centre = 0;
        };
        // On a thread of its own that is left behind if it hangs, so that the test ends.
        auto result = std::make_shared<std::promise<Result>>();
        std::future<Result> done = result->get_future();
        std::thread([cache = f.cache, photo = f.photo, result] {
            Result r;
            const PicturePtr pic = Picture::load(photo, kBox, 1.0, &r.error);
            r.loaded = bool(pic);
            if (pic) r.centre = pic->thumbnail().pixel(80, 60);
            cache->waitForWrites();
            result->set_value(r);
        }).detach();
        if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready)
            QFAIL("the load hung on what it found in the cache");
        const Result r = done.get();
        if (failEntry) {
            QVERIFY(!r.loaded);
            QCOMPARE(r.error, QStringLiteral("画像として読み込めません。"));
        } else {
            QVERIFY2(r.loaded, qPrintable(r.error));
            QVERIFY(!isMagenta(r.centre));
        }
        // Outside the cache nothing changed; the name holds a regular file of this program's
        // now, or, a folder, stays one.
        QCOMPARE(kindAt(fifo), 'p');
        QCOMPARE(kindAt(outside), 'f');
        QCOMPARE(bytesOf(outside), outsideBytes);
        if (kind == "folder") {
            QCOMPARE(kindAt(name), 'd');
            return;
        }
        QCOMPARE(kindAt(name), 'f');
        QCOMPARE(modeOf(name), 0600);
        if (failEntry) {
            QCOMPARE(readFailure(name, stamp), QStringLiteral("画像として読み込めません。"));
        } else {
            const QImage entry = readThumbnail(name, stamp, QSize(640, 480));
            QCOMPARE(entry.size(), QSize(256, 192));
            QVERIFY(!isMagenta(entry.pixel(128, 96)));
        }
        // No temporary left beside it.
        QCOMPARE(QDir(QFileInfo(name).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({QFileInfo(name).fileName()}));
    }

    // A stand-in shown on the screen is replaced by the exact picture in the background: the
    // same pixels a load without the cache gives (on a scaled screen the album's picture at
    // ratio 1 as well), and whoever asked is told. While the sheet is being filled (a hold)
    // nothing starts.
    void standInsGiveWayToTheExactPictures_data() {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void standInsGiveWayToTheExactPictures() {
        QFETCH(double, ratio);
        Fixture f;
        f.plant(f.large(), QSize(256, 192), stampOf(f.photo));
        f.plant(entryPath(f.root, ThumbSize::XLarge, stampOf(f.photo).uri), QSize(512, 384), stampOf(f.photo));
        QString error;
        const PicturePtr pic = Picture::load(f.photo, kBox, ratio, &error);
        QVERIFY2(pic, qPrintable(error));
        QVERIFY(pic->thumbnailIsStandIn());
        QCOMPARE(pic->thumbnail().pixel(10, 10), kMagenta);

        picture::ExactThumbnails& exact = picture::ExactThumbnails::instance();
        QObject asker;
        int told = 0;
        {
            const picture::ExactThumbnails::Hold filling;
            exact.request(pic, &asker, [&told] { ++told; });
            exact.request(pic, &asker, [&told] { ++told; });  // asked twice, decoded once
            QCOMPARE(exact.pending(), 1);
            QCoreApplication::processEvents();
            QVERIFY(pic->thumbnailIsStandIn());
        }
        QTRY_VERIFY(!pic->thumbnailIsStandIn());
        QCOMPARE(exact.pending(), 0);
        QCOMPARE(told, 2);
        QCOMPARE(pic->thumbnail(), decodedWithoutCache(f.photo, kBox, ratio));
        if (ratio != 1.0) {
            QCOMPARE(pic->thumbnailAtRatioOne(), decodedWithoutCache(f.photo, kBox, 1.0));
        }
        const QImage shown = pic->imageForDevice(pic->thumbnailSize(), ratio);
        const ExactPixels outputs;
        QCOMPARE(pic->imageForDevice(pic->thumbnailSize(), ratio), shown);
    }

    // A file gone before its exact picture could be decoded: the stand-in stays on the screen,
    // and the outputs draw it too, so that they still match the screen.
    void aStandInWhoseFileWentStaysWhatIsSaved() {
        Fixture f;
        f.plant(f.large(), QSize(256, 192), stampOf(f.photo));
        const PicturePtr pic = f.load();
        QVERIFY(pic && pic->thumbnailIsStandIn());
        QVERIFY(QFile::remove(f.photo));
        picture::ExactThumbnails::instance().request(pic, nullptr, {});
        QTRY_VERIFY(!pic->thumbnailIsStandIn());
        const QImage shown = pic->imageForDevice(kBox, 1.0);
        QCOMPARE(shown.pixel(80, 60), kMagenta);
        const ExactPixels outputs;
        QCOMPARE(pic->imageForDevice(kBox, 1.0), shown);
    }

    // A cache folder the user cannot write: the picture is the same as with a cache that
    // works, and nothing is written. Run as a user without rights (root writes anywhere).
    void anUnwritableCacheChangesNothing() {
        Fixture f;
        picture::setThumbnailSource(nullptr);
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(f.dir.path(), open));
        QVERIFY(QFile::setPermissions(f.dir.filePath("pics"), open));
        QVERIFY(QDir(f.dir.path()).mkdir("locked"));
        QVERIFY(QFile::setPermissions(f.dir.filePath("locked"), open));
        const QString photo = f.photo, locked = f.dir.filePath("locked/thumbnails");
        const auto same = test::asUserWithoutRights([photo, locked] {
            QTemporaryDir writable;
            QString error;
            auto good = std::make_shared<ThumbnailCache>(writable.filePath("thumbnails"));
            picture::setThumbnailSource(good);
            const PicturePtr a = Picture::load(photo, kBox, 1.0, &error);
            good->waitForWrites();
            auto bad = std::make_shared<ThumbnailCache>(locked);
            picture::setThumbnailSource(bad);
            const PicturePtr b = Picture::load(photo, kBox, 1.0, &error);
            bad->waitForWrites();
            picture::setThumbnailSource(nullptr);
            return a && b && good->written() == 1 && bad->written() == 0 && a->thumbnail() == b->thumbnail();
        });
        QVERIFY(same.has_value());
        QVERIFY(*same);
        QVERIFY(QDir(f.dir.filePath("locked")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestThumbnailCache)
#include "test_thumbnail_cache.moc"
