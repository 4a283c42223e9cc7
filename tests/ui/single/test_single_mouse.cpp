// The mouse and keys in the single-image window: stepping, moving and resizing the
// image, the remark captions, Escape, F1 and F2.
#include <QtTest>

#include "SingleFixture.h"

using namespace av;
using namespace av::test;

namespace {
const QString kLast = QStringLiteral("最後の画像です。");
const QString kFirst = QStringLiteral("最初の画像です。これ以上戻れません。");

// A sheet of eight 4:3 thumbnails with some removed, thumbnail `n` enlarged in mode 1.
struct Shown {
    TestProgram t;
    Form3* f3;
    ImageControl* img;
    explicit Shown(int n, QList<int> removed = {}, int count = 8) {
        makeSheet(t.p(), QList<QSize>(count, QSize(768, 576)));
        for (int r : removed) t.p().form2()->Imagex.unload(r);
        t.p().form1()->menus.shows11[1]->trigger();
        select(t.p(), n);
        t.p().form1()->Command8->click();
        f3 = t.p().form3();
        img = f3->Image1;
        // Form1 and Form2 come back, so that a later minimise can be seen.
        t.p().form1()->setWindowState(Qt::WindowNoState);
        t.p().form2()->setWindowState(Qt::WindowNoState);
    }
    // Records, for each message, whether both other windows were minimised when it showed.
    QList<bool> minimisedAtMessages;
    void watchMessages() {
        t.platform.onMessage = [this](const ShownMessage&) {
            minimisedAtMessages << (minimised(t.p().form1()) && minimised(t.p().form2()));
        };
    }
};
}  // namespace

class TestSingleMouse : public QObject {
    Q_OBJECT
private slots:
    void stepping_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QString>("how");  // image-left, image-right, back-left, back-right
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("shown");  // thumbnail on view afterwards, 0: image hidden
        QTest::addColumn<QString>("message");
        QTest::newRow("click on image: next") << 3 << QList<int>{} << "image-left"
                                              << "  NO.4" << 4 << "";
        QTest::newRow("over removed 4 and 5 to 6") << 3 << QList<int>{4, 5} << "image-left"
                                                   << "  NO.6" << 6 << "";
        QTest::newRow("press on background: next") << 3 << QList<int>{4, 5} << "back-left"
                                                   << "  NO.6" << 6 << "";
        QTest::newRow("right click: previous") << 3 << QList<int>{2} << "image-right"
                                               << "  NO.1" << 1 << "";
        QTest::newRow("back with 1 and 2 removed") << 3 << QList<int>{1, 2} << "image-right"
                                                   << "  N0. 3" << 0 << kFirst;
        QTest::newRow("last picture") << 8 << QList<int>{} << "image-left"
                                      << "  N0. 8" << 8 << kLast;
        QTest::newRow("first picture, image") << 1 << QList<int>{} << "image-right"
                                              << "  N0. 1" << 1 << kFirst;
        QTest::newRow("first picture, background") << 1 << QList<int>{} << "back-right"
                                                   << "  N0. 1" << 1 << kFirst;
        QTest::newRow("nothing showable up to maxid") << 6 << QList<int>{7} << "image-left"
                                                      << "  N0. 6" << 6 << kLast;
    }
    void stepping() {
        QFETCH(int, from);
        QFETCH(QList<int>, removed);
        QFETCH(QString, how);
        QFETCH(QString, label);
        QFETCH(int, shown);
        QFETCH(QString, message);
        Shown s(from, removed);
        if (QTest::currentDataTag() == QLatin1String("nothing showable up to maxid")) {
            // The last thumbnail holds a picture that cannot be measured.
            s.t.p().form2()->Imagex.at(8)->setPicture(Picture::fromImage(QImage()));
        }
        s.watchMessages();
        const Qt::MouseButton b = how.endsWith(QLatin1String("left")) ? Qt::LeftButton : Qt::RightButton;
        if (how.startsWith(QLatin1String("image")))
            click(s.img, QPointF(300, 450), b);
        else
            press(s.f3, QPointF(15000, 11400), b);

        QCOMPARE(s.f3->Label3->caption(), label);
        QCOMPARE(s.img->isVisibleTo(s.f3), shown != 0);
        if (shown) QCOMPARE(s.img->picture().get(), thumbPicture(s.t.p(), shown).get());
        if (message.isEmpty()) {
            QVERIFY(s.t.platform.messages.isEmpty());
            QVERIFY(!minimised(s.t.p().form1()));
        } else {
            QCOMPARE(s.t.platform.messageTexts(), QStringList{message});
            QCOMPARE(s.t.platform.messages[0].title, QStringLiteral("メッセージ"));
            QCOMPARE(s.minimisedAtMessages, QList<bool>{true});
        }
    }

    // Qt delivers a double-click as press, release, press, double-click, release: the two
    // presses step twice, as two clicks do, and the double-click itself adds nothing.
    void aDoubleClickStepsAsTwoClicks() {
        Shown s(3);
        for (QWidget* w : {static_cast<QWidget*>(s.f3), static_cast<QWidget*>(s.img)}) {
            const QPointF at = w == s.f3 ? QPointF(15000, 11400) : QPointF(300, 450);
            click(w, at, Qt::LeftButton);
            press(w, at, Qt::LeftButton);
            mouseAt(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
            release(w, at, Qt::LeftButton);
        }
        QCOMPARE(s.f3->Label3->caption(), QStringLiteral("  NO.7"));
    }

    void steppingGoesOnFromTheLastStep() {
        Shown s(3, {5});
        click(s.img, QPointF(300, 450), Qt::LeftButton);
        click(s.img, QPointF(300, 450), Qt::LeftButton);
        QCOMPARE(s.f3->Label3->caption(), QStringLiteral("  NO.6"));
        click(s.img, QPointF(300, 450), Qt::RightButton);
        QCOMPARE(s.f3->Label3->caption(), QStringLiteral("  NO.4"));
        // Stepping changes neither the selection nor the image's place.
        QCOMPARE(s.t.state().indexn2, QStringLiteral("3"));
        QCOMPARE(geometryTw(s.img), QRectF(0, 0, 15360, 11520));
    }

    // After a size mode is chosen with nothing selected the label holds no number:
    // forward shows the first picture, back says there is none before.
    void aLabelWithoutNumber() {
        TestProgram t;
        makeSheet(t.p(), {QSize(768, 576), QSize(768, 576)});
        t.p().form1()->menus.shows11[1]->trigger();
        Form3* f3 = t.p().form3();
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. "));
        f3->show();
        press(f3, QPointF(15000, 11400), Qt::RightButton);
        QCOMPARE(t.platform.messageTexts(), QStringList{kFirst});
        press(f3, QPointF(15000, 11400), Qt::LeftButton);
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  NO.1"));
        QCOMPARE(f3->Image1->picture().get(), thumbPicture(t.p(), 1).get());
    }

    void releaseAwayFromThePressDoesNotStep() {
        Shown s(3);
        press(s.img, QPointF(300, 450), Qt::LeftButton);
        release(s.img, QPointF(315, 450), Qt::LeftButton);
        QCOMPARE(s.f3->Label3->caption(), QStringLiteral("  N0. 3"));
        QCOMPARE(s.f3->xf1, 315.0);
        QCOMPARE(s.f3->yf1, 450.0);
    }

    void remarkCaptions() {
        Shown s(3);
        s.t.p().form1()->menus.m731[1]->trigger();
        press(s.img, QPointF(1500, 3000), Qt::LeftButton);
        QCOMPARE(s.f3->Label1->caption(), QStringLiteral("x1 / 1500"));
        QCOMPARE(s.f3->Label2->caption(), QStringLiteral("y1 / 3000"));
        moveHeld(s.img, QPointF(1815, 3300), Qt::LeftButton);
        QCOMPARE(s.f3->Label5->caption(), QStringLiteral("x / 1815"));
        QCOMPARE(s.f3->Label6->caption(), QStringLiteral("y / 3300"));
        QCOMPARE(s.f3->Label9->caption(), QStringLiteral("【移動中（モード番号1）】"));
        release(s.img, QPointF(1815, 3300), Qt::LeftButton);
        QCOMPARE(s.f3->Label9->caption(), QStringLiteral("【表示中】"));
        press(s.img, QPointF(600, 600), Qt::RightButton);
        moveHeld(s.img, QPointF(900, 750), Qt::RightButton);
        QCOMPARE(s.f3->Label9->caption(), QStringLiteral("【拡大縮小中（モード番号2）】"));
        release(s.img, QPointF(900, 750), Qt::RightButton);
        QCOMPARE(s.f3->Label9->caption(), QStringLiteral("【表示中】"));
        moveHeld(s.img, QPointF(60, 75), Qt::NoButton);
        QCOMPARE(s.f3->dragflag, 0);
        QCOMPARE(s.f3->Label5->caption(), QStringLiteral("x / 60"));
    }

    void moving_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPointF>("releaseAt");  // image coordinates of the release
        QTest::addColumn<bool>("moves");
        // The image is 6000 x 4500 at (3000, 2000); grabbed at (1500, 1200).
        QTest::newRow("drop on the background") << "background" << QPointF(-1800, -900) << true;
        QTest::newRow("drop on the image") << "image" << QPointF(2400, 1800) << true;
        QTest::newRow("drop on a label") << "label" << QPointF(0, 0) << false;
    }
    void moving() {
        QFETCH(QString, target);
        QFETCH(QPointF, releaseAt);
        QFETCH(bool, moves);
        Shown s(3);
        s.t.p().form1()->menus.m731[1]->trigger();  // every label shown
        s.img->setGeometryTw(3000, 2000, 6000, 4500);
        if (target == QLatin1String("label")) {
            // Release over Label1 (at 120, 120 on the window).
            releaseAt = QPointF(s.f3->Label1->Left() + 30 - 3000, s.f3->Label1->Top() + 30 - 2000);
        }
        press(s.img, QPointF(1500, 1200), Qt::LeftButton);
        moveHeld(s.img, QPointF(1800, 1500), Qt::LeftButton);
        QCOMPARE(s.f3->dragflag, 1);
        QVERIFY(s.f3->Label3->isHidden());
        // An outline of the image follows the pointer; the image stays until dropped.
        QCOMPARE(s.f3->dragOutlinePx(), QRect(220, 153, 400, 300));
        QCOMPARE(geometryTw(s.img), QRectF(3000, 2000, 6000, 4500));
        moveHeld(s.img, releaseAt, Qt::LeftButton);
        release(s.img, releaseAt, Qt::LeftButton);
        QVERIFY(s.f3->dragOutlinePx().isEmpty());
        QCOMPARE(s.f3->dragflag, 1);
        if (moves) {
            const QPointF at(3000 + releaseAt.x() - 1500, 2000 + releaseAt.y() - 1200);
            QCOMPARE(geometryTw(s.img), QRectF(at, QSizeF(6000, 4500)));
            QCOMPARE(QPointF(s.f3->Label3->Left(), s.f3->Label3->Top()), at - QPointF(0, 200));
            QVERIFY(!s.f3->Label3->isHidden());
            QCOMPARE(s.f3->Label9->caption(), QStringLiteral("【表示中】"));
        } else {
            QCOMPARE(geometryTw(s.img), QRectF(3000, 2000, 6000, 4500));
            QVERIFY(s.f3->Label3->isHidden());
            QCOMPARE(s.f3->Label9->caption(), QStringLiteral("【移動中（モード番号1）】"));
        }
        // Stepping afterwards fits the next picture where the image now stands.
        moveHeld(s.img, QPointF(30, 30), Qt::NoButton);
        const QPointF corner(s.img->Left(), s.img->Top());
        click(s.img, QPointF(30, 30), Qt::LeftButton);
        QCOMPARE(s.f3->Label3->caption(), QStringLiteral("  NO.4"));
        QCOMPARE(QPointF(s.img->Left(), s.img->Top()), corner);
    }

    void resizing() {
        Shown s(3);
        s.f3->setBackColor(QColor(240, 240, 240));
        s.img->setGeometryTw(1500, 1500, 4500, 3000);
        QVERIFY(QTest::qWaitForWindowExposed(s.f3));
        press(s.img, QPointF(600, 450), Qt::RightButton);
        moveHeld(s.img, QPointF(7500, 6000), Qt::RightButton);
        QCOMPARE(s.f3->dragflag, 2);
        moveHeld(s.img, QPointF(9000, 7500), Qt::RightButton);
        // Both outlines stay on the window's drawing, drawn not-XOR in (160, 150, 160):
        // from the image's corner (100, 100 px) to the pointer (600, 500) and (700, 600).
        const QImage& d = s.f3->drawing();
        const QRgb inked = qRgb(255 - 160, 255 - 150, 255 - 160);
        QCOMPARE(d.pixel(600, 300) & 0xffffff, inked & 0xffffff);
        QCOMPARE(d.pixel(700, 300) & 0xffffff, inked & 0xffffff);
        QCOMPARE(d.pixel(100, 100) & 0xffffff, 0u);  // the shared corner, drawn twice
        QCOMPARE(d.pixel(650, 300) & 0xffffff, 0u);
        // On the screen an outline pixel over the background is NOT(pen XOR background).
        const QImage screen = s.f3->grab().toImage();
        QCOMPARE(screen.pixel(700, 300) & 0xffffff,
                 qRgb(~(160 ^ 240) & 255, ~(150 ^ 240) & 255, ~(160 ^ 240) & 255) & 0xffffff);
        QCOMPARE(screen.pixel(650, 650) & 0xffffff, qRgb(240, 240, 240) & 0xffffff);

        release(s.img, QPointF(9000, 7500), Qt::RightButton);
        QCOMPARE(geometryTw(s.img), QRectF(1500, 1500, 9000, 7500));
        QCOMPARE(s.t.state().scrwidth, 9000.0f);
        QCOMPARE(s.t.state().scrheight, 7500.0f);
        QVERIFY(!s.f3->hasDrawing());
        QVERIFY(s.img->isVisible());
        // A click right after, with no move between, finds the resize still under way and
        // resizes to the click point instead of stepping.
        click(s.img, QPointF(3000, 1500), Qt::LeftButton);
        QCOMPARE(s.f3->Label3->caption(), QStringLiteral("  N0. 3"));
        QCOMPARE(geometryTw(s.img), QRectF(1500, 1500, 3000, 1500));
        QCOMPARE(s.t.state().scrwidth, 3000.0f);
        QVERIFY(s.t.platform.messages.isEmpty());
    }

    void resizeSizes_data() {
        QTest::addColumn<QPointF>("releaseAt");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("above and left of the corner: no sign") << QPointF(-1500, -900) << QSizeF(1500, 900);
        QTest::newRow("on the left edge: nothing changes") << QPointF(0, 2000) << QSizeF(4500, 3000);
        QTest::newRow("on the top edge: nothing changes") << QPointF(2000, 0) << QSizeF(4500, 3000);
    }
    void resizeSizes() {
        QFETCH(QPointF, releaseAt);
        Shown s(3);
        s.img->setGeometryTw(1500, 1500, 4500, 3000);
        const float w0 = s.t.state().scrwidth, h0 = s.t.state().scrheight;
        press(s.img, QPointF(600, 450), Qt::RightButton);
        moveHeld(s.img, releaseAt, Qt::RightButton);
        release(s.img, releaseAt, Qt::RightButton);
        QTEST(QSizeF(s.img->Width(), s.img->Height()), "size");
        QFETCH(QSizeF, size);
        const bool kept = size == QSizeF(4500, 3000);
        QCOMPARE(s.t.state().scrwidth, kept ? w0 : float(size.width()));
        QCOMPARE(s.t.state().scrheight, kept ? h0 : float(size.height()));
        QVERIFY(!s.f3->hasDrawing());
    }

    void keys() {
        Shown s(3);
        Form1* f1 = s.t.p().form1();
        Form2* f2 = s.t.p().form2();
        f1->setWindowState(Qt::WindowMinimized);
        f2->setWindowState(Qt::WindowMinimized);
        QTest::keyClick(s.f3, Qt::Key_A);
        QVERIFY(minimised(f1) && minimised(f2) && !minimised(s.f3));
        QTest::keyClick(s.f3, Qt::Key_F2);
        QVERIFY(!minimised(f2) && f2->isVisible());
        QVERIFY(minimised(f1));
        QTest::keyClick(s.f3, Qt::Key_F1);
        QVERIFY(!minimised(f1) && f1->isVisible());
        f1->setWindowState(Qt::WindowMinimized);
        // In a maximised size mode too: a window manager takes a minimised window that is
        // still asked to be maximised as one to show again.
        QVERIFY(s.f3->windowState() & Qt::WindowMaximized);
        QTest::keyClick(s.f3, Qt::Key_Escape);
        QVERIFY(minimised(s.f3));
        QVERIFY(!(s.f3->windowState() & Qt::WindowMaximized));
        QVERIFY(!minimised(f1) && f1->isVisible());
    }
};

QTEST_MAIN(TestSingleMouse)
#include "test_single_mouse.moc"
