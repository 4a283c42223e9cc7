/*
 * Tests the clipboard and print entries of Form1's menus against a TestProgram whose platform
 * records the clipboard image, printed images and shown messages, and replays queued dialog
 * answers. Each test builds its own program, usually fills the list sheet with pattern thumbnails
 * through fillSheet, triggers one menu action and then reads what the platform recorded.
 * onlyChecked confirms that the triggered entry became the one checked entry of its group. The
 * screen-capture test also drives Form2's Timer1 by hand.
 */
#include <QtTest>

#include "output/Form6.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/TestProgram.h"
#include "SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {
const QString kPrintError = QStringLiteral("エラーが発生しました。印刷を取消します。");
// Converting both sides to one format lets QCOMPARE judge images by their pixels, so a different
// storage format alone does not fail a test.
QImage rgb(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }
// True only when entry i is checked and every other entry is not. For example, with three entries
// and i = 0, the states must be checked, unchecked, unchecked.
bool onlyChecked(const QVector<QAction*>& group, int i) {
    for (int k = 0; k < group.size(); ++k)
        if (group[k]->isChecked() != (k == i)) return false;
    return true;
}
}  // namespace

class TestClipboardPrint : public QObject {
    Q_OBJECT
private slots:
    void copiesTheWholePictureOfTheSelectedThumbnail() {
        TestProgram t;
        Program& p = t.p();
        fillSheet(p, 5, 5, QSize(640, 480));  // shown at 1200 x 900 twips (80 x 60 pixels)
        // Thumbnail 3 is selected, and the copy must give its full 640 x 480 source rather than
        // the 80 x 60 pixels it is shown at.
        p.state.indexn2 = QStringLiteral("3");
        p.form1()->menus.clip11[0]->trigger();
        QCOMPARE(t.platform.clipboard.size(), QSize(640, 480));
        QCOMPARE(rgb(t.platform.clipboard), patternImage(640, 480, 3));
        QVERIFY(onlyChecked(p.form1()->menus.clip11, 0));
        QVERIFY(t.platform.messages.isEmpty());
    }

    // Entry 0 copies the thumbnail named by the selection, and entry 1 copies the single-image
    // window. Each row is a case where there is nothing to copy.
    void nothingToCopyLeavesTheClipboardEmpty_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("selected");
        QTest::newRow("no thumbnail selected") << 0 << QString();
        QTest::newRow("selected thumbnail removed") << 0 << QStringLiteral("4");
        // 99999 does not fit in a 16-bit number, so it can name no thumbnail.
        QTest::newRow("number outside 16 bits") << 0 << QStringLiteral("99999");
        QTest::newRow("single-image window empty") << 1 << QStringLiteral("2");
    }
    void nothingToCopyLeavesTheClipboardEmpty() {
        QFETCH(int, entry);
        QFETCH(QString, selected);
        TestProgram t;
        Program& p = t.p();
        fillSheet(p, 5, 5);
        // Thumbnail 4 is removed so that the row selecting "4" points at a gap.
        p.form2()->Imagex.unload(4);
        p.state.indexn2 = selected;
        // The clipboard starts with a picture, so an empty clipboard afterwards shows that the
        // copy cleared it rather than leaving it untouched.
        t.platform.clipboard = patternImage(10, 10, 1);
        p.form1()->menus.clip11[entry]->trigger();
        QVERIFY(t.platform.clipboard.isNull());
        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(onlyChecked(p.form1()->menus.clip11, entry));
    }

    void copiesTheSingleImageAlsoAfterAnAlbum() {
        TestProgram t;
        Program& p = t.p();
        const QImage picture = patternImage(300, 200, 7);
        p.form3()->Image1->setPicture(Picture::fromImage(picture));
        p.form1()->menus.clip11[1]->trigger();
        QCOMPARE(rgb(t.platform.clipboard), picture);

        // After an album the single image is the album.
        fillSheet(p, 3, 3);
        p.form2()->showNormal();
        p.form2()->resize(660, 373);
        QVERIFY(QTest::qWaitForWindowExposed(p.form2()));
        // Form6's text box is emptied before the album is built, which answers the dialog the
        // album entry shows.
        t.platform.modalAnswers.enqueue([](QWidget* w) { qobject_cast<Form6*>(w)->Text1->setText(QString()); });
        p.form1()->menus.albam1->trigger();
        p.form1()->menus.clip11[1]->trigger();
        // The size differs from the 300 x 200 picture, which shows the copy now takes the album.
        QCOMPARE(t.platform.clipboard.size(), QSize(653, 336));

        // Printing the single-image window prints the window that shows the album.
        p.form1()->menus.p11[1]->trigger();
        QCOMPARE(t.platform.printed.size(), 1);
        QCOMPARE(rgb(t.platform.printed[0]), rgb(p.form3()->grab().toImage()));
        QVERIFY(onlyChecked(p.form1()->menus.p11, 1));
    }

    void screenCaptureRequestLiftsTheListWindow() {
        TestProgram t;
        Program& p = t.p();
        Form2* f2 = p.form2();
        f2->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        QTRY_VERIFY(f2->windowState() & Qt::WindowMaximized);
        double topDuringMessage = 1;
        // Records Form2's top at the moment the message appears, to prove the window was already
        // lifted before the user read it.
        t.platform.onMessage = [&](const ShownMessage&) { topDuringMessage = f2->outerTop(); };
        p.form1()->menus.clip11[2]->trigger();

        QCOMPARE(t.platform.messageTexts(),
                 QStringList(
                     {QStringLiteral("表示中の画面の画像一覧表をクリップボードに取込みますので OK をクリックした後に\n"
                                     "「Ctrl」キーと「PrintScreen」キーを同時に押して下さい。")}));
        QVERIFY(t.platform.messages[0].title.isEmpty());
        // A window stands on whole pixels: -400 twips is -27 pixels, 11520 - 1 twips 768.
        QCOMPARE(topDuringMessage, -405.0);
        QVERIFY(!(f2->windowState() & Qt::WindowMaximized));
        QCOMPARE(f2->frameGeometry(), QRect(0, -27, 1024, 768));
        QVERIFY(f2->Timer1->isActive());
        QCOMPARE(f2->Timer1->interval(), 5000);
        QVERIFY(onlyChecked(p.form1()->menus.clip11, 2));

        // The timer's one tick puts the window back down.
        QVERIFY(QMetaObject::invokeMethod(f2->Timer1, "timeout"));
        QCOMPARE(f2->frameGeometry().top(), 0);
        QVERIFY(!f2->Timer1->isActive());
    }

    void takesThePictureFromTheClipboard_data() {
        QTest::addColumn<bool>("hasPicture");
        QTest::newRow("picture") << true;
        QTest::newRow("no picture") << false;
    }
    void takesThePictureFromTheClipboard() {
        QFETCH(bool, hasPicture);
        TestProgram t;
        Program& p = t.p();
        Form3* f3 = p.form3();
        // A picture and a position are set first, so the test can see that the clipboard content
        // replaces the picture while the geometry stays as it was.
        f3->Image1->setPicture(Picture::fromImage(patternImage(50, 50, 1)));
        f3->Image1->setGeometryTw(960, 840, 3000, 2000);
        const QImage picture = patternImage(320, 240, 9);
        if (hasPicture) t.platform.clipboard = picture;
        p.form1()->menus.clip2->trigger();
        QVERIFY(f3->isVisible());
        // Never shown before: the window comes up maximised, as it was designed.
        QVERIFY(f3->windowState() & Qt::WindowMaximized);
        QTRY_COMPARE(f3->size(), QSize(1024, 768));
        if (hasPicture) {
            QCOMPARE(rgb(f3->Image1->picture()->fullImage()), picture);
        } else {
            // With nothing on the clipboard, the earlier picture is cleared rather than kept.
            QVERIFY(!f3->Image1->picture());
        }
        // Stretched as before: size and place stay.
        QCOMPARE(f3->Image1->Left(), 960.0);
        QCOMPARE(f3->Image1->Width(), 3000.0);
        QVERIFY(t.platform.messages.isEmpty());
    }

    void printsTheListWindowAsItShows() {
        TestProgram t;
        Program& p = t.p();
        fillSheet(p, 4, 4);
        p.form2()->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.form2()));
        p.form1()->menus.p11[0]->trigger();
        QCOMPARE(t.platform.printed.size(), 1);
        QCOMPARE(t.platform.printed[0].size(), p.form2()->size());
        QCOMPARE(rgb(t.platform.printed[0]), rgb(p.form2()->grab().toImage()));
        QVERIFY(onlyChecked(p.form1()->menus.p11, 0));
        QVERIFY(t.platform.messages.isEmpty());
    }

    void printFailureShowsTheMessage_data() {
        QTest::addColumn<int>("entry");
        QTest::newRow("list window") << 0;
        QTest::newRow("single-image window") << 1;
    }
    void printFailureShowsTheMessage() {
        QFETCH(int, entry);
        TestProgram t;
        Program& p = t.p();
        // Without a printer every print fails. The entry is still checked and one message with an
        // empty title and only an OK button is shown.
        t.platform.hasPrinter = false;
        p.form1()->menus.p11[entry]->trigger();
        QCOMPARE(t.platform.messageTexts(), QStringList({kPrintError}));
        QVERIFY(t.platform.messages[0].title.isEmpty());
        QVERIFY(t.platform.messages[0].buttons == Buttons::Ok);
        QVERIFY(onlyChecked(p.form1()->menus.p11, entry));
    }
};

QTEST_MAIN(TestClipboardPrint)
#include "test_clipboard_print.moc"
