// The slideshow: starting, ticking (driven by calling the tick directly), skipping
// removed thumbnails, the end of the sheet, stopping, the slide time and the size modes.
#include <QLineEdit>
#include <QtTest>

#include "slideshow/Slideshow.h"
#include "ui/single/SingleFixture.h"

using namespace av;
using namespace av::test;

namespace {

const QString kEnd = QStringLiteral("スライドショーの終了です。");
const QString kSelectFirst = QStringLiteral(
    "スライドショーを開始したい画像をダブルクリックして\n"
    "選択してから「スライドショー」を実行してください。");

// Reads the check state of the three slideshow menu actions in menu order. startShow triggers
// index 0 for an ascending show and index 1 for a descending one, and index 2 is the stop item.
// Tests compare the result with a three-element list.
QList<bool> marks(Program& p) {
    QList<bool> m;
    for (QAction* a : p.form1()->menus.m31) m << a->isChecked();
    return m;
}

// A sheet of n 4:3 thumbnails with `removed` unloaded; maxid stays n.
void makeSheetWithGaps(Program& p, int n, const QList<int>& removed) {
    // Every thumbnail is 768 x 576 pixels, the 4:3 shape that the size-mode layouts below are
    // worked out for.
    makeSheet(p, QList<QSize>(n, QSize(768, 576)));
    // Unloading removes only those elements, so the other numbers and maxid do not close up and
    // the show must skip the gaps.
    for (int k : removed) p.form2()->Imagex.unload(k);
}

int shownNumber(Program& p) {
    // Finds the slide by picture identity rather than by caption, so a caption that disagrees with
    // the picture is caught. -1 means that no thumbnail's picture is on view.
    for (const auto& [n, e] : p.form2()->Imagex.elements())
        if (e->picture() == p.form3()->Image1->picture()) return n;
    return -1;
}

void startShow(Program& p, int selected, int stp) {
    select(p, selected);
    // A positive stp picks the ascending start item and zero or negative picks the descending one.
    // The selection is made first because starting reads it.
    p.form1()->menus.m31[stp > 0 ? 0 : 1]->trigger();
}

}  // namespace

class TestSlideshow : public QObject {
    Q_OBJECT
private slots:
    void showRunsThroughTheSheetSkippingRemoved_data() {
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("stp");
        QTest::addColumn<QList<int>>("ticks");
        // Ascending from 2 steps to 3, jumps over the unloaded 4 and 5 to 6, then goes to 7 and 8.
        // 8 is maxid, so the tick that shows it also ends the show.
        QTest::newRow("ascending from 2 without 4 and 5") << QList<int>{4, 5} << 2 << 1 << QList<int>{3, 6, 7, 8};
        // Descending from 6 goes to 5, skips 3 and 4 to reach 2, then ends on 1.
        QTest::newRow("descending from 6 without 3 and 4") << QList<int>{3, 4} << 6 << -1 << QList<int>{5, 2, 1};
    }
    void showRunsThroughTheSheetSkippingRemoved() {
        QFETCH(QList<int>, removed);
        QFETCH(int, from);
        QFETCH(int, stp);
        QFETCH(QList<int>, ticks);
        TestProgram t;
        Program& p = t.p();
        makeSheetWithGaps(p, 8, removed);
        Form1* f1 = p.form1();
        Form3* f3 = p.form3();
        startShow(p, from, stp);

        // The selected picture is on view at once.
        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(f3->isVisible());
        QVERIFY(f3->Image1->isVisible());
        QCOMPARE(shownNumber(p), from);
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. ") + QString::number(from));
        QCOMPARE(f3->windowTitle(), QStringLiteral("スライドショー表示"));
        // Starting minimises both list-side windows, so only the slide window stays in front.
        QVERIFY(minimised(f1));
        QVERIFY(minimised(p.form2()));
        QVERIFY(f1->Timer1->isActive());
        // The slide-time box is left at its start item, so 5 seconds gives 5000 ms.
        QCOMPARE(f1->Timer1->interval(), 5000);
        QCOMPARE(marks(p), (QList<bool>{stp > 0, stp < 0, false}));

        for (int i = 0; i < ticks.size(); ++i) {
            const bool last = i == ticks.size() - 1;
            bool checkedAtMessage = false;
            // The handler is replaced each round so the flag and the last-picture check belong to
            // this tick. It runs while the message is open, which lets the test see the state at
            // that moment rather than after the message closes.
            t.platform.onMessage = [&](const ShownMessage& m) {
                QCOMPARE(m.text, kEnd);
                QCOMPARE(m.title, QStringLiteral("メッセージ"));
                // The end message comes with the last picture on view, the timer already off.
                QVERIFY(f3->Image1->isVisible());
                QCOMPARE(shownNumber(p), ticks.last());
                QVERIFY(!f1->Timer1->isActive());
                checkedAtMessage = true;
            };
            // Calls the tick directly instead of waiting on Timer1, so the test does not depend on
            // the interval.
            slideshow::tick(p);
            QCOMPARE(shownNumber(p), ticks[i]);
            QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. ") + QString::number(ticks[i]));
            QVERIFY(f3->Image1->isVisible());
            // Messages pile up across ticks, so a list holding exactly one message on the last
            // tick proves that no earlier tick showed one.
            QCOMPARE(t.platform.messages.size(), last ? 1 : 0);
            QCOMPARE(checkedAtMessage, last);
            QCOMPARE(f1->Timer1->isActive(), !last);
        }
        // The end leaves the check marks and the selection as they were.
        QCOMPARE(marks(p), (QList<bool>{stp > 0, stp < 0, false}));
        // indexn2 holds the selected number as text, and ticking does not move it to the slide on
        // view.
        QCOMPARE(t.state().indexn2, QString::number(from));
    }

    void showFromEitherEndStopsAtTheFirstTickHidden_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("stp");
        // 5 is maxid of this sheet, so an ascending show from it has no next slide. The same holds
        // for 1 in a descending show.
        QTest::newRow("ascending from maxid") << 5 << 1;
        QTest::newRow("descending from 1") << 1 << -1;
    }
    void showFromEitherEndStopsAtTheFirstTickHidden() {
        QFETCH(int, from);
        QFETCH(int, stp);
        TestProgram t;
        Program& p = t.p();
        makeSheetWithGaps(p, 5, {});
        startShow(p, from, stp);
        QCOMPARE(shownNumber(p), from);
        Form3* f3 = p.form3();
        // Unlike an end in mid-sheet, the image is already hidden when the message appears,
        // because the first tick had no picture to show.
        t.platform.onMessage = [&](const ShownMessage&) {
            QVERIFY(!f3->Image1->isVisible());
            QVERIFY(!p.form1()->Timer1->isActive());
        };
        slideshow::tick(p);
        QCOMPARE(t.platform.messageTexts(), QStringList{kEnd});
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("メッセージ"));
        QVERIFY(!f3->Image1->isVisible());
        QVERIFY(!p.form1()->Timer1->isActive());
    }

    void nothingSelectedStartsNothing() {
        TestProgram t;
        Program& p = t.p();
        makeSheetWithGaps(p, 3, {});
        // Triggers the ascending start with no select call, so no thumbnail is selected.
        p.form1()->menus.m31[0]->trigger();
        QCOMPARE(t.platform.messageTexts(), QStringList{kSelectFirst});
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("メッセージ"));
        QVERIFY(!p.form1()->Timer1->isActive());
        QVERIFY(!p.form3()->isVisible());
        QVERIFY(!minimised(p.form1()));
        // A refused start sets no mark, not even the stop item.
        QCOMPARE(marks(p), (QList<bool>{false, false, false}));
    }

    void emptiedSelectionStopsAfterTheMessage() {
        TestProgram t;
        Program& p = t.p();
        makeSheetWithGaps(p, 5, {});
        startShow(p, 2, 1);
        slideshow::tick(p);
        // Selecting 0 stands for the emptied selection.
        select(p, 0);  // the thumbnails were rearranged, which empties the selection
        bool runningAtMessage = false;
        // Records whether the timer still ran when the message appeared, which shows that the stop
        // comes after the message.
        t.platform.onMessage = [&](const ShownMessage&) { runningAtMessage = p.form1()->Timer1->isActive(); };
        slideshow::tick(p);
        QCOMPARE(t.platform.messageTexts(), QStringList{kSelectFirst});
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("メッセージ"));
        QVERIFY(runningAtMessage);
        QVERIFY(!p.form1()->Timer1->isActive());
        // The picture of the previous tick stays on view.
        QCOMPARE(shownNumber(p), 3);
        QVERIFY(p.form3()->Image1->isVisible());
    }

    void slideTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");  // 0: refused with `message`
        QTest::addColumn<QString>("message");
        // The text is read as seconds with a fraction: 2.5 x 1000 = 2500 ms.
        QTest::newRow("2.5 typed") << "2.5" << 2500 << QString();
        QTest::newRow("listed 15") << "15" << 15000 << QString();
        QTest::newRow("not a number") << QStringLiteral("五") << 0
                                      << QStringLiteral("スライド時間(秒)には秒数を数字で入力してください。");
        QTest::newRow("zero") << "0" << 0
                              << QStringLiteral("スライド時間(秒)には0.001秒以上の秒数を入力してください。");
        QTest::newRow("negative") << "-2" << 0
                                  << QStringLiteral("スライド時間(秒)には0.001秒以上の秒数を入力してください。");
        // 9999999 s is 9999999000 ms, beyond the int interval a QTimer takes. The limit in the
        // message, 2147483 s, is the most whole seconds that fit in 2147483647 ms.
        QTest::newRow("too large for the timer")
            << "9999999" << 0
            << QStringLiteral("スライド時間(秒)が長すぎます。\n2147483秒以下の秒数を入力してください。");
    }
    void typedSlideTimeIsTakenAsTyped() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        QCOMPARE(f1->Combo1->currentIndex(), 1);  // "5" is the chosen item at start
        f1->activateWindow();
        f1->Combo1->lineEdit()->setFocus();
        QTRY_VERIFY(f1->Combo1->lineEdit()->hasFocus());
        f1->Combo1->lineEdit()->selectAll();
        // Selecting all and typing "1" replaces the text. The check below shows that the box did
        // not complete it to a longer listed item.
        QTest::keyClicks(f1->Combo1->lineEdit(), QStringLiteral("1"));  // the start of "10" and "15"
        QTest::keyClick(f1->Combo1->lineEdit(), Qt::Key_Return);
        QCOMPARE(f1->Combo1->currentText(), QStringLiteral("1"));
        QCOMPARE(f1->Combo1->count(), 6);  // Enter does not add the text to the list
        makeSheetWithGaps(t.p(), 3, {});
        startShow(t.p(), 1, 1);
        // The typed "1" is used as one second, not as a listed item that begins with it.
        QCOMPARE(f1->Timer1->interval(), 1000);
    }

    void slideTime() {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QFETCH(QString, message);
        TestProgram t;
        Program& p = t.p();
        Form1* f1 = p.form1();
        makeSheetWithGaps(p, 5, {});
        // The text is set before the start because the interval is read when the show starts.
        f1->Combo1->setEditText(text);
        startShow(p, 2, 1);
        // A row with ms of zero must be refused.
        if (ms) {
            QVERIFY(t.platform.messages.isEmpty());
            QVERIFY(f1->Timer1->isActive());
            QCOMPARE(f1->Timer1->interval(), ms);
            return;
        }
        // Refused: no show starts and nothing changes.
        QCOMPARE(t.platform.messageTexts(), QStringList{message});
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("メッセージ"));
        QVERIFY(!f1->Timer1->isActive());
        QVERIFY(!p.form3()->isVisible());
        QVERIFY(!minimised(f1));
        QCOMPARE(marks(p), (QList<bool>{false, false, false}));

        // A show already running goes on unchanged.
        t.platform.messages.clear();
        f1->Combo1->setEditText(QStringLiteral("3"));
        // A valid 3-second show, ascending from 2 and then moved on once to 3.
        startShow(p, 2, 1);
        slideshow::tick(p);
        f1->Combo1->setEditText(text);
        // A descending start from 5 with the refused text must not touch the running show. The
        // interval, the marks and the direction all stay, and the tick after it still ascends from
        // 3 to 4.
        startShow(p, 5, -1);
        QCOMPARE(t.platform.messageTexts(), QStringList{message});
        QVERIFY(f1->Timer1->isActive());
        QCOMPARE(f1->Timer1->interval(), 3000);
        QCOMPARE(marks(p), (QList<bool>{true, false, false}));
        QCOMPARE(shownNumber(p), 3);
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 4);
    }

    void restartingWhileRunning() {
        TestProgram t;
        Program& p = t.p();
        Form1* f1 = p.form1();
        makeSheetWithGaps(p, 8, {});
        startShow(p, 2, 1);
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 3);
        f1->Combo1->setEditText(QStringLiteral("7"));
        // A second start while a show runs takes the new slide time, direction and selection at
        // once. The first tick of the new show then descends from 6 to 5.
        startShow(p, 6, -1);
        QCOMPARE(shownNumber(p), 6);
        QCOMPARE(p.form3()->Label3->caption(), QStringLiteral("  N0. 6"));
        QCOMPARE(marks(p), (QList<bool>{false, true, false}));
        QCOMPARE(f1->Timer1->interval(), 7000);
        QVERIFY(f1->Timer1->isActive());
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 5);
        QVERIFY(t.platform.messages.isEmpty());
    }

    void slideEndButtonLeavesThePictureOnView() {
        TestProgram t;
        Program& p = t.p();
        Form1* f1 = p.form1();
        makeSheetWithGaps(p, 5, {});
        startShow(p, 2, 1);
        slideshow::tick(p);
        // Command11 ends the show the way the stop item does: the timer stops and only the stop
        // mark is checked, while the slide window keeps the current picture.
        f1->Command11->click();
        QVERIFY(!f1->Timer1->isActive());
        QCOMPARE(marks(p), (QList<bool>{false, false, true}));
        QVERIFY(p.form3()->isVisible());
        QVERIFY(p.form3()->Image1->isVisible());
        QCOMPARE(shownNumber(p), 3);
        QCOMPARE(p.form3()->Label3->caption(), QStringLiteral("  N0. 3"));
        QVERIFY(t.platform.messages.isEmpty());
    }

    void stopMenuNeedsNoSelection() {
        TestProgram t;
        Program& p = t.p();
        Form1* f1 = p.form1();
        makeSheetWithGaps(p, 5, {});
        startShow(p, 2, 1);
        // The selection is emptied before the stop to show that stopping does not read it.
        select(p, 0);
        f1->menus.m31[2]->trigger();
        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(!f1->Timer1->isActive());
        QCOMPARE(marks(p), (QList<bool>{false, false, true}));
        QCOMPARE(p.form3()->windowTitle(), QStringLiteral("スライドショー表示"));
        QVERIFY(minimised(f1));
        QVERIFY(minimised(p.form2()));
        // Stopping leaves the window layout and the starting slide, 2, untouched.
        QCOMPARE(shownNumber(p), 2);

        // Also when no show ever ran.
        TestProgram fresh;
        fresh.p().form1()->menus.m31[2]->trigger();
        QVERIFY(fresh.platform.messages.isEmpty());
        QCOMPARE(marks(fresh.p()), (QList<bool>{false, false, true}));
    }

    // Where each size mode puts the selected picture when the show starts.
    void startLaysOutBySizeMode_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRectF>("image");
        QTest::addColumn<QPointF>("label");
        // A 768 x 576 picture on a 15360 x 11520 screen.
        QTest::newRow("0 with the task bar") << 0 << false << QRectF(0, 0, 15360, 11520) << QPointF(0, -200);
        QTest::newRow("1 maximum") << 1 << true << QRectF(0, 0, 15360, 11520) << QPointF(0, -200);
        // At 15 twips per pixel, 768 x 576 pixels is 11520 x 8640 twips. Centred, that gives
        // (15360 - 11520) / 2 = 1920 and (11520 - 8640) / 2 = 1440.
        QTest::newRow("2 actual size") << 2 << true << QRectF(1920, 1440, 11520, 8640) << QPointF(1920, 1240);
        // 1100 twips on each side leaves 15360 - 2200 = 13160 wide. Fitted to that width, the 4:3
        // picture is 13160 x 0.75 = 9870 high.
        QTest::newRow("3 middle") << 3 << true << QRectF(1100, 850, 13160, 9870) << QPointF(1100, 650);
        // 2500 twips on each side leaves 10360 wide, and 10360 x 0.75 = 7770 high.
        QTest::newRow("4 small") << 4 << true << QRectF(2500, 1500, 10360, 7770) << QPointF(2500, 1300);
        // Free size: the image stays where it was dropped and fits the free-size box of
        // 6000 x 3000 by height; the label stays where the size-mode menu put it.
        QTest::newRow("5 free size") << 5 << true << QRectF(500, 400, 4000, 3000) << QPointF(0, -200);
    }
    void startLaysOutBySizeMode() {
        QFETCH(int, mode);
        QFETCH(bool, maximised);
        QFETCH(QRectF, image);
        QFETCH(QPointF, label);
        TestProgram t;
        Program& p = t.p();
        Form3* f3 = p.form3();
        makeSheetWithGaps(p, 3, {});
        // shows11 holds one action per size mode, in the order the rows number them.
        p.form1()->menus.shows11[mode]->trigger();
        if (mode == 5) {
            // In free size the image's current place and the box in scrwidth and scrheight are
            // inputs, so they are set before the start.
            f3->Image1->Move(500, 400);
            t.state().scrwidth = 6000;
            t.state().scrheight = 3000;
        }
        startShow(p, 2, 1);
        QCOMPARE(shownNumber(p), 2);
        // Only mode 0 leaves the window unmaximised.
        QCOMPARE(bool(f3->windowState() & Qt::WindowMaximized), maximised);
        QCOMPARE(geometryTw(f3->Image1), image);
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), label);
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. 2"));
        QVERIFY(f3->Image1->isVisible());
    }

    void eachTickUsesTheCurrentModeAndBox() {
        TestProgram t;
        Program& p = t.p();
        Form1* f1 = p.form1();
        Form3* f3 = p.form3();
        // Thumbnails 1 to 5 are 4:3, 3:4, 16:9, 4:3 and 4:3, so successive ticks meet different
        // shapes.
        makeSheet(p, {QSize(768, 576), QSize(576, 768), QSize(768, 432), QSize(768, 576), QSize(768, 576)});
        startShow(p, 1, 1);
        QCOMPARE(geometryTw(f3->Image1), QRectF(0, 0, 15360, 11520));

        // Middle size chosen while the show runs: the portrait picture fits the new box.
        f1->menus.shows11[3]->trigger();
        // The portrait picture fits the middle box's 9870 height and is 9870 x 576 / 768 = 7402.5
        // wide, placed at the box's left and top.
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 2);
        QCOMPARE(geometryTw(f3->Image1), QRectF(1100, 850, 7402.5, 9870));
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), QPointF(1100, 650));

        // Actual size: centred at the natural size.
        f1->menus.shows11[2]->trigger();
        // 768 x 432 pixels is 11520 x 6480 twips. Centred, the top is (11520 - 6480) / 2 = 2520
        // and the label 200 above it is at 2320.
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 3);
        QCOMPARE(geometryTw(f3->Image1), QRectF(1920, 2520, 11520, 6480));
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), QPointF(1920, 2320));

        // Free size set by a right-drag: fitted into it where the image stands.
        f1->menus.shows11[5]->trigger();
        // The 4000 x 6000 box is taller than 4:3, so picture 4 fits by width. It is 4000 wide and
        // 4000 x 0.75 = 3000 high, at the image's spot 300, 200.
        f3->Image1->Move(300, 200);
        t.state().scrwidth = 4000;
        t.state().scrheight = 6000;
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 4);
        QCOMPARE(geometryTw(f3->Image1), QRectF(300, 200, 4000, 3000));
        // The tick copies the free-size box into pwidth3 and pheight3.
        QCOMPARE(t.state().pwidth3, 4000);
        QCOMPARE(t.state().pheight3, 6000);
        // On this tick the label follows the image, 200 above its top: 200 - 200 = 0.
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), QPointF(300, 0));
    }

    void tickClearsTheDrawing() {
        TestProgram t;
        Program& p = t.p();
        Form3* f3 = p.form3();
        makeSheetWithGaps(p, 3, {});
        startShow(p, 1, 1);
        // Paints over the form's drawing layer, and the region passed to drawingChanged covers the
        // whole form, so hasDrawing becomes true.
        f3->paintDrawing([](QPainter& d) {
            d.fillRect(QRect(0, 0, 9999, 9999), Qt::white);
        });  // an outline left by a resize under way
        f3->drawingChanged(QRegion(f3->rect()));
        QVERIFY(f3->hasDrawing());
        slideshow::tick(p);
        QVERIFY(!f3->hasDrawing());
    }

    // In free size the start and the tick let queued events run; a stop among them wins.
    void stopWhileTheShowYieldsWins() {
        TestProgram t;
        Program& p = t.p();
        Form1* f1 = p.form1();
        Form3* f3 = p.form3();
        makeSheetWithGaps(p, 3, {});
        f1->menus.shows11[5]->trigger();
        // A queued click runs only when events are processed. In free size the start processes
        // them, so this stop lands in the middle of the start.
        QMetaObject::invokeMethod(f1->Command11, &QPushButton::click, Qt::QueuedConnection);
        startShow(p, 1, 1);
        // The stop won: the timer is off, only the stop mark is set and the slide window was never
        // shown.
        QVERIFY(!f1->Timer1->isActive());
        QCOMPARE(marks(p), (QList<bool>{false, false, true}));
        QVERIFY(!f3->isVisible());

        // The second start has no queued stop and runs. The tick below then yields to the click
        // queued after it.
        startShow(p, 1, 1);
        QVERIFY(f1->Timer1->isActive());
        QMetaObject::invokeMethod(f1->Command11, &QPushButton::click, Qt::QueuedConnection);
        slideshow::tick(p);
        QVERIFY(!f1->Timer1->isActive());
        // The tick is cut short before it moves on, so slide 1 stays on view and no end message
        // appears.
        QCOMPARE(shownNumber(p), 1);
        QVERIFY(f3->Image1->isVisible());
        QVERIFY(t.platform.messages.isEmpty());
    }

    void nextPictureIsScaledAheadOfTheTick() {
        TestProgram t;
        Program& p = t.p();
        Form3* f3 = p.form3();
        makeSheetWithGaps(p, 4, {});
        startShow(p, 1, 1);
        // Compares the top-left pixel of a thumbnail's full picture with the centre of what the
        // image draws, to tell which picture is on view.
        const auto colourOf = [&](int n) { return thumbPicture(p, n)->fullImage().pixelColor(0, 0); };
        const auto colourOnView = [&] {
            const QImage shown = f3->Image1->grab().toImage();
            return shown.pixelColor(shown.width() / 2, shown.height() / 2);
        };
        // What the image draws: the picture scaled ahead, when there is one at its size.
        const auto drawsScaledAhead = [&](int n) {
            // ready gives a null result when nothing was scaled for that picture at that size. A
            // non-null result means the prepared copy is what gets drawn.
            return !f3->scaledAhead().ready(thumbPicture(p, n).get(), f3->Image1->size()).isNull();
        };

        // Processes events until the next slide has been prepared.
        QTRY_VERIFY(slideshow::nextTickIsPrepared(p));
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 2);
        QVERIFY(drawsScaledAhead(2));
        QCOMPARE(colourOnView(), colourOf(2));

        // A size mode chosen after the picture was prepared: it no longer fits and the
        // picture is drawn from the whole picture instead.
        QTRY_VERIFY(slideshow::nextTickIsPrepared(p));
        // Small mode shrinks the image box, so the copy prepared at the old size no longer matches
        // it.
        p.form1()->menus.shows11[4]->trigger();
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 3);
        QVERIFY(!drawsScaledAhead(3));
        QCOMPARE(colourOnView(), colourOf(3));

        // Prepared again for the new box.
        QTRY_VERIFY(slideshow::nextTickIsPrepared(p));
        slideshow::tick(p);
        QVERIFY(drawsScaledAhead(4));
        QCOMPARE(colourOnView(), colourOf(4));
    }

    void nextPictureIsDecodedAheadOfTheTick() {
        const QString dir = QStringLiteral(AV_CORPUS_DIR "/photos/");
        const QStringList files{QStringLiteral("kde_Kite_olympus-em1_2560x1600.jpg"),
                                QStringLiteral("kde_Path_olympus-em1_2560x1600.jpg"),
                                QStringLiteral("mate_wood_konica-minolta-z5_2560x1920.JPG")};
        TestProgram t;
        Program& p = t.p();
        QList<PicturePtr> pics;
        for (int n = 1; n <= files.size(); ++n) {
            // Loaded with a 160 x 120 thumbnail size. The full picture becomes ready later, which
            // fullIsReady reports.
            PicturePtr pic = Picture::load(dir + files[n - 1], QSize(160, 120), nullptr);
            QVERIFY(pic);
            pics << pic;
            p.form2()->Imagex.load(n)->setPicture(pic);
        }
        // Set by hand because these pictures go into the sheet directly rather than through
        // makeSheet.
        t.state().maxid = 3;
        startShow(p, 3, -1);
        // Descending from 3, the next slide is 2, so its full picture (index 1) is decoded before
        // any tick.
        QTRY_VERIFY(pics[1]->fullIsReady());
        slideshow::tick(p);
        QCOMPARE(shownNumber(p), 2);
        // Once slide 2 is on view, slide 1 (index 0) is decoded next.
        QTRY_VERIFY(pics[0]->fullIsReady());
    }
};

QTEST_MAIN(TestSlideshow)
#include "test_slideshow.moc"
