/*
 * Tests keeping the list sheet in a file through the saveSheet and openSheet actions, answering
 * their file dialogs through answers queued on the platform before each trigger. buildEditedSheet
 * makes six thumbnails, removes one and changes captions, positions, colours, the heading and menu
 * marks. A sheet saved by one TestProgram is then opened in a fresh one. The two are compared by a
 * grab of the list window at a fixed size, by the album canvas and by where the next added
 * thumbnail lands. Further tests cover missing pictures, unreadable or foreign files, an unknown
 * menu mark, a save that cannot replace its target, and cancelled dialogs.
 */
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "colour/ColourPicker.h"
#include "list/RemoveArrange.h"
#include "output/Form5.h"
#include "../list/ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

const QString kOpenFailedStart = QStringLiteral("一覧ファイルを開けませんでした。一覧表示は変わっていません。\n");
const QString kMissingStart = QStringLiteral(
    "次の画像ファイルが見つからないか読めないため、枠だけを表示しました。ファイルを元の場所に戻してから一覧を開き直すと"
    "表示されます。\n");

// Looks for the action by object name under the menu bar first, then anywhere under Form1. Returns
// null when neither search finds it.
QAction* extrasItem(Program& p, const char* name) {
    auto* a = p.form1()->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    if (!a) a = p.form1()->findChild<QAction*>(QString::fromLatin1(name));
    return a;
}

void saveTo(TestProgram& t, const QString& path) {
    // The answer must be queued before the trigger, because the dialog consumes it while the
    // action runs. cancelledDialogsDoNothing passes an empty path here.
    t.platform.fileAnswers.enqueue(path);
    QAction* save = extrasItem(t.p(), "saveSheet");
    QVERIFY(save);
    save->trigger();
}

void openFrom(TestProgram& t, const QString& path) {
    t.platform.fileAnswers.enqueue(path);
    QAction* open = extrasItem(t.p(), "openSheet");
    QVERIFY(open);
    open->trigger();
}

// The list window at one size, so that two programs show it alike.
QImage listWindowImage(Program& p) {
    Form2* f2 = p.form2();
    f2->showNormal();
    f2->resize(900, 640);
    // A window that never becomes exposed gives a null image, so the comparisons that follow fail
    // instead of grabbing a blank window.
    if (!QTest::qWaitForWindowExposed(f2)) return {};
    // Processes pending events so that queued repaints land before the grab.
    QTest::qWait(0);
    return f2->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage makeAlbum(TestProgram& t) {
    t.platform.modalAnswers.enqueue([](QWidget*) {});  // the title as the sheet has it
    t.p().form1()->menus.albam1->trigger();
    // Returns Form5's canvas in one fixed format, so albums from two programs compare by their
    // pixels.
    return t.p().form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
}

// Holds a place in twips. The defaulted == compares all four values exactly, which suits a
// placement that must come back unchanged.
struct Place {
    double left, top, width, height;
    bool operator==(const Place&) const = default;
};
Place placeOf(const TwipGeometry& g) { return {g.Left(), g.Top(), g.Width(), g.Height()}; }

// A sheet of pictures of every kind, edited the ways a user edits one.
void buildEditedSheet(TestProgram& t, PictureFolder& pics) {
    Program& p = t.p();
    Form1* f1 = p.form1();
    Form2* f2 = p.form2();
    // The pictures differ in kind: a large photo, a JPEG carrying EXIF orientation 6, a
    // progressive JPEG, and three plain colours of different shapes.
    pics.copy(QStringLiteral("photos/kde_Kite_olympus-em1_2560x1600.jpg"), QStringLiteral("a-kite.jpg"));
    pics.copy(QStringLiteral("valid/jpeg/gdkpixbuf_panasonic-gf1_exif-orientation-6.JPG"),
              QStringLiteral("b-turned.jpg"));
    pics.copy(QStringLiteral("valid/jpeg/imagers_progressive_cat-320x240.jpg"), QStringLiteral("c-cat.jpg"));
    pics.make(QStringLiteral("d-red.jpg"), 300, 200, QColor(200, 30, 30));
    pics.make(QStringLiteral("e-green.jpg"), 120, 240, QColor(30, 160, 60));
    pics.make(QStringLiteral("f-blue.jpg"), 400, 100, QColor(30, 60, 200));

    // The two batches of three are added under different caption and pitch settings, so one sheet
    // holds both.
    f1->menus.m11[1]->trigger();  // captions: file name
    choose(t, pics, {QStringLiteral("a-kite.jpg"), QStringLiteral("b-turned.jpg"), QStringLiteral("c-cat.jpg")});
    pressAdd(t);
    f1->menus.m11[5]->trigger();   // captions: display number
    f1->menus.m221[1]->trigger();  // equal pitch
    choose(t, pics, {QStringLiteral("d-red.jpg"), QStringLiteral("e-green.jpg"), QStringLiteral("f-blue.jpg")});
    pressAdd(t);
    QCOMPARE(p.state.maxid, std::int16_t(6));

    caption(t, 1)->setCaption(QStringLiteral("凧あげ（海辺で）"));
    caption(t, 5)->setCaption(QStringLiteral("緑"));
    StepRight(p, *thumb(t, 3));
    StepDown(p, *thumb(t, 3));
    StepLeft(p, *caption(t, 4));
    f2->bringToFrontOnSheet(thumb(t, 4));  // picked: it lies over its neighbour's caption
    // Setting Label2 and the selection to "2" makes Command6 remove thumbnail 2. The saved sheet
    // must keep this gap.
    f1->Label2->setCaption(QStringLiteral("2"));
    p.state.indexn2 = QStringLiteral("2");
    QTest::mouseClick(f1->Command6, Qt::LeftButton);  // "表示消去"
    QVERIFY(!f2->Imagex.exists(2));

    f1->menus.m131[1]->trigger();  // caption frames off
    f1->menus.m141[2]->trigger();  // large captions
    p.state.midasicol = 1;
    colour::applyPickedColour(p, QColor(255, 250, 170));
    colour::applyPickedColour(p, QColor(40, 70, 110));
    f1->menus.al11[1]->trigger();  // album heading on
    f2->Label1->setCaption(QStringLiteral("家族旅行 二〇二四"));
    f2->Label1->setFontPointSize(20);
    f2->Label1->setForeColor(QColor(250, 250, 250));
    f2->Label1->Move(900, 60);
    f1->menus.m21[0]->trigger();  // the next thumbnails in the smallest box
    // A negative left is set on purpose, so the saved sheet must keep a position beyond the
    // sheet's edge.
    f2->Picture1->Move(-150, 120);
    // None of the edits may raise a message.
    QVERIFY(t.platform.messages.isEmpty());
}

}  // namespace

class TestKeepSheet : public QObject {
    Q_OBJECT
private slots:
    void theMenuStandsLastWithItsTwoItems() {
        TestProgram t;
        const QList<QAction*> top = t.p().form1()->menuBar()->actions();
        // The extras menu must be the last top-level entry, and its captions must match in this
        // order.
        QCOMPARE(top.last()->text(), QStringLiteral("拡張"));
        QMenu* extras = top.last()->menu();
        QVERIFY(extras);
        QStringList texts;
        for (QAction* a : extras->actions()) texts << a->text();
        QCOMPARE(texts, QStringList({QStringLiteral("一覧を保存..."), QStringLiteral("一覧を開く..."),
                                     QStringLiteral("サムネイルキャッシュを使う")}));
    }

    void anOpenedSheetIsTheSavedOnePixelForPixel() {
        PictureFolder pics;
        const QString sheetFile = pics.file(QStringLiteral("旅行.avsheet"));
        QImage before, albumBefore;
        Place nextBefore{};
        {
            TestProgram t;
            buildEditedSheet(t, pics);
            before = listWindowImage(t.p());
            saveTo(t, sheetFile);
            QVERIFY(t.platform.messages.isEmpty());
            QVERIFY(QFileInfo(sheetFile).isFile());
            // The album is made after saving, so the file holds the sheet as it was before the
            // album existed.
            albumBefore = makeAlbum(t);
            // The next thumbnail, where the program that made the sheet puts it.
            choose(t, pics, {QStringLiteral("d-red.jpg")});
            pressAdd(t);
            QCOMPARE(t.p().state.maxid, std::int16_t(7));
            nextBefore = placeOf(*thumb(t, 7));
        }
        // Pictures are written down relative to the sheet file, which stands beside them.
        QFile f(sheetFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray json = f.readAll();
        // Pictures are stored by name relative to the sheet file, and the folder's absolute path
        // must not appear in the file.
        QVERIFY(json.contains("\"file\": \"a-kite.jpg\""));
        QVERIFY(!json.contains(pics.path().toUtf8()));

        TestProgram t;
        openFrom(t, sheetFile);
        QCOMPARE(t.platform.messageTexts(), QStringList());
        Program& p = t.p();
        // Six is restored as the highest number, while number 2 stays empty.
        QCOMPARE(p.state.maxid, std::int16_t(6));
        QVERIFY(!p.form2()->Imagex.exists(2));
        QCOMPARE(caption(t, 1)->caption(), QStringLiteral("凧あげ（海辺で）"));
        const QImage after = listWindowImage(p);
        QCOMPARE(after.size(), before.size());
        QVERIFY2(after == before, "the list window differs from the one saved");
        QVERIFY2(makeAlbum(t) == albumBefore, "the album differs from the one made before saving");
        choose(t, pics, {QStringLiteral("d-red.jpg")});
        pressAdd(t);
        QCOMPARE(p.state.maxid, std::int16_t(7));
        // The next thumbnail must land where the first program put it, which shows that pitch and
        // box size were kept.
        QVERIFY(placeOf(*thumb(t, 7)) == nextBefore);
        QCOMPARE(thumb(t, 7)->Width(), 2000.0);  // the box size and equal pitch were kept
    }

    void missingPicturesStayAsFramesUntilTheyAreBack() {
        PictureFolder pics;
        const QString sheetFile = pics.file(QStringLiteral("s.avsheet"));
        {
            TestProgram t;
            buildEditedSheet(t, pics);
            saveTo(t, sheetFile);
        }
        // Two pictures are moved away, so opening must report both paths in one message, in sheet
        // order and separated by newlines.
        QVERIFY(QFile::rename(pics.file(QStringLiteral("c-cat.jpg")), pics.file(QStringLiteral("away.jpg"))));
        QVERIFY(QFile::rename(pics.file(QStringLiteral("e-green.jpg")), pics.file(QStringLiteral("away2.jpg"))));
        TestProgram t;
        openFrom(t, sheetFile);
        QCOMPARE(t.platform.messages.size(), 1);  // one message names both
        QCOMPARE(t.platform.messages[0].text, kMissingStart + pics.file(QStringLiteral("c-cat.jpg")) +
                                                  QLatin1Char('\n') + pics.file(QStringLiteral("e-green.jpg")));
        // A missing picture leaves thumbnail 3 as a bordered frame without a picture.
        QVERIFY(thumb(t, 3) && !thumb(t, 3)->picture() && thumb(t, 3)->border());
        QVERIFY(thumb(t, 1)->picture());
        QCOMPARE(caption(t, 5)->caption(), QStringLiteral("緑"));
        QCOMPARE(t.p().state.maxid, std::int16_t(6));

        // Saved again while the files are away, nothing of them is lost.
        const QString again = pics.file(QStringLiteral("again.avsheet"));
        // Saving while the files are away must keep their names in the file, so the pictures
        // reappear once they are moved back.
        saveTo(t, again);
        QVERIFY(QFile::rename(pics.file(QStringLiteral("away.jpg")), pics.file(QStringLiteral("c-cat.jpg"))));
        QVERIFY(QFile::rename(pics.file(QStringLiteral("away2.jpg")), pics.file(QStringLiteral("e-green.jpg"))));
        t.platform.messages.clear();
        openFrom(t, again);
        QCOMPARE(t.platform.messageTexts(), QStringList());
        QVERIFY(thumb(t, 3)->picture() && thumb(t, 5)->picture());
        // A border remains acceptable only where the template has one.
        QVERIFY(!thumb(t, 3)->border() || t.p().form2()->Imagex.templ()->border());
    }

    void aBadFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not json") << QByteArray("hello")
                                  << QStringLiteral("一覧ファイルの形式ではないか、途中で切れています。");
        QTest::newRow("other format") << QByteArray(R"({"format":"x","version":1})")
                                      << QStringLiteral("一覧ファイルの形式ではありません。");
        QTest::newRow("too new") << QByteArray(R"({"format":"album-viewer-sheet","version":7})")
                                 << QStringLiteral("このプログラムより新しい版（7）の一覧ファイルです。開けません。");
        // Empty input gets the same reason as text that is not JSON.
        QTest::newRow("empty") << QByteArray() << QStringLiteral("一覧ファイルの形式ではないか、途中で切れています。");
    }
    void aBadFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        PictureFolder pics;
        TestProgram t;
        buildEditedSheet(t, pics);
        const QImage before = listWindowImage(t.p());
        // A snapshot of the state is compared field by field, together with a grab of the list
        // window, after the failed open.
        const AppState stateBefore = t.state();
        pics.write(QStringLiteral("bad.avsheet"), bytes);
        openFrom(t, pics.file(QStringLiteral("bad.avsheet")));
        QCOMPARE(t.platform.messageTexts(), QStringList({kOpenFailedStart + pics.file(QStringLiteral("bad.avsheet")) +
                                                         QLatin1Char('\n') + reason}));
        QCOMPARE(t.state().maxid, stateBefore.maxid);
        QCOMPARE(t.state().maxtop, stateBefore.maxtop);
        QCOMPARE(t.state().labelno, stateBefore.labelno);
        QVERIFY(listWindowImage(t.p()) == before);
    }

    void aGoodFileWithAMenuMarkThisProgramLacksChangesNothing() {
        PictureFolder pics;
        const QString sheetFile = pics.file(QStringLiteral("s.avsheet"));
        TestProgram t;
        buildEditedSheet(t, pics);
        saveTo(t, sheetFile);
        QFile f(sheetFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray json = f.readAll();
        f.close();
        // The saved sheet must contain this exact text for the edit to produce a value this
        // program does not know.
        json.replace("\"spacing\": 1", "\"spacing\": 9");
        pics.write(QStringLiteral("s.avsheet"), json);
        const QImage before = listWindowImage(t.p());
        openFrom(t, sheetFile);
        QCOMPARE(t.platform.messages.size(), 1);
        // The message names the offending key, and the list window stays as it was.
        QVERIFY(t.platform.messages[0].text.endsWith(QStringLiteral("（menuMarks.spacing）。")));
        QVERIFY(listWindowImage(t.p()) == before);
    }

    void aFailedSaveSaysSoAndKeepsTheOldFile() {
        PictureFolder pics;
        TestProgram t;
        buildEditedSheet(t, pics);
        // A folder stands where the file would go: it cannot be replaced by the file.
        QVERIFY(QDir(pics.path()).mkpath(QStringLiteral("taken.avsheet/inner")));
        saveTo(t, pics.file(QStringLiteral("taken.avsheet")));
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(t.platform.messages[0].text.startsWith(
            QStringLiteral("一覧を保存できませんでした。前からあるファイルはそのまま残っています。\n")));
        QVERIFY(QFileInfo(pics.file(QStringLiteral("taken.avsheet/inner"))).isDir());
    }

    void cancelledDialogsDoNothing() {
        PictureFolder pics;
        TestProgram t;
        buildEditedSheet(t, pics);
        // Both dialogs open and are cancelled in order. No message appears, no .avsheet file is
        // written and the sheet keeps its six numbers.
        saveTo(t, QString());
        openFrom(t, QString());
        QCOMPARE(t.platform.messageTexts(), QStringList());
        QCOMPARE(t.platform.fileDialogTitles,
                 QStringList({QStringLiteral("一覧を保存"), QStringLiteral("一覧を開く")}));
        QCOMPARE(t.state().maxid, std::int16_t(6));
        QCOMPARE(QDir(pics.path()).entryList({QStringLiteral("*.avsheet")}), QStringList());
    }
};

QTEST_MAIN(TestKeepSheet)
#include "test_keep_sheet.moc"
