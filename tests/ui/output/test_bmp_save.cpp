/*
 * Tests saving the single-image picture and the captured list sheet as BMP files through menu
 * commands, with the folder dialog, name window and message boxes answered by queued platform
 * answers. Each test queues a folder path and a name-window lambda before triggering the menu,
 * then checks the recorded messages and the bytes written. Header fields are read little-endian,
 * the expected file size comes from 24-bit rows padded to four bytes, and pixels are decoded back
 * with Qt or with ImageMagick. The failure cases are unwritable targets, a full disk and cancelled
 * dialogs. They check that an existing file keeps its bytes, that no extra file is left, and that
 * the message shown matches.
 */
#include <QtTest>

#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "output/Form5.h"
#include "output/Form8.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/SmallDisk.h"
#include "support/TestProgram.h"
#include "SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {

// Expected message texts, compared whole. kDoneTail follows the full saved path in the completion
// message.
const QString kSingleNotice = QStringLiteral(
    "一枚画像表示の画像をBMP形式で保存します。 保存先のフォルダーを指定した後にファイル名を入力してださい。\n"
    "   ファイル名指定例  gr3.bmp  ");
const QString kListNotice = QStringLiteral(
    "一覧画像表示をBMP形式で保存します。 保存先のフォルダーを指定した後にファイル名を入力してださい。\n"
    "   ファイル名指定例  gr3.bmp  \n"
    "なお，日本語入力FEPツールバーが画像の上にあると，その部分は空白になりますので，日本語入力FEPツールバー "
    "をタスクバーに入れる"
    "ことをお勧めします。 ");
const QString kCancelled = QStringLiteral("保存を取止めます。");
const QString kOverwrite = QStringLiteral("すでに同じ名前があります。上書きしますか。");
const QString kDoneTail = QStringLiteral(
    "  "
    "に保存が完了しました。大きなファイルですので，汎用のファイル変換ソフト等で，小さなファイルに変換されることをお勧め"
    "します。");
const QString kBadFile = QStringLiteral("保存フィルの指定が不正です。保存を中止します。");

// Runs a program and returns its standard output ("" when it cannot run).
QString run(const QString& program, const QStringList& args, QString* err = nullptr) {
    // Returns empty both when the program cannot start, because waitForFinished then returns
    // false, and when it runs past 120 seconds. Standard error reaches err only when the program
    // finishes.
    QProcess proc;
    proc.start(program, args);
    if (!proc.waitForFinished(120000)) return QString();
    if (err) *err = QString::fromLocal8Bit(proc.readAllStandardError()).trimmed();
    return QString::fromLocal8Bit(proc.readAllStandardOutput()).trimmed();
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the little-endian value at a byte offset of the BMP header. The caller must make sure the
// array holds at least at + 4 or at + 2 bytes.
quint32 le32(const QByteArray& b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

// The save name window's answer: optionally click a listed file, then type a name.
std::function<void(QWidget*)> nameAnswer(const QString& name, const QString& clickFile = QString()) {
    // Runs when the name window opens. A visible OK button and a hidden Label5 tell this window
    // from the list save's wait notice. A clicked file must copy its name into Text1 before any
    // typed name replaces it. A null name leaves Text1 as the click or an earlier save left it.
    return [=](QWidget* w) {
        auto* f8 = qobject_cast<Form8*>(w);
        QVERIFY(f8);
        QVERIFY(f8->Command1->isVisibleTo(f8));
        QVERIFY(!f8->Label5->isVisibleTo(f8));
        if (!clickFile.isEmpty()) {
            const auto items = f8->File1->findItems(clickFile, Qt::MatchExactly);
            QCOMPARE(items.size(), 1);
            const QRect r = f8->File1->visualItemRect(items.first());
            QTest::mouseClick(f8->File1->viewport(), Qt::LeftButton, {}, r.center());
            QCOMPARE(f8->Text1->text(), clickFile);
        }
        if (!name.isNull()) f8->Text1->setText(name);
    };
}

// QVERIFY fails the calling test when the file cannot be opened for writing.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class TestBmpSave : public QObject {
    Q_OBJECT
private slots:
    void singleImageOfAPhotoAtItsOwnSize_data() {
        QTest::addColumn<bool>("fromTheSheet");
        QTest::newRow("picture put in the window") << false;
        // The real path: a thumbnail of the photo picked and enlarged.
        QTest::newRow("enlarged from its thumbnail") << true;
    }
    void singleImageOfAPhotoAtItsOwnSize() {
        QFETCH(bool, fromTheSheet);
        if (run(QStringLiteral("identify"), {QStringLiteral("-version")}).isEmpty())
            QSKIP("ImageMagick is not installed");
        QTemporaryDir work;
        const QString photo = work.filePath(QStringLiteral("photo.jpg"));
        // The 4000 x 3000 crop is larger than the window shows it. A save at the photo's own size
        // is therefore distinct from a save of what is on screen.
        run(QStringLiteral("convert"),
            {QStringLiteral(AV_CORPUS_DIR "/photos/lomiri_dragonfly_by-Bolly_4224x3168.jpg"), QStringLiteral("-crop"),
             QStringLiteral("4000x3000+0+0"), QStringLiteral("+repage"), photo});
        QCOMPARE(run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"), photo}),
                 QStringLiteral("4000 3000"));

        TestProgram t;
        Program& p = t.p();
        if (fromTheSheet) {
            // Adding the folder's one file gives maxid 1. With Label2 set to "1", Command8 brings
            // a picture into the single-image window, which the check after it confirms.
            list::ListBuilder::of(p)->add(work.path(), {QStringLiteral("photo.jpg")});
            QCOMPARE(int(p.state.maxid), 1);
            p.form1()->Label2->setCaption(QStringLiteral("1"));
            p.form1()->Command8->click();
            QVERIFY(p.form3()->Image1->picture());
        } else {
            p.form3()->Image1->setPicture(Picture::load(photo));  // shown stretched, much smaller
        }
        t.platform.folderAnswers.enqueue(work.path());
        t.platform.modalAnswers.enqueue(nameAnswer(QStringLiteral("gr3.bmp")));
        p.form1()->menus.savebmp11->trigger();

        const QString saved = work.filePath(QStringLiteral("gr3.bmp"));
        // The notice comes first, then the saved path joined to the completion tail. The folder
        // dialog was asked once, and foldermode ends at 2.
        QCOMPARE(t.platform.messageTexts(), QStringList({kSingleNotice, saved + kDoneTail}));
        QCOMPARE(t.platform.folderPrompts, QStringList({QStringLiteral("保存したいホルダーを選択してください。")}));
        QCOMPARE(p.state.foldermode, std::int16_t(2));

        const QByteArray bytes = readAll(saved);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Offset 28 of the 54-byte header holds bits per pixel, and offset 30 holds the
        // compression field, 0 for uncompressed rows.
        QCOMPARE(le16(bytes, 28), quint16(24));  // bits per pixel
        QCOMPARE(le32(bytes, 30), quint32(0));   // uncompressed
        QCOMPARE(run(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h"), saved}),
                 QStringLiteral("BMP3 4000 3000"));  // Windows BMP with the 40-byte header
        // Same pixels as the photo decoded by ImageMagick and by the program.
        QString differing;
        // compare -metric AE writes the count of differing pixels to standard error, so 0 means
        // every pixel of the BMP equals ImageMagick's decode of the JPEG.
        run(QStringLiteral("compare"),
            {QStringLiteral("-metric"), QStringLiteral("AE"), photo, saved, QStringLiteral("null:")}, &differing);
        QCOMPARE(differing, QStringLiteral("0"));
        QCOMPARE(QImage(saved).convertToFormat(QImage::Format_RGB32),
                 QImage(photo).convertToFormat(QImage::Format_RGB32));
    }

    void contentIsBmpWhateverTheName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp") << "gr3.bmp";
        QTest::newRow("jpg") << "写真.jpg";
        QTest::newRow("no extension") << "gr3";
    }
    void contentIsBmpWhateverTheName() {
        QFETCH(QString, name);
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        // Each row is 33 pixels x 3 bytes = 99 bytes, padded to the next multiple of four.
        const QImage picture = patternImage(33, 17, 5);  // rows padded to 100 bytes
        p.form3()->Image1->setPicture(Picture::fromImage(picture));
        t.platform.folderAnswers.enqueue(work.path());
        t.platform.modalAnswers.enqueue(nameAnswer(name));
        p.form1()->menus.savebmp11->trigger();

        const QString saved = work.filePath(name);
        QCOMPARE(t.platform.messageTexts().last(), saved + kDoneTail);
        const QByteArray bytes = readAll(saved);
        // 54 header bytes plus 17 rows of 100 bytes makes 1754 bytes, whatever extension the name
        // has.
        QCOMPARE(bytes.size(), 54 + 100 * 17);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(le16(bytes, 28), quint16(24));
        QImage back;
        QVERIFY(back.loadFromData(bytes, "BMP"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
        // Only the named file is in the folder, so the save left no working file behind.
        QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList({name}));  // no temporary left
    }

    void failedWriteKeepsTheExistingFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder of the system (/proc)") << "proc";
        QTest::newRow("name of an existing folder") << "folder";
        QTest::newRow("folder that cannot be changed") << "immutable";
        QTest::newRow("no picture in the window") << "nopicture";
    }
    void failedWriteKeepsTheExistingFile() {
        QFETCH(QString, kind);
        QTemporaryDir work;
        QString folder = work.path(), name = QStringLiteral("gr3.bmp");
        const QByteArray old("old contents of gr3.bmp");
        writeFile(work.filePath(name), old);
        // Declared after the temporary folder, so it is destroyed first. The immutable flag is
        // cleared before QTemporaryDir tries to remove the folder.
        struct Unfreeze {
            QString dir;
            ~Unfreeze() {
                if (!dir.isEmpty()) QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir});
            }
        } unfreeze;
        // Each kind blocks the save differently: /proc/version is a system file, "sub" names an
        // existing folder, an immutable folder refuses changes, and nopicture leaves nothing to
        // save.
        if (kind == QLatin1String("proc")) {
            folder = QStringLiteral("/proc");
            name = QStringLiteral("version");
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(work.path()).mkdir(QStringLiteral("sub")));
            name = QStringLiteral("sub");
        } else if (kind == QLatin1String("immutable")) {
            if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), work.path()}) != 0)
                QSKIP("this file system cannot make a folder unchangeable");
            unfreeze.dir = work.path();
        }
        // The target's bytes are recorded before the save, whatever they are, so the check
        // afterwards can require them unchanged.
        const QByteArray before = readAll(folder + QLatin1Char('/') + name);

        TestProgram t;
        Program& p = t.p();
        if (kind != QLatin1String("nopicture"))
            p.form3()->Image1->setPicture(Picture::fromImage(patternImage(640, 480, 1)));
        t.platform.folderAnswers.enqueue(folder);
        t.platform.modalAnswers.enqueue(nameAnswer(name));
        p.form1()->menus.savebmp11->trigger();

        QCOMPARE(t.platform.messageTexts().last(), kBadFile);
        QVERIFY(t.platform.messages.last().title.isEmpty());
        QCOMPARE(readAll(folder + QLatin1Char('/') + name), before);
        // The old gr3.bmp keeps its bytes and stays the only file, so no partial or working file
        // survives the failure.
        QCOMPARE(readAll(work.filePath(QStringLiteral("gr3.bmp"))), old);
        QVERIFY(QDir(work.path()).entryList(QDir::Files).size() == 1);
    }

    // Saves onto a disk that runs out of space: the old file stays byte for byte, the
    // specified failure message is shown instead of the success message, and with room
    // again the same save goes through.
    void fullDiskKeepsTheExistingFile_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shortBy");  // bytes missing on the disk; 0: the disk is full
        QTest::newRow("40 x 30 onto a full disk") << 40 << 30 << 0;
        QTest::newRow("640 x 480, the disk fills in its last bytes") << 640 << 480 << 100;
    }
    void fullDiskKeepsTheExistingFile() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, shortBy);
        SmallDisk disk(1024);
        if (!disk.mounted()) QSKIP("mounting a small file system needs root");
        const QString name = QStringLiteral("gr3.bmp");
        const QByteArray old("old contents of gr3.bmp");
        writeFile(disk.filePath(name), old);
        // Rows of 24 bits padded to four bytes: 40 x 30 needs 54 + 120 x 30 = 3654 bytes, and 640
        // x 480 needs 54 + 1920 x 480 = 921654.
        const qint64 needed = 54 + qint64((width * 3 + 3) / 4 * 4) * height;
        // shortBy 0 fills the disk completely. Otherwise the disk keeps 100 bytes fewer than the
        // file needs, so the write runs out near its end. The returned amount must stay under
        // needed, or the case would test nothing.
        QVERIFY(disk.fillLeaving(shortBy == 0 ? 0 : needed - shortBy) < needed);

        TestProgram t;
        Program& p = t.p();
        p.form3()->Image1->setPicture(Picture::fromImage(patternImage(width, height, 1)));
        auto save = [&] {
            t.platform.folderAnswers.enqueue(disk.path());
            t.platform.modalAnswers.enqueue(nameAnswer(name));
            p.form1()->menus.savebmp11->trigger();
        };
        save();
        QCOMPARE(t.platform.messageTexts().last(), kBadFile);
        QCOMPARE(readAll(disk.filePath(name)), old);
        // Hidden files are listed too, so only the filler and the old file may remain after the
        // failed save.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", name}));

        // With room made, the same queued answers save again, and the file reads back as a BMP of
        // the full size.
        disk.makeRoom();
        save();
        QCOMPARE(t.platform.messageTexts().last(), disk.filePath(name) + kDoneTail);
        QImage back;
        QVERIFY(back.load(disk.filePath(name), "BMP"));
        QCOMPARE(back.size(), QSize(width, height));
    }

    void cancelledFolderOrEmptyName_data() {
        QTest::addColumn<bool>("folderGiven");
        QTest::newRow("folder dialog cancelled") << false;
        QTest::newRow("empty name") << true;
    }
    void cancelledFolderOrEmptyName() {
        QFETCH(bool, folderGiven);
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        p.form3()->Image1->setPicture(Picture::fromImage(patternImage(64, 48, 1)));
        // A null folder answer cancels at the folder dialog, so no name window opens. With a
        // folder given, one window opens and the name left empty cancels.
        t.platform.folderAnswers.enqueue(folderGiven ? work.path() : QString());
        t.platform.modalAnswers.enqueue(nameAnswer(QString()));
        p.form1()->menus.savebmp11->trigger();
        QCOMPARE(t.platform.messageTexts(), QStringList({kSingleNotice, kCancelled}));
        QCOMPARE(t.platform.modalWindows.size(), folderGiven ? 1 : 0);
        QVERIFY(QDir(work.path()).entryList(QDir::Files).isEmpty());
    }

    void rootFolderLosesItsSlash() {
        TestProgram t;
        Program& p = t.p();
        t.platform.folderAnswers.enqueue(QStringLiteral("/"));
        t.platform.modalAnswers.enqueue([](QWidget* w) {
            auto* f8 = qobject_cast<Form8*>(w);
            // A chosen "/" shows an empty Label2 while the list stays at "/", and savepath becomes
            // empty. No name is typed, so the save ends with the cancel message.
            QCOMPARE(f8->Label2->text(), QString());
            QCOMPARE(f8->File1->path(), QStringLiteral("/"));
        });
        p.form1()->menus.savebmp11->trigger();
        QCOMPARE(p.state.savepath, QString());
        QCOMPARE(t.platform.messageTexts().last(), kCancelled);
    }

    void overwriteQuestionOnlyForTheSelectedName() {
        QTemporaryDir work;
        writeFile(work.filePath(QStringLiteral("a.bmp")), "old a");
        writeFile(work.filePath(QStringLiteral("b.jpg")), "old b");
        TestProgram t;
        Program& p = t.p();
        const QImage picture = patternImage(40, 30, 2);
        p.form3()->Image1->setPicture(Picture::fromImage(picture));

        // Clicking a listed file copies its name; declining the question brings back a
        // fresh window (empty name, list of the save folder).
        t.platform.folderAnswers.enqueue(work.path());
        // OK dismisses the notice and Cancel declines the overwrite question.
        t.platform.answers << Answer::Ok << Answer::Cancel;
        QWidget* first = nullptr;
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            first = w;
            nameAnswer(QString(), QStringLiteral("a.bmp"))(w);
        });
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            auto* f8 = qobject_cast<Form8*>(w);
            // Declining brings a new window, not the first one again.
            QVERIFY(w != first);
            QCOMPARE(f8->Text1->text(), QString());
            QCOMPARE(f8->File1->path(), work.path());
            QCOMPARE(f8->Label2->text(), work.path());
            // The list holds only a.bmp and b.jpg.
            QCOMPARE(f8->File1->count(), 2);
            // Typing the name of a listed file without selecting it asks nothing.
            f8->Text1->setText(QStringLiteral("b.jpg"));
        });
        p.form1()->menus.savebmp11->trigger();
        QCOMPARE(t.platform.messageTexts(),
                 QStringList({kSingleNotice, kOverwrite, work.filePath(QStringLiteral("b.jpg")) + kDoneTail}));
        QCOMPARE(t.platform.messages[1].title, QStringLiteral("確認"));
        QVERIFY(t.platform.messages[1].buttons == Buttons::OkCancel);
        // a.bmp keeps its old bytes. b.jpg now holds BMP data, read here with the format forced
        // because its extension says otherwise.
        QCOMPARE(readAll(work.filePath(QStringLiteral("a.bmp"))), QByteArray("old a"));
        QCOMPARE(QImage(work.filePath(QStringLiteral("b.jpg")), "BMP").convertToFormat(QImage::Format_RGB32), picture);

        // Selected and confirmed: overwritten.
        t.platform.messages.clear();
        t.platform.folderAnswers.enqueue(work.path());
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            auto* f8 = qobject_cast<Form8*>(w);
            // The list is refreshed first, so it shows the folder's current files before a.bmp is
            // clicked.
            f8->File1->refresh();
            nameAnswer(QString(), QStringLiteral("a.bmp"))(w);
        });
        p.form1()->menus.savebmp11->trigger();
        // Selecting the listed file asks the question again, and this time a.bmp is overwritten
        // with the picture.
        QCOMPARE(t.platform.messageTexts(),
                 QStringList({kSingleNotice, kOverwrite, work.filePath(QStringLiteral("a.bmp")) + kDoneTail}));
        QCOMPARE(QImage(work.filePath(QStringLiteral("a.bmp"))).convertToFormat(QImage::Format_RGB32), picture);
    }

    void nextSaveShowsThePreviousWindow() {
        QTemporaryDir first, second;
        writeFile(first.filePath(QStringLiteral("x.gif")), "x");
        TestProgram t;
        Program& p = t.p();
        p.form3()->Image1->setPicture(Picture::fromImage(patternImage(20, 10, 3)));
        t.platform.folderAnswers << first.path() << second.path();
        t.platform.modalAnswers.enqueue(nameAnswer(QStringLiteral("one.bmp")));
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            auto* f8 = qobject_cast<Form8*>(w);
            // The second save shows the newly chosen folder in Label2, while the list and the
            // typed name are still those of the first save. The file still goes to the second
            // folder.
            QCOMPARE(f8->Label2->text(), second.path());
            QCOMPARE(f8->File1->path(), first.path());
            QCOMPARE(f8->Text1->text(), QStringLiteral("one.bmp"));
            f8->Text1->setText(QStringLiteral("two.bmp"));
        });
        p.form1()->menus.savebmp11->trigger();
        p.form1()->menus.savebmp11->trigger();
        QVERIFY(QFile::exists(first.filePath(QStringLiteral("one.bmp"))));
        QVERIFY(QFile::exists(second.filePath(QStringLiteral("two.bmp"))));
    }

    void listSaveWritesTheCapturedSheet() {
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        fillSheet(p, 6, 3);
        f2->showNormal();
        f2->resize(660, 373);
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        QTRY_COMPARE(f2->outerWidth(), 9900.0);

        t.platform.folderAnswers.enqueue(work.path());
        t.platform.modalAnswers.enqueue(nameAnswer(QStringLiteral("list.bmp")));
        bool noticeChecked = false;
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            // The wait notice: no OK button, hidden by its own 4000 ms timer.
            auto* f8 = qobject_cast<Form8*>(w);
            // The wait notice reuses the name window with Label5 shown and the OK button hidden.
            QVERIFY(f8->Label5->isVisibleTo(f8));
            QCOMPARE(f8->Label5->text(),
                     QStringLiteral(
                         "これから保存します。しばらく時間がかかりますが，このまましばらくお待ちください。・・・・・"));
            QVERIFY(!f8->Command1->isVisibleTo(f8));
            QVERIFY(f8->Timer1->isActive());
            QCOMPARE(f8->Timer1->interval(), 4000);
            // Showing the window, then emitting the timer's timeout directly, checks that the
            // timeout hides the window without waiting four seconds.
            f8->show();
            QVERIFY(QMetaObject::invokeMethod(f8->Timer1, "timeout"));
            QVERIFY(!f8->isVisible());
            noticeChecked = true;
        });
        p.form1()->menus.albumsave1->trigger();
        QVERIFY(noticeChecked);
        const QString saved = work.filePath(QStringLiteral("list.bmp"));
        QCOMPARE(t.platform.messageTexts(), QStringList({kListNotice, saved + kDoneTail}));
        // Form8 is unloaded once the save completes.
        QVERIFY(!p.form8Loaded());
        const QImage written(saved, "BMP");
        // 653 x 336 is the narrow window's client area in pixels, as in the album's window mode.
        // The file holds the same pixels as the capture canvas.
        QCOMPARE(written.size(), QSize(653, 336));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 p.form5()->canvasImage().convertToFormat(QImage::Format_RGB32));
    }

    void listSaveWithoutAListWindowWritesNothing() {
        QTemporaryDir work;
        TestProgram t;
        Program& p = t.p();
        t.platform.folderAnswers.enqueue(work.path());
        t.platform.modalAnswers.enqueue(nameAnswer(QStringLiteral("list.bmp")));
        p.form1()->menus.albumsave1->trigger();
        // Only the list notice and the no-list failure are shown, and the folder stays empty.
        QCOMPARE(t.platform.messages.size(), 2);
        QCOMPARE(t.platform.messageTexts().last(),
                 QStringLiteral("一覧画像が表示されていないため取り込めません。保存を中止します。"));
        QVERIFY(QDir(work.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestBmpSave)
#include "test_bmp_save.moc"
