// The desktop's thumbnail cache seen from the windows: cached thumbnails stand in while the
// sheet is filled, and once it is complete the screen, the album and the printout all show
// the pixels the files decode to; a cache that cannot be written changes nothing the user
// sees; the item in "拡張" switches it.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "../list/ListFixtures.h"
#include "../output/SheetFixture.h"
#include "common/picture/ThumbnailSource.h"
#include "output/CaptureSheet.h"
#include "output/Form5.h"
#include "thumbcache/CacheSwitch.h"
#include "thumbcache/DesktopThumbnails.h"
#include "thumbcache/ThumbnailCache.h"

using namespace av;
using namespace av::test;

namespace {

const QStringList kPhotos{QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")};
const QRgb kMagenta = qRgb(255, 0, 255);

// The part of the list window a save takes (window mode): canvas pixel (x, y) shows the
// client area's point (x, y + 70 twips), at 15 twips a pixel.
QImage shownInSave(const QImage& window, QSize canvas) {
    return window.copy(QRect(QPoint(0, qRound(70 / 15.0)), canvas));
}

// Three photos far larger than the sheet's box, each unlike the others.
void makePhotos(PictureFolder& pics) {
    const QSize sizes[] = {{640, 480}, {480, 640}, {800, 400}};
    for (int i = 0; i < 3; ++i)
        QVERIFY(patternImage(sizes[i].width(), sizes[i].height(), i + 1).save(pics.file(kPhotos[i])));
}

// Entries of one colour for every photo, fresh and large enough for any box up to 256.
void plantMagentaEntries(const QString& root, PictureFolder& pics) {
    for (const QString& name : kPhotos) {
        const QImage photo(pics.file(name));
        const QSize size = photo.size().scaled(256, 256, Qt::KeepAspectRatio);
        QImage entry(size, QImage::Format_RGB32);
        entry.fill(kMagenta);
        const thumbcache::FileStamp stamp = thumbcache::stampOf(pics.file(name));
        QVERIFY(thumbcache::writeThumbnail(thumbcache::entryPath(root, thumbcache::ThumbSize::Large, stamp.uri), entry,
                                           stamp, photo.size()));
    }
}

// A start folder whose additions settings hold `line` (the fixture adds none then).
struct StartFolder {
    QTemporaryDir dir;
    explicit StartFolder(const QByteArray& line) {
        QFile f(dir.filePath(QStringLiteral("album-viewer-extras.ini")));
        if (f.open(QIODevice::WriteOnly)) f.write(line);
    }
};

// XDG_CACHE_HOME for one test: a temporary folder, or the path given.
struct CacheHome {
    QTemporaryDir dir;
    QByteArray before = qgetenv("XDG_CACHE_HOME");
    explicit CacheHome(const QString& path = QString()) {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path.isEmpty() ? dir.path() : path));
    }
    ~CacheHome() { qputenv("XDG_CACHE_HOME", before); }
    QString root() const { return dir.filePath(QStringLiteral("thumbnails")); }
};

// What the user gets from one sheet of the three photos: the list window as shown; the sheet
// as the saves take it (the BMP and PNG saves and the clipboard copy the capture of the part
// of the window the sheet is seen in); the album and the printout of the list window.
struct Outputs {
    QImage sheet, saved, album, printout;
    QList<QRgb> thumbnailCentres;
};

void buildSheet(TestProgram& t, PictureFolder& pics, Outputs& out) {
    choose(t, pics, kPhotos);
    pressAdd(t);
    Form2* f2 = t.p().form2();
    f2->showNormal();
    f2->resize(900, 640);
    f2->move(0, 300);
    QVERIFY(QTest::qWaitForWindowExposed(f2));
    auto centres = [&t] {
        QList<QRgb> shown;
        for (int n = 1; n <= 3; ++n) {
            const QImage img = thumb(t, n)->grab().toImage();
            shown << img.pixel(img.width() / 2, img.height() / 2);
        }
        return shown;
    };
    // The sheet is complete once no planted colour is left on it (the stand-ins' time is
    // bounded: a sheet that keeps one fails here).
    QTRY_VERIFY_WITH_TIMEOUT(!centres().contains(kMagenta), 20000);
    out.thumbnailCentres = centres();
    out.sheet = f2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(CaptureSheet(t.p(), false));
    out.saved = t.p().form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
    t.platform.modalAnswers.enqueue([](QWidget*) {});  // the album's title as it is
    t.p().form1()->menus.albam1->trigger();
    out.album = t.p().form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
    t.p().form1()->menus.p11[0]->trigger();
    if (!t.platform.printed.isEmpty()) out.printout = t.platform.printed.last().convertToFormat(QImage::Format_RGB32);
}

QAction* cacheItem(Program& p) { return p.form1()->findChild<QAction*>(QString::fromLatin1(thumbcache::kSettingKey)); }

}  // namespace

class TestThumbnailCacheSheet : public QObject {
    Q_OBJECT
private slots:
    // With cached thumbnails of another colour planted, they stand in while the sheet is
    // filled; the complete sheet on the screen is then pixel for pixel what the saves take,
    // and the screen, the saves, the album and the printout are those of a program without
    // the cache.
    void theScreenShowsWhatIsSaved() {
        PictureFolder pics;
        makePhotos(pics);
        Outputs off;
        {
            TestProgram t;
            buildSheet(t, pics, off);
            if (QTest::currentTestFailed()) return;
        }
        QVERIFY(!off.album.isNull());
        QVERIFY(!off.printout.isNull());
        QCOMPARE(shownInSave(off.sheet, off.saved.size()), off.saved);

        CacheHome home;
        plantMagentaEntries(home.root(), pics);
        StartFolder start("thumbnailCache=on\n");
        TestProgram t(deliveredSettings(), true, start.dir.path());
        Outputs on;
        buildSheet(t, pics, on);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(thumbcache::activeCache(t.p())->hits(), 3);  // the planted entries stood in
        QCOMPARE(on.thumbnailCentres, off.thumbnailCentres);
        QCOMPARE(shownInSave(on.sheet, on.saved.size()), on.saved);
        QCOMPARE(on.sheet, off.sheet);
        QCOMPARE(on.album, off.album);
        QCOMPARE(on.printout, off.printout);
    }

    // A cache folder that cannot be made (its parent is a plain file, which stops root too):
    // the same sheet as with a cache that works, and no message.
    void anUnusableCacheChangesNothingTheUserSees() {
        PictureFolder pics;
        makePhotos(pics);
        Outputs working;
        QStringList messages;
        {
            CacheHome home;
            StartFolder start("thumbnailCache=on\n");
            TestProgram t(deliveredSettings(), true, start.dir.path());
            buildSheet(t, pics, working);
            if (QTest::currentTestFailed()) return;
            thumbcache::activeCache(t.p())->waitForWrites();
            QCOMPARE(thumbcache::activeCache(t.p())->written(), 3);
            messages = t.platform.messageTexts();
        }
        QTemporaryDir dir;
        const QString plainFile = dir.filePath(QStringLiteral("not-a-folder"));
        QVERIFY(QFile(plainFile).open(QIODevice::WriteOnly));
        CacheHome home(plainFile);
        StartFolder start("thumbnailCache=on\n");
        TestProgram t(deliveredSettings(), true, start.dir.path());
        Outputs unusable;
        buildSheet(t, pics, unusable);
        if (QTest::currentTestFailed()) return;
        thumbcache::activeCache(t.p())->waitForWrites();
        QCOMPARE(thumbcache::activeCache(t.p())->written(), 0);
        QCOMPARE(unusable.sheet, working.sheet);
        QCOMPARE(unusable.album, working.album);
        QVERIFY(!working.album.isNull());
        QCOMPARE(t.platform.messageTexts(), messages);  // the album's own messages, nothing more
        QVERIFY(QFileInfo(plainFile).isFile());
    }

    // The item of "拡張": on for a user who never chose, stored in the additions' file, and
    // loads stop going through the cache the moment it is switched off.
    void theMenuItemSwitchesTheCache() {
        CacheHome home;
        {
            StartFolder start("");
            TestProgram t(deliveredSettings(), true, start.dir.path());
            QAction* item = cacheItem(t.p());
            QVERIFY(item);
            QCOMPARE(item->text(), QStringLiteral("サムネイルキャッシュを使う"));
            QVERIFY(item->isCheckable());
            QVERIFY(item->isChecked());
            QVERIFY(thumbcache::activeCache(t.p()));
            QCOMPARE(picture::thumbnailSource(),
                     std::static_pointer_cast<picture::ThumbnailSource>(thumbcache::activeCache(t.p())));
            item->trigger();
            QVERIFY(!thumbcache::activeCache(t.p()));
            QVERIFY(!picture::thumbnailSource());
            QFile f(start.dir.filePath(QStringLiteral("album-viewer-extras.ini")));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("thumbnailCache=off\n"));
            QVERIFY(t.platform.messages.isEmpty());
        }
        TestProgram off;  // the fixture's own file switches it off
        QVERIFY(!cacheItem(off.p())->isChecked());
        QVERIFY(!picture::thumbnailSource());
    }
};

QTEST_MAIN(TestThumbnailCacheSheet)
#include "test_thumbnail_cache_sheet.moc"
