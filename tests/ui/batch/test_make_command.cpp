// `album-viewer --make`: the real program run as a command, beside the same sheet built in
// the window. What it writes, its exit statuses and messages, and saves on a full disk.
#include <QtTest>

#include "app/Program.h"
#include "common/Fonts.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "shell/Form1.h"
#include "support/SmallDisk.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {

const QString kPhotos = QStringLiteral(AV_CORPUS_DIR "/photos/");
const QString kValid = QStringLiteral(AV_CORPUS_DIR "/valid/");
const QString kBad = QStringLiteral(AV_CORPUS_DIR "/bad/");

QStringList somePictures() {
    return {kPhotos + "kde_Kite_olympus-em1_2560x1600.jpg",
            kValid + "jpeg/gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG",
            kPhotos + "lomiri_friends-dogs_by-Aitzol-Berasategi_2056x3088.jpg",
            kValid + "jpeg/imagers_progressive_cat-320x240.jpg",
            kPhotos + "kde_Path_olympus-em1_2560x1600.jpg",
            kPhotos + "kde_ColorfulCups_sony-nex3n_2560x1600.jpg",
            kPhotos + "lomiri_bridge_by-Sander-Klootwijk_4352x2448.jpg"};
}

struct Run {
    int status = -1;
    QString err;
    QString out;
};

// A folder to run the command in, holding the delivered KELM01.INI and additions' settings
// that keep the tests away from the desktop's thumbnail cache.
struct CommandFolder {
    QTemporaryDir dir;
    CommandFolder() {
        QFile ini(dir.filePath("KELM01.INI"));
        if (ini.open(QIODevice::WriteOnly)) ini.write(deliveredSettings());
        QFile extras(dir.filePath("album-viewer-extras.ini"));
        if (extras.open(QIODevice::WriteOnly)) extras.write("thumbnailCache=off\n");
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Runs the command in this folder with no display at all (and a platform named that
    // would need one: the command must choose its own).
    Run run(const QStringList& arguments) const {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(AV_BINARY), arguments);
        Run r;
        if (!process.waitForFinished(300000)) return r;
        r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        r.err = QString::fromUtf8(process.readAllStandardError());
        r.out = QString::fromUtf8(process.readAllStandardOutput());
        return r;
    }
};

// The album the window makes of the pictures: "選択決定" with the file names as captions,
// then "一覧表のアルバム化" titled `title` with the list window maximised.
void windowAlbum(const QStringList& pictures, const QString& title, QImage* album) {
    TestProgram t;
    Program& p = t.p();
    p.form1()->menus.m11[1]->trigger();
    list::ListBuilder::of(p)->addFiles(pictures);
    Form2* f2 = p.form2();
    f2->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(f2));
    QTRY_COMPARE_WITH_TIMEOUT(f2->outerWidth(), p.screenWidth(), 5000);
    t.platform.modalAnswers.enqueue([title](QWidget* w) {
        if (auto* f6 = qobject_cast<Form6*>(w)) f6->Text1->setText(title);
    });
    p.form1()->menus.albam1->trigger();
    *album = p.form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
}

QImage readImage(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestMakeCommand : public QObject {
    Q_OBJECT
private slots:
    // The window's fonts as the program has them (main() installs the same substitutions).
    void initTestCase() { fonts::installSubstitutions(); }

    // The command's album is the window's album, pixel for pixel, as PNG and as BMP; the
    // sheet file it writes opens again (`--sheet`) to the same album.
    void albumIsTheWindowsAlbum() {
        const QStringList pictures = somePictures();
        QImage expected;
        windowAlbum(pictures, QStringLiteral("運動会 2026"), &expected);
        QVERIFY(!expected.isNull());
        CommandFolder folder;
        const QStringList common{"--screen", "1024x768", "--caption", "name", "--title", "運動会 2026"};
        Run r = folder.run(QStringList{"--make", "album.png"} + common + pictures);
        QCOMPARE(r.status, 0);
        QCOMPARE(readImage(folder.path("album.png")), expected);
        r = folder.run(QStringList{"--make", "album.bmp"} + common + pictures);
        QCOMPARE(r.status, 0);
        QCOMPARE(readImage(folder.path("album.bmp")), expected);

        r = folder.run(QStringList{"--make", "sheet.avsheet", "--screen", "1024x768", "--caption", "name"} + pictures);
        QCOMPARE(r.status, 0);
        r = folder.run(
            {"--make", "again.png", "--screen", "1024x768", "--title", "運動会 2026", "--sheet", "sheet.avsheet"});
        QCOMPARE(r.status, 0);
        QCOMPARE(readImage(folder.path("again.png")), expected);
    }

    // A saved sheet whose picture has gone since: written with its empty frame, status 1,
    // the picture named; the web album keeps the frame without a link.
    void savedSheetWithAMissingPicture() {
        CommandFolder folder;
        const QString gone = folder.path("gone.jpg");
        QVERIFY(QFile::copy(somePictures().first(), gone));
        Run r = folder.run({"--make", "s.avsheet", "--screen", "1024x768", gone, somePictures()[1]});
        QCOMPARE(r.status, 0);
        QVERIFY(QFile::remove(gone));
        r = folder.run({"--make", "s.png", "--screen", "1024x768", "--sheet", "s.avsheet"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("gone.jpg"), qPrintable(r.err));
        QCOMPARE(QImage(folder.path("s.png")).size(), QSize(1024, 701));
        r = folder.run({"--make", "web", "--screen", "1024x768", "--sheet", "s.avsheet"});
        QCOMPARE(r.status, 1);
        QFile index(folder.path("web/index.html"));
        QVERIFY(index.open(QIODevice::ReadOnly));
        const QByteArray html = index.readAll();
        QVERIFY(html.contains("<div class=\"frame bordered\""));
        QVERIFY(!html.contains("pages/1.html") && html.contains("pages/2.html"));
    }

    // The layout options reach the list builder: the box, the spacing and the sheet width
    // change the album's size as the window's menus do.
    void layoutOptions() {
        CommandFolder folder;
        const QStringList four = somePictures().mid(0, 4);
        // Equal pitch, box 2400 x 1800, a screen of 1024 x 768: one row of four, the sheet
        // as wide as the screen and 768 - 1000/15 pixels high.
        Run r = folder.run(QStringList{"--make", "a.png", "--screen", "1024x768", "--spacing", "equal"} + four);
        QCOMPARE(r.status, 0);
        // 11520 - 1000 = 10520 twips high.
        QCOMPARE(QImage(folder.path("a.png")).size(), QSize(1024, 701));
        // Twice the screen's width.
        r = folder.run(QStringList{"--make", "b.png", "--screen", "1024x768", "--sheet-width", "2"} + four);
        QCOMPARE(r.status, 0);
        QCOMPARE(QImage(folder.path("b.png")).width(), 2048);
    }

    // --order date places photos by the moment they were taken, whatever their names and
    // the order given, as the additions' menu does for the window; a picture whose name is
    // not UTF-8 (Shift_JIS "あ") is read by its bytes.
    void orderTakenAndNamesAsBytes() {
        CommandFolder folder;
        const QStringList dates{"2024:05:03 10:00:00", "2024:05:01 09:00:00", "2024:05:02 08:00:00"};
        QStringList given;
        for (int i = 0; i < 3; ++i) {
            const QString name = folder.path(QStringLiteral("%1.jpg").arg(QChar(u'a' + i)));
            QVERIFY(QFile::copy(kValid + "jpeg/imagers_progressive_cat-320x240.jpg", name));
            QProcess exiftool;
            exiftool.start("exiftool", {"-q", "-overwrite_original", "-DateTimeOriginal=" + dates[i], name});
            QVERIFY(exiftool.waitForFinished(60000));
            QCOMPARE(exiftool.exitCode(), 0);
            given << name;
        }
        Run r = folder.run(QStringList{"--make", "s.avsheet", "--order", "date"} + given);
        QCOMPARE(r.status, 0);
        QFile sheet(folder.path("s.avsheet"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QByteArray text = sheet.readAll();
        const qsizetype a = text.indexOf("a.jpg"), b = text.indexOf("b.jpg"), c = text.indexOf("c.jpg");
        QVERIFY(a > 0 && b > 0 && c > 0);
        QVERIFY2(b < c && c < a, text.constData());

        // printf's octal escapes: the shell hands the command the two bytes themselves.
        const QByteArray sjis = QFile::encodeName(folder.dir.path()) + "/\\202\\240.jpg";
        QVERIFY(QFile::copy(given[0], folder.path("plain.jpg")));
        QProcess shell;
        shell.setWorkingDirectory(folder.dir.path());
        shell.start("/bin/sh", {"-c",
                                "mv plain.jpg \"$(printf '" + QString::fromLatin1(sjis) +
                                    "')\" && "
                                    "exec \"$0\" --make n.png -- \"$(printf '" +
                                    QString::fromLatin1(sjis) + "')\"",
                                AV_BINARY});
        QVERIFY(shell.waitForFinished(120000));
        const QByteArray err = shell.readAllStandardError();
        const int status = shell.exitCode();
        // Qt's folder cleanup cannot name the file: the shell takes it away.
        QProcess::execute("/bin/sh", {"-c", "rm -f \"$(printf '" + QString::fromLatin1(sjis) + "')\""});
        QVERIFY2(status == 0, err.constData());
        QVERIFY(!QImage(folder.path("n.png")).isNull());
    }

    void exitStatuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("onStandardError");
        QTest::addColumn<bool>("written");
        const QString good = somePictures().first();
        const QString bad = kBad + "jpeg/empty_zero-bytes.JPG";
        QTest::newRow("help") << QStringList{"--make", "--help"} << 0 << "" << false;
        QTest::newRow("unknown option") << QStringList{"--make", "out.png", "--frobnicate", good} << 2
                                        << "unknown option: --frobnicate" << false;
        QTest::newRow("no pictures") << QStringList{"--make", "out.png"} << 2 << "no pictures given" << false;
        QTest::newRow("unknown ending") << QStringList{"--make", "out.gif", good} << 2 << "out.gif" << false;
        QTest::newRow("bad box") << QStringList{"--make", "out.png", "--box", "0x10", good} << 2 << "--box" << false;
        QTest::newRow("pictures and a sheet")
            << QStringList{"--make", "out.png", "--sheet", "x.avsheet", good} << 2 << "not both" << false;
        QTest::newRow("one unreadable picture is named")
            << QStringList{"--make", "out.png", good, bad} << 1 << "empty_zero-bytes.JPG" << true;
        QTest::newRow("nothing readable") << QStringList{"--make", "out.png", bad} << 3 << "nothing written" << false;
        QTest::newRow("no settings file")
            << QStringList{"--make", "out.png", "--settings", "none.ini", good} << 3 << "none.ini" << false;
        QTest::newRow("a sheet file that is not one")
            << QStringList{"--make", "out.png", "--sheet", good} << 3 << "一覧ファイルを開けませんでした" << false;
        QTest::newRow("pdf") << QStringList{"--make", "out.pdf", good} << 0 << "" << true;
    }
    void exitStatuses() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, onStandardError);
        QFETCH(bool, written);
        CommandFolder folder;
        const Run r = folder.run(arguments);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(onStandardError), qPrintable(r.err));
        // No progress line where no one watches.
        QVERIFY(!r.err.contains(QLatin1Char('\r')));
        const QString target = folder.path(arguments[1]);
        QCOMPARE(QFileInfo::exists(target), written);
        if (status == 0 && arguments[1] == "--help") QVERIFY(r.out.contains("--make FILE"));
        if (written && target.endsWith(".pdf")) {
            QFile pdf(target);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        }
        // Only in the folder named: no temporary file is left beside the target.
        const QStringList left = QDir(folder.dir.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), 2 + (written ? 1 : 0));
    }

    // On a terminal a progress line counts the pictures laid out, and is cleared at the end.
    void progressOnATerminal() {
        if (QStandardPaths::findExecutable("script").isEmpty()) QSKIP("no script(1) to give the command a terminal");
        CommandFolder folder;
        QStringList line{QStringLiteral(AV_BINARY), "--make", "t.png"};
        line += somePictures().mid(0, 3);
        for (QString& word : line) word = "'" + word + "'";
        QProcess process;
        process.setWorkingDirectory(folder.dir.path());
        process.start("script", {"-qec", line.join(' '), "/dev/null"});
        QVERIFY(process.waitForFinished(300000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray seen = process.readAllStandardOutput();
        QVERIFY2(seen.contains("laid out 3/3"), seen.constData());
        QVERIFY(seen.contains("\r\033[K"));
    }

    // A disk too small for the album: status 3, no partial file, the old file as it was;
    // the same for a web album, whose old folder stays whole.
    void fullDiskLeavesNoPartialFile() {
        if (geteuid() != 0) QSKIP("mounting a small disk needs root");
        SmallDisk disk(48);
        QVERIFY(disk.mounted());
        CommandFolder folder;
        QFile old(disk.filePath("album.png"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old album");
        old.close();
        const QStringList pictures = somePictures();
        Run r = folder.run(QStringList{"--make", disk.filePath("album.png"), "--screen", "1024x768"} + pictures);
        QCOMPARE(r.status, 3);
        QVERIFY2(r.err.contains(disk.filePath("album.png")), qPrintable(r.err));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old album"));
        old.close();

        r = folder.run(QStringList{"--make", disk.filePath("web"), "--screen", "1024x768"} + pictures);
        QCOMPARE(r.status, 3);
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"album.png"});
    }
};

QTEST_MAIN(TestMakeCommand)
#include "test_make_command.moc"
