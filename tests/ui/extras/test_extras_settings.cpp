#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "extras/ExtrasMenu.h"
#include "extras/ExtrasSettings.h"
#include "shell/Form1.h"
#include "support/AsOtherUser.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {
const char* kFile = "album-viewer-extras.ini";

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
}  // namespace

class TestExtrasSettings : public QObject {
    Q_OBJECT
private slots:
    // The file's values are read as yes/no words; anything else falls back.
    void readsWordsAndFallsBack() {
        QTemporaryDir dir;
        writeAll(dir.filePath(kFile), "a=on\nb = off\nc=true\nd=0\ne=maybe\n# note\n=x\nnoequals\n");
        extras::ExtrasSettings s(dir.path());
        QCOMPARE(s.flag("a", false), true);
        QCOMPARE(s.flag("b", true), false);
        QCOMPARE(s.flag("c", false), true);
        QCOMPARE(s.flag("d", true), false);
        QCOMPARE(s.flag("e", true), true);
        QCOMPARE(s.flag("e", false), false);
        QCOMPARE(s.flag("missing", true), true);
    }

    // A change rewrites one line and keeps every other line as it was, so keys of a newer
    // program and the user's notes survive.
    void changeKeepsOtherLines() {
        QTemporaryDir dir;
        writeAll(dir.filePath(kFile), "# mine\nfuture=42\na=off\n");
        extras::ExtrasSettings s(dir.path());
        QString error;
        QVERIFY(s.setFlag("a", true, &error));
        QVERIFY(s.setFlag("new", false, &error));
        QCOMPARE(readAll(dir.filePath(kFile)), QByteArray("# mine\nfuture=42\na=on\nnew=off\n"));
        QCOMPARE(extras::ExtrasSettings(dir.path()).flag("a", false), true);
    }

    // Two programs started in the same folder, each toggling its own item: every change
    // writes only its own key over the file as it is now, so neither undoes the other's
    // choice, and keys and notes of the file survive.
    void twoProgramsOnOneFileKeepEachOthersChoices() {
        QTemporaryDir dir;
        writeAll(dir.filePath(kFile), "# mine\nthumbnailCache=on\nfuture=42\n");
        extras::ExtrasSettings first(dir.path());
        extras::ExtrasSettings second(dir.path());
        QString error;
        QVERIFY(first.setFlag("allPictureTypes", true, &error));
        QVERIFY(second.setFlag("thumbnailCache", false, &error));
        QCOMPARE(readAll(dir.filePath(kFile)),
                 QByteArray("# mine\nthumbnailCache=off\nfuture=42\nallPictureTypes=on\n"));
        QVERIFY(first.setFlag("allPictureTypes", false, &error));
        QCOMPARE(readAll(dir.filePath(kFile)),
                 QByteArray("# mine\nthumbnailCache=off\nfuture=42\nallPictureTypes=off\n"));
    }

    // The toggle in "拡張" shows the stored state, writes the file beside KELM01.INI and never
    // touches KELM01.INI.
    void toggleWritesItsOwnFile() {
        TestProgram t(deliveredSettings(), false);
        const QByteArray ini = readAll(t.folder + "/KELM01.INI");
        writeAll(t.folder + "/" + kFile, "thumbnailCache=off\ndemo=on\n");
        QVERIFY(t.p().start());
        QAction* a = extras::addSettingToggle(t.p(), QStringLiteral("試し"), "demo", false);
        QVERIFY(a->isCheckable());
        QVERIFY(a->isChecked());
        QVERIFY(extras::extrasMenu(t.p())->actions().contains(a));
        QCOMPARE(t.p().form1()->menuBar()->actions().last()->text(), QStringLiteral("拡張"));
        a->trigger();
        QCOMPARE(readAll(t.folder + "/" + kFile), QByteArray("thumbnailCache=off\ndemo=off\n"));
        QCOMPARE(readAll(t.folder + "/KELM01.INI"), ini);
        QVERIFY(t.platform.messages.isEmpty());
    }

    // A folder the user cannot write: the choice holds for this run, the user is told once
    // per failed save, and nothing is left behind.
    void unwritableFolderKeepsChoiceForTheRun() {
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
        const QString folder = dir.path();
        const auto ok = asUserWithoutRights([folder] {
            extras::ExtrasSettings s(folder);
            QString error;
            const bool saved = s.setFlag("a", true, &error);
            return !saved && !error.isEmpty() && s.flag("a", false) && !QFile::exists(folder + "/" + kFile);
        });
        QVERIFY(ok.has_value());
        QVERIFY(*ok);
    }
};

QTEST_MAIN(TestExtrasSettings)
#include "test_extras_settings.moc"
