// The drive, directory and file lists of the main window, the folder dialog for a folder
// of pictures and for a save folder, and the button "フォルダー呼出".
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/FolderLists.h"
#include "shell/FolderSelection.h"
#include "shell/Form1.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {
// Creates an empty file at the path; the file is closed when f leaves scope. A failed open fails
// the test with the path as the message and returns from this helper only.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

// Collects the item texts in row order, so the comparisons below also check the order in which the
// file list shows the names.
QStringList names(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// A folder of files of every kind, and a second folder standing for another volume.
struct Fixture {
    // One tree serves every test function, since the fixture is a member of the test object;
    // QTemporaryDir removes it when the object goes.
    QTemporaryDir root;
    QString pics, sub, volume, album;
    Fixture() {
        pics = root.filePath("pics");
        sub = pics + "/sub";
        volume = root.filePath("vol");
        album = volume + "/album";
        QDir().mkpath(sub);
        QDir().mkpath(album);
        // Of these eight names the tests expect only a.JPG, b.jpg and c.Gif in the file list:
        // d.png, e.txt, f.jpeg, the hidden file and the bare "jpg" must all be left out.
        for (const char* n : {"a.JPG", "b.jpg", "c.Gif", "d.png", "e.txt", ".hidden.jpg", "jpg", "f.jpeg"})
            touch(pics + "/" + n);
        QDir().mkpath(pics + "/folder.bmp");  // a folder whose name matches is no file
        // The subfolder holds three more kinds (bmp, ICO, wmf), and all three are expected in the
        // list when it is opened.
        touch(sub + "/x.bmp");
        touch(sub + "/y.ICO");
        touch(sub + "/z.wmf");
        // The volume has one picture at its top and one in album, so opening either folder gives a
        // different single-name list.
        touch(volume + "/top.gif");
        touch(album + "/p1.jpg");
    }
};

// The exact prompts the folder dialog must receive: the first when Command10 asks for a picture
// folder, the second when foldermode is 2.
const QString kPicturePrompt = QStringLiteral("表示したい画像の入ったホルダーを選択してください。");
const QString kSavePrompt = QStringLiteral("保存したいホルダーを選択してください。");
}  // namespace

class TestFolderSelection : public QObject {
    Q_OBJECT
    Fixture fx;

    // A program whose drive list offers the root and the fixture's volume.
    std::unique_ptr<TestProgram> program(QStringList volumes = {}) {
        // The volume list is set before start(), so the drive list is filled from it and not from
        // the real machine.
        auto t = std::make_unique<TestProgram>(deliveredSettings(), false);
        // With no argument, the drive list offers "/" and the fixture's volume.
        t->platform.volumeList = volumes.isEmpty() ? QStringList{"/", fx.volume} : volumes;
        // The result of start() is kept so that the first test can check that start-up succeeded.
        t->started = t->p().start();
        return t;
    }
    // The answer is queued before the click because the dialog takes the next queued answer. An
    // empty string is a cancelled dialog.
    static void chooseFolder(TestProgram& t, const QString& answer) {
        t.platform.folderAnswers << answer;
        QTest::mouseClick(t.p().form1()->Command10, Qt::LeftButton);
    }

private slots:
    // The fixture's constructor has already written into root; this only checks that the tree was
    // made.
    void initTestCase() { QVERIFY(fx.root.isValid()); }

    void atStartTheListsShowTheStartFolderAndTheLabelIsEmpty() {
        auto t = program();
        QVERIFY(t->started);
        Form1* f1 = t->p().form1();
        // Both sides are reduced to canonical form, so two spellings of the same start folder
        // still compare equal.
        const QString start = QDir(t->dir.path()).canonicalPath();
        QCOMPARE(QDir(f1->Dir1->path()).canonicalPath(), start);
        QCOMPARE(QDir(f1->File1->path()).canonicalPath(), start);
        QCOMPARE(f1->Drive1->drive(), QString("/"));
        QCOMPARE(f1->Drive1->volumes(), (QStringList{"/", fx.volume}));
        QCOMPARE(f1->Label4->caption(), QString());
        QCOMPARE(t->state().imgpath, QString());
        // foldermode is 0 at start; pressing Command10 sets it to 1, as the next test checks.
        QCOMPARE(t->state().foldermode, 0);
    }

    void choosingAFolderOpensItInBothListsAndTheLabel() {
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        QCOMPARE(t->platform.folderPrompts, QStringList{kPicturePrompt});
        QCOMPARE(t->state().foldermode, 1);
        QCOMPARE(t->state().imgpath, fx.pics);
        QCOMPARE(f1->Dir1->path(), fx.pics);
        QCOMPARE(f1->File1->path(), fx.pics);
        QCOMPARE(f1->Label4->caption(), fx.pics);
        // Exactly the picture names, whatever their case; no other kinds, no hidden file,
        // no folder whose name matches.
        QCOMPARE(names(f1->File1), (QStringList{"a.JPG", "b.jpg", "c.Gif"}));
        // The directory list offers the subfolder below the chosen folder.
        QVERIFY(!f1->Dir1->findItems("sub", Qt::MatchEndsWith).isEmpty());
        QVERIFY(t->platform.messages.isEmpty());
    }

    void cancellingLeavesBothListsAndEmptiesImgpathAndTheLabel() {
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        // Row 1 (b.jpg) is selected before cancelling, to show that a cancelled dialog keeps the
        // list's selection as well as its folder.
        f1->File1->item(1)->setSelected(true);
        // Cancelling empties imgpath and the label, but both lists stay on pics.
        chooseFolder(*t, QString());
        QCOMPARE(t->platform.folderPrompts.size(), 2);
        QCOMPARE(t->state().imgpath, QString());
        QCOMPARE(f1->Label4->caption(), QString());
        QCOMPARE(f1->Dir1->path(), fx.pics);
        QCOMPARE(f1->File1->path(), fx.pics);
        QCOMPARE(names(f1->File1), (QStringList{"a.JPG", "b.jpg", "c.Gif"}));
        QCOMPARE(f1->File1->selectedNames(), QStringList{"b.jpg"});
        QCOMPARE(f1->Drive1->drive(), QString("/"));
        QVERIFY(t->platform.messages.isEmpty());
    }

    void aFolderOnAnotherVolumeSwitchesTheDriveList() {
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.album);
        // album lies under fx.volume, so choosing it moves the drive list to that volume, both as
        // its drive and as its shown text.
        QCOMPARE(f1->Drive1->drive(), fx.volume);
        QCOMPARE(f1->Drive1->currentText(), fx.volume);
        QCOMPARE(f1->Dir1->path(), fx.album);
        QCOMPARE(names(f1->File1), QStringList{"p1.jpg"});
        QCOMPARE(f1->Label4->caption(), fx.album);
        // And back to a folder on the root volume.
        chooseFolder(*t, fx.sub);
        // Choosing fx.sub, which lies on the root volume, moves the drive list back to "/".
        QCOMPARE(f1->Drive1->drive(), QString("/"));
        QCOMPARE(f1->Dir1->path(), fx.sub);
        QCOMPARE(names(f1->File1), (QStringList{"x.bmp", "y.ICO", "z.wmf"}));
        QCOMPARE(f1->Label4->caption(), fx.sub);
    }

    void theRootShowsAsTheEmptyLabel() {
        auto t = program();
        Form1* f1 = t->p().form1();
        // For the root, imgpath becomes "/" while the label stays empty.
        chooseFolder(*t, "/");
        QCOMPARE(t->state().imgpath, QString("/"));
        QCOMPARE(f1->Dir1->path(), QString("/"));
        QCOMPARE(f1->Label4->caption(), QString());
        // The root once more: the lists do not change, the label keeps its form.
        chooseFolder(*t, "/");
        QCOMPARE(f1->Label4->caption(), QString());
    }

    void aFolderThatCannotBeOpenedLeavesTheListsAndTheLabelNamesThem() {
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        // "gone" is never created. imgpath still takes the answer, but the lists and the label
        // stay on pics, and no message is shown.
        chooseFolder(*t, fx.root.filePath("gone"));
        QCOMPARE(t->state().imgpath, fx.root.filePath("gone"));
        QCOMPARE(f1->Dir1->path(), fx.pics);
        QCOMPARE(f1->File1->path(), fx.pics);
        QCOMPARE(f1->Label4->caption(), fx.pics);
        QVERIFY(t->platform.messages.isEmpty());
    }

    // Two rows: a folder is chosen, or the dialog is cancelled (an empty answer).
    void theSaveFolderDialogTouchesNeitherListsNorLabelNorImgpath_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("chosen") << fx.album;
        QTest::newRow("cancelled") << QString();
    }
    void theSaveFolderDialogTouchesNeitherListsNorLabelNorImgpath() {
        QFETCH(QString, answer);
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        // savepath is set beforehand so that overwriting it is visible. In the cancelled row
        // "/old" becomes an empty string.
        t->state().savepath = "/old";
        t->state().foldermode = 2;
        t->platform.folderAnswers << answer;
        // ChooseFolder is called directly because Command10 sets foldermode to 1; mode 2 selects
        // the save-folder prompt.
        ChooseFolder(t->p());
        QCOMPARE(t->platform.folderPrompts.last(), kSavePrompt);
        QCOMPARE(t->state().savepath, answer);
        QCOMPARE(t->state().foldermode, 2);
        QCOMPARE(t->state().imgpath, fx.pics);
        QCOMPARE(f1->Label4->caption(), fx.pics);
        QCOMPARE(f1->Dir1->path(), fx.pics);
        QCOMPARE(f1->File1->path(), fx.pics);
        QCOMPARE(f1->Drive1->drive(), QString("/"));
    }

    void anyOtherModeShowsNoDialog() {
        auto t = program();
        // Modes 0, 3 and -1 each leave folderPrompts empty: no dialog is shown and neither path
        // changes.
        for (int mode : {0, 3, -1}) {
            t->state().foldermode = std::int16_t(mode);
            ChooseFolder(t->p());
        }
        QVERIFY(t->platform.folderPrompts.isEmpty());
        QCOMPARE(t->state().imgpath, QString());
        QCOMPARE(t->state().savepath, QString());
    }

    void browseFolderPrompts() {
        auto t = program();
        // The three answers are taken in order by the three calls below.
        t->platform.folderAnswers << "/a"
                                  << ""
                                  << "/c";
        QCOMPARE(BrowseFolder(t->p()), QString("/a"));
        // An empty prompt argument still falls back to the default text: the second recorded
        // prompt is "フォルダを指定します。", the same as with no argument.
        QCOMPARE(BrowseFolder(t->p(), QString()), QString());
        QCOMPARE(BrowseFolder(t->p(), QStringLiteral("別の文言")), QString("/c"));
        QCOMPARE(t->platform.folderPrompts,
                 (QStringList{"フォルダを指定します。", "フォルダを指定します。", "別の文言"}));
    }

    void pickingAVolumeOpensItAndOneThatCannotBeOpenedChangesNothing() {
        // The missing volume sits between "/" and fx.volume, so one Down key reaches it and a
        // second Down key passes it.
        auto t = program({"/", "/nonexistent-album-volume", fx.volume});
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        // The user steps down the drive list with the arrow key, as with the mouse.
        QCOMPARE(f1->Drive1->currentText(), QString("/"));
        // The drive list takes the missing volume as its drive, but the lists and the label stay
        // on pics and no message appears.
        QTest::keyClick(f1->Drive1, Qt::Key_Down);
        QCOMPARE(f1->Drive1->drive(), QString("/nonexistent-album-volume"));
        QCOMPARE(f1->Dir1->path(), fx.pics);
        QCOMPARE(f1->File1->path(), fx.pics);
        QCOMPARE(f1->Label4->caption(), fx.pics);
        QVERIFY(t->platform.messages.isEmpty());
        // The next entry exists, so the directory and file lists open its top and the label
        // follows.
        QTest::keyClick(f1->Drive1, Qt::Key_Down);
        QCOMPARE(f1->Drive1->drive(), fx.volume);
        QCOMPARE(f1->Dir1->path(), fx.volume);
        QCOMPARE(names(f1->File1), QStringList{"top.gif"});
        QCOMPARE(f1->Label4->caption(), fx.volume);
    }

    void openingASubfolderInTheDirectoryListFollowsInFileListAndLabel() {
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        const auto found = f1->Dir1->findItems("sub", Qt::MatchEndsWith);
        QCOMPARE(found.size(), 1);
        // The item's centre in viewport coordinates, where a user would click.
        const QPoint at = f1->Dir1->visualItemRect(found.first()).center();
        // A single click comes before the double-click, as it does when a user double-clicks.
        QTest::mouseClick(f1->Dir1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f1->Dir1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(f1->Dir1->path(), fx.sub);
        QCOMPARE(f1->File1->path(), fx.sub);
        QCOMPARE(names(f1->File1), (QStringList{"x.bmp", "y.ICO", "z.wmf"}));
        QCOMPARE(f1->Label4->caption(), fx.sub);
        // Opening a folder from the directory list leaves imgpath at the folder that was chosen in
        // the dialog.
        QCOMPARE(t->state().imgpath, fx.pics);  // the dialog's folder is not touched
    }

    void severalFilesAreSelectedWithShiftAndCtrl() {
        auto t = program();
        Form1* f1 = t->p().form1();
        chooseFolder(*t, fx.pics);
        QWidget* vp = f1->File1->viewport();
        // Gives the viewport point at the centre of a row of the file list.
        auto at = [f1](int row) { return f1->File1->visualItemRect(f1->File1->item(row)).center(); };
        QTest::mouseClick(vp, Qt::LeftButton, {}, at(0));
        QCOMPARE(f1->File1->selectedNames(), QStringList{"a.JPG"});
        // Shift extends the selection from the anchor row 0 to row 2. Ctrl then toggles row 1 off,
        // and a plain click replaces everything with row 1 alone.
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, at(2));
        QCOMPARE(f1->File1->selectedNames(), (QStringList{"a.JPG", "b.jpg", "c.Gif"}));
        QTest::mouseClick(vp, Qt::LeftButton, Qt::ControlModifier, at(1));
        QCOMPARE(f1->File1->selectedNames(), (QStringList{"a.JPG", "c.Gif"}));
        QTest::mouseClick(vp, Qt::LeftButton, {}, at(1));
        QCOMPARE(f1->File1->selectedNames(), QStringList{"b.jpg"});
    }
};

QTEST_MAIN(TestFolderSelection)
#include "test_folder_selection.moc"
