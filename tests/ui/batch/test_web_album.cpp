// The web album opened in a real browser (Debian's chromium, headless): the index page
// shows every thumbnail where the album has it, each thumbnail leads to the page of its
// own picture, and nothing is loaded from elsewhere.
#include <QtTest>

#include "sheetfile/SheetJson.h"
#include "support/TestProgram.h"

using namespace av;

namespace {

const QString kPhotos = QStringLiteral(AV_CORPUS_DIR "/photos/");
const QString kValid = QStringLiteral(AV_CORPUS_DIR "/valid/");
const QString kChromium = QStringLiteral("/usr/bin/chromium");

QStringList pictures() {
    return {kPhotos + "kde_Kite_olympus-em1_2560x1600.jpg",
            kValid + "jpeg/gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG",
            kPhotos + "lomiri_friends-dogs_by-Aitzol-Berasategi_2056x3088.jpg",
            kValid + "jpeg/imagers_progressive_cat-320x240.jpg",
            kPhotos + "kde_ColorfulCups_sony-nex3n_2560x1600.jpg",
            kPhotos + "lomiri_bridge_by-Sander-Klootwijk_4352x2448.jpg"};
}

int runMake(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QStringLiteral(AV_BINARY), arguments);
    return process.waitForFinished(300000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Runs headless chromium on a file with the given flags; its standard output.
QByteArray chromium(const QString& profile, const QStringList& flags, const QString& file) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(kChromium,
                  QStringList{"--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                              "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1"} +
                      flags + QStringList{QUrl::fromLocalFile(file).toString()});
    if (!process.waitForFinished(240000)) return {};
    return process.readAllStandardOutput();
}

// A page that opens a picture page in a frame, presses the arrow keys and swipes on it one
// after the other, and lists every page the frame came to.
const char kNavigationHarness[] = R"(<!DOCTYPE html><html><body>
<iframe id="f" src="web/pages/2.html" width="800" height="600"></iframe><pre id="r"></pre>
<script>
function key(k){return function(d,w){d.dispatchEvent(new w.KeyboardEvent('keydown',{key:k,bubbles:true}));};}
function swipe(from,to){return function(d,w){
 var a=new w.Touch({identifier:1,target:d.body,clientX:from,clientY:200});
 var b=new w.Touch({identifier:1,target:d.body,clientX:to,clientY:210});
 d.dispatchEvent(new w.TouchEvent('touchstart',{touches:[a],changedTouches:[a],bubbles:true}));
 d.dispatchEvent(new w.TouchEvent('touchend',{touches:[],changedTouches:[b],bubbles:true}));};}
var steps=[key('ArrowRight'),key('ArrowLeft'),key('ArrowUp'),
 function(d,w){w.location.href=w.location.href.replace('index.html','pages/2.html');},
 swipe(300,100),swipe(100,300),swipe(300,280),null];
var i=0,r=document.getElementById('r');
document.getElementById('f').addEventListener('load',function(){
 var w=this.contentWindow,d=this.contentDocument,p=w.location.pathname;
 r.textContent+=p.substring(p.lastIndexOf('/web/')+5)+' ';
 var s=steps[i++];if(s)setTimeout(function(){try{s(d,w);}catch(e){r.textContent+='error:'+e;}},0);
});
</script></body></html>)";

QColor meanColour(const QImage& image, const QRect& r) {
    qint64 red = 0, green = 0, blue = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            red += qRed(c);
            green += qGreen(c);
            blue += qBlue(c);
            ++n;
        }
    return n ? QColor(int(red / n), int(green / n), int(blue / n)) : QColor();
}

int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

QRect pixels(const sheetfile::Rect& r) {
    return QRect(qRound(r.left / 15), qRound(r.top / 15), qRound(r.width / 15), qRound(r.height / 15));
}

}  // namespace

class TestWebAlbum : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!QFileInfo(kChromium).isExecutable()) QSKIP("chromium is not installed (scripts/install-packages.sh)");
    }

    void indexShowsTheSheetAndLinksLeadToThePictures() {
        QTemporaryDir dir, profile;
        QFile ini(dir.filePath("KELM01.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(test::deliveredSettings());
        ini.close();
        const QStringList options{"--screen", "1024x768", "--caption", "name", "--title", "遠足"};
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "album.png"} + options + pictures()), 0);
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "sheet.avsheet"} + options + pictures()), 0);
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "web"} + options + pictures()), 0);
        const QImage album = QImage(dir.filePath("album.png")).convertToFormat(QImage::Format_RGB32);
        QFile sheetFile(dir.filePath("sheet.avsheet"));
        QVERIFY(sheetFile.open(QIODevice::ReadOnly));
        QString error;
        const auto sheet = sheetfile::fromJson(sheetFile.readAll(), &error);
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(int(sheet->thumbnails.size()), 6);

        // The index in the browser, in a window as large as the album.
        const QString shotPath = dir.filePath("shot.png");
        chromium(
            profile.path(),
            {QStringLiteral("--window-size=%1,%2").arg(album.width()).arg(album.height()), "--screenshot=" + shotPath},
            dir.filePath("web/index.html"));
        const QImage shot = QImage(shotPath).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), album.size());
        for (const auto& t : sheet->thumbnails) {
            // Inside the frame: the picture, scaled by the browser from its 1x or 2x file.
            const QRect inside = pixels(t.place).adjusted(3, 3, -3, -3);
            const QColor inAlbum = meanColour(album, inside), inBrowser = meanColour(shot, inside);
            QVERIFY2(distance(inAlbum, inBrowser) <= 10, qPrintable(QStringLiteral("thumbnail %1: album %2, browser %3")
                                                                        .arg(t.number)
                                                                        .arg(inAlbum.name(), inBrowser.name())));
        }

        // Every thumbnail links to its page, and the page shows that picture with its caption.
        const QString dom = QString::fromUtf8(chromium(profile.path(), {"--dump-dom"}, dir.filePath("web/index.html")));
        for (const auto& t : sheet->thumbnails) {
            const QString link = QStringLiteral("id=\"t%1\" href=\"pages/%1.html\"").arg(t.number);
            QVERIFY2(dom.contains(link), qPrintable(link));
        }
        const auto& second = sheet->thumbnails[1];  // the photo turned by its EXIF orientation
        const QString page =
            QString::fromUtf8(chromium(profile.path(), {"--dump-dom"}, dir.filePath("web/pages/2.html")));
        QVERIFY2(page.contains("src=\"../pictures/2.jpg\""), qPrintable(page));
        QVERIFY(page.contains("<figcaption>gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG</figcaption>"));
        QVERIFY(page.contains("rel=\"prev\" href=\"1.html\"") && page.contains("rel=\"next\" href=\"3.html\""));
        const QImage picture(dir.filePath("web/pictures/2.jpg"));
        QVERIFY(picture.height() > picture.width());  // turned upright, as the sheet shows it
        QVERIFY(std::max(picture.width(), picture.height()) <= 2560);
        const QRect inside = pixels(second.place).adjusted(3, 3, -3, -3);
        const QImage scaled =
            picture.scaled(pixels(second.place).size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(distance(meanColour(scaled, inside.translated(-pixels(second.place).topLeft())),
                         meanColour(album, inside)) <= 10);
        // A large photo's page picture is at most 2560 pixels wide.
        QCOMPARE(QImage(dir.filePath("web/pictures/6.jpg")).width(), 2560);

        // Nothing from elsewhere: no address with a scheme or a host in any page.
        QDirIterator it(dir.filePath("web"), {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            QVERIFY2(!text.contains("http:") && !text.contains("https:") && !text.contains("src=\"//"),
                     qPrintable(f.fileName()));
        }
    }

    // On a picture's page the arrow keys and swipes lead to the next and previous pictures
    // and back to the index; a short swipe does nothing.
    void arrowKeysAndSwipesFollowTheLinks() {
        QTemporaryDir dir, profile;
        QFile ini(dir.filePath("KELM01.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(test::deliveredSettings());
        ini.close();
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "web"} + pictures().mid(0, 4)), 0);
        QFile harness(dir.filePath("harness.html"));
        QVERIFY(harness.open(QIODevice::WriteOnly));
        harness.write(kNavigationHarness);
        harness.close();
        const QString dom = QString::fromUtf8(chromium(
            profile.path(),
            {"--allow-file-access-from-files", "--touch-events=enabled", "--virtual-time-budget=20000", "--dump-dom"},
            harness.fileName()));
        QVERIFY2(dom.contains("<pre id=\"r\">pages/2.html pages/3.html pages/2.html index.html pages/2.html "
                              "pages/3.html pages/2.html </pre>"),
                 qPrintable(dom));
    }

    // Written as a page: its files beside it, the links relative to it; written again over
    // itself, the album is replaced whole, and a folder that is not an album is refused.
    void pageAndItsFilesAndReplacing() {
        QTemporaryDir dir, profile;
        QFile ini(dir.filePath("KELM01.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(test::deliveredSettings());
        ini.close();
        const QStringList two = pictures().mid(0, 2);
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "trip.html"} + two), 0);
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "trip.html"} + pictures().mid(2, 1)), 0);
        QVERIFY(QFileInfo(dir.filePath("trip_files/pages/1.html")).isFile());
        QVERIFY(!QFileInfo(dir.filePath("trip_files/pages/2.html")).exists());
        const QString dom = QString::fromUtf8(chromium(profile.path(), {"--dump-dom"}, dir.filePath("trip.html")));
        QVERIFY2(dom.contains("href=\"trip_files/pages/1.html\""), qPrintable(dom));
        const QString page =
            QString::fromUtf8(chromium(profile.path(), {"--dump-dom"}, dir.filePath("trip_files/pages/1.html")));
        QVERIFY(page.contains("href=\"../../trip.html#t1\""));
        // Only the album and its files: no temporary folder left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{"KELM01.INI", "trip.html", "trip_files"}));

        QVERIFY(QDir(dir.path()).mkpath("mine"));
        QFile keep(dir.filePath("mine/notes.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("mine");
        keep.close();
        QCOMPARE(runMake(dir.path(), QStringList{"--make", "mine"} + two), 3);
        QCOMPARE(QDir(dir.filePath("mine")).entryList(QDir::Files), QStringList{"notes.txt"});
    }
};

QTEST_MAIN(TestWebAlbum)
#include "test_web_album.moc"
