// The command line and the per-user folder the desktop's menu entry starts the program in.
#include <QtTest>

#include "app/StartOptions.h"
#include "app/UserFolder.h"

using namespace av::app;

namespace {
// Gives an empty array when the file cannot be opened, so a missing file compares equal only to
// empty contents instead of stopping the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A file that cannot be opened for writing is recorded as a failure through QVERIFY, which returns
// from this helper only.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

class TestStartUpFolder : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the arguments, whether the user-folder flag is expected, the files expected
    // as absolute paths, and whether the parse comes back with no error.
    void commandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("userFolder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("understood");
        QTest::newRow("nothing: started by hand") << QStringList() << false << QStringList() << true;
        QTest::newRow("the menu entry without files") << QStringList{"--user-folder"} << true << QStringList() << true;
        QTest::newRow("Open with, two files") << QStringList{"--user-folder", "/p/a.jpg", "/q/b.gif"} << true
                                              << QStringList{"/p/a.jpg", "/q/b.gif"} << true;
        // Relative names resolve against the folder handed to the parser, "/home/u/pics", and are
        // cleaned: "../x/b.bmp" becomes "/home/u/x/b.bmp" and "./c.wmf" loses its "./".
        QTest::newRow("relative names from the current folder")
            << QStringList{"a.jpg", "../x/b.bmp", "./c.wmf"} << false
            << QStringList{"/home/u/pics/a.jpg", "/home/u/x/b.bmp", "/home/u/pics/c.wmf"} << true;
        QTest::newRow("a file URI with an escaped blank")
            << QStringList{"file:///p/my%20photo.jpg"} << false << QStringList{"/p/my photo.jpg"} << true;
        // After "--" every argument is a file, even one that starts with dashes, so the
        // user-folder flag stays false here.
        QTest::newRow("-- ends the options")
            << QStringList{"--", "--user-folder", "-x.jpg"} << false
            << QStringList{"/home/u/pics/--user-folder", "/home/u/pics/-x.jpg"} << true;
        // An unknown option sets the error, yet the file after it is still collected and resolved.
        QTest::newRow("an unknown option")
            << QStringList{"--frobnicate", "a.jpg"} << false << QStringList{"/home/u/pics/a.jpg"} << false;
    }
    void commandLines() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, userFolder);
        QFETCH(QStringList, files);
        QFETCH(bool, understood);
        const StartOptions o = parseStartOptions(arguments, QStringLiteral("/home/u/pics"));
        QCOMPARE(o.userFolder, userFolder);
        QCOMPARE(o.files, files);
        QCOMPARE(o.error.isEmpty(), understood);
    }

    void theFolderFollowsXdgConfigHome() {
        QTemporaryDir home;
        // Both variables are saved first because the test changes the process environment, which
        // the rest of the run also reads.
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME"), oldHome = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", home.filePath("conf").toLocal8Bit());
        QCOMPARE(userFolderPath(), home.filePath("conf") + QStringLiteral("/album-viewer"));
        // With XDG_CONFIG_HOME unset, the path falls back to HOME followed by "/.config".
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        QCOMPARE(userFolderPath(), home.path() + QStringLiteral("/.config/album-viewer"));
        qputenv("HOME", oldHome);
        // XDG_CONFIG_HOME is put back only if it was set before, since qgetenv gives a null array
        // for an unset variable.
        if (!oldConfig.isNull()) qputenv("XDG_CONFIG_HOME", oldConfig);
        // The installed defaults are looked up in the share folder beside the binary's folder:
        // "/usr/bin" gives "/usr/share/album-viewer".
        QCOMPARE(installedDefaultSettings(QStringLiteral("/usr/bin")),
                 QStringLiteral("/usr/share/album-viewer/KELM01.INI"));
    }

    // First use: the folder is made with the installed file in it. Later uses keep what is
    // there, also a broken file (start-up then says so), and never write through it.
    void preparingTheFolder() {
        QTemporaryDir root;
        const QString installed = root.filePath("KELM01.INI");
        writeFile(installed, QByteArray("\"a；1\",\"b；2\",\"c；3\",\"d；4\",\"e；5\"\r\n"));
        // Neither "conf" nor "album-viewer" exists yet, so the first call has to make both levels.
        const QString folder = root.filePath("conf/album-viewer");
        QString error;
        QVERIFY2(prepareUserFolder(folder, installed, &error), qPrintable(error));
        QCOMPARE(readAll(folder + "/KELM01.INI"), readAll(installed));

        writeFile(folder + "/KELM01.INI", QByteArray("broken"));
        // A second call succeeds and leaves the existing file as it is, even though its contents
        // are not a settings line.
        QVERIFY(prepareUserFolder(folder, installed, &error));
        QCOMPARE(readAll(folder + "/KELM01.INI"), QByteArray("broken"));

        // No installed file: a reason, and nothing made in the folder.
        const QString fresh = root.filePath("other");
        QVERIFY(!prepareUserFolder(fresh, root.filePath("missing.INI"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(fresh + "/KELM01.INI"));
    }
};

QTEST_GUILESS_MAIN(TestStartUpFolder)
#include "test_start_up_folder.moc"
