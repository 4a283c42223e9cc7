// The single-image window: enlarging, the size modes, the remark labels and the frames.
#include <QImageReader>
#include <QtTest>

#include "SingleFixture.h"
#include "common/WindowStates.h"

using namespace av;
using namespace av::test;

// Each slot builds its own TestProgram, so no program state carries from one test function to the
// next; the forced hiding switch is the only global state, and the first slot resets it itself.
class TestSingleWindow : public QObject {
    Q_OBJECT
private slots:
    // Where minimised windows cannot be brought back (native Wayland) the program hides what
    // it would minimise: enlarging hides the main and list windows, Escape hides the picture
    // and shows the main window again, F2 the list window; no step leaves no window shown.
    void withoutRestorableMinimisingWindowsAreHiddenAndShownAgain() {
        windows::forceHidingInsteadOfMinimising(true);
        // The guard's destructor turns the switch off again even when a failed QVERIFY returns
        // from the slot early, so later slots see ordinary minimising.
        struct Back {
            ~Back() { windows::forceHidingInsteadOfMinimising(false); }
        } back;
        TestProgram t;
        makeSheet(t.p(), {QSize(576, 768), QSize(768, 576)});
        select(t.p(), 2);
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        Form3* f3 = t.p().form3();
        f2->show();  // as the sheet's first thumbnail shows it
        QVERIFY(f1->isVisible() && f2->isVisible());
        // With thumbnail 2 selected, enlarging shows the picture window; with hiding forced, the
        // main and list windows are hidden rather than minimised.
        f1->Command8->click();
        QVERIFY(f3->isVisible());
        QVERIFY(!f1->isVisible() && !f2->isVisible());
        QTest::keyClick(f3, Qt::Key_Escape);
        QVERIFY(!f3->isVisible());
        QVERIFY(f1->isVisible() && !minimised(f1));
        QTest::keyClick(f1, Qt::Key_F2);
        QVERIFY(f2->isVisible() && !minimised(f2));
        // Enlarged again: the picture window comes back, F1 brings the main window.
        f1->Command8->click();
        QVERIFY(f3->isVisible() && !f1->isVisible());
        QTest::keyClick(f3, Qt::Key_F1);
        QVERIFY(f1->isVisible() && !minimised(f1));
    }

    // Enlarging with no selection shows a single message and nothing else: the picture window
    // stays hidden and the main window is neither minimised nor hidden.
    void enlargeWithNothingSelectedOnlyAsks() {
        TestProgram t;
        makeSheet(t.p(), {QSize(768, 576)});
        Form1* f1 = t.p().form1();
        f1->Command8->click();
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, QStringLiteral("拡大表示したい画像をダブルクリックして\n"
                                                             "選択してから「１画像拡大」を実行してください。"));
        QCOMPARE(t.platform.messages[0].title, QStringLiteral("メッセージ"));
        QVERIFY(!t.p().form3()->isVisible());
        QVERIFY(!minimised(f1));
        QVERIFY(f1->isVisible());
    }

    // Mode 0's box is 15360 x 11520 twips, the 1024 x 768 pixel screen at 15 twips a pixel, and
    // oritu is its height over width, 11520 / 15360 = 0.75.
    void enlargeInMode0FillsTheScreenBox() {
        TestProgram t;
        makeSheet(t.p(), {QSize(576, 768), QSize(768, 576)});
        select(t.p(), 2);
        t.p().form1()->Command8->click();
        Form3* f3 = t.p().form3();
        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(f3->isVisible());
        QVERIFY(f3->Image1->isVisible());
        QCOMPARE(f3->windowTitle(), QStringLiteral("１画像拡大表示"));
        QVERIFY(!(f3->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));
        QVERIFY(minimised(t.p().form1()));
        QVERIFY(minimised(t.p().form2()));
        // The same picture object as the thumbnail, not a copy.
        QCOMPARE(f3->Image1->picture().get(), thumbPicture(t.p(), 2).get());
        // 768 x 576 has the box's proportions exactly and fills it.
        QCOMPARE(geometryTw(f3->Image1), QRectF(0, 0, 15360, 11520));
        QCOMPARE(t.state().pwidth3, 15360);
        QCOMPARE(t.state().pheight3, 11520);
        QCOMPARE(t.state().oritu, 0.75f);
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. 2"));
        // The number label stands 200 twips above the image's top left corner, here at y = 0 -
        // 200.
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), QPointF(0, -200));

        // A portrait picture takes the full height and a narrower width.
        select(t.p(), 1);
        t.p().form1()->Command8->click();
        // The portrait 576 x 768 picture takes the box's height 11520, so its width is 11520 * 576
        // / 768 = 8640.
        QCOMPARE(geometryTw(f3->Image1), QRectF(0, 0, 8640, 11520));
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. 1"));
    }

    // Mode 3's box is 13160 x 9870 twips at (1100, 850); its ratio is 0.75 as well.
    void mode3FitsPortraitByHeightAndLandscapeByWidth() {
        TestProgram t;
        makeSheet(t.p(), {QSize(576, 768), QSize(768, 432)});
        t.p().form1()->menus.shows11[3]->trigger();
        QCOMPARE(t.state().showsindex, 3);
        QCOMPARE(t.state().pwidth3, 13160);
        QCOMPARE(t.state().pheight3, 9870);
        Form3* f3 = t.p().form3();
        select(t.p(), 1);
        t.p().form1()->Command8->click();
        QVERIFY(f3->windowState() & Qt::WindowMaximized);
        // Portrait 576 x 768 fitted by height: 9870 * 576 / 768 = 7402.5 wide. Landscape 768 x 432
        // fitted by width: 13160 * 432 / 768 = 7402.5 high.
        QCOMPARE(geometryTw(f3->Image1), QRectF(1100, 850, 7402.5, 9870));
        select(t.p(), 2);
        t.p().form1()->Command8->click();
        QCOMPARE(geometryTw(f3->Image1), QRectF(1100, 850, 13160, 7402.5));
        // The label sits at 850 - 200 = 650, above the fitted image.
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), QPointF(1100, 650));
    }

    // Natural size is 15 twips a pixel, centred in the 15360 x 11520 screen: 768 px gives 11520
    // wide at (15360 - 11520) / 2 = 1920; 2016 px gives 30240 at -7440; 2400 px gives 36000 at
    // -10320, past the 16-bit limit.
    void mode2CentresAtNaturalSize_data() {
        QTest::addColumn<QSize>("picturePx");
        QTest::addColumn<QRectF>("image");
        QTest::newRow("smaller than the screen") << QSize(768, 576) << QRectF(1920, 1440, 11520, 8640);
        QTest::newRow("larger than the screen") << QSize(2016, 1536) << QRectF(-7440, -5760, 30240, 23040);
        QTest::newRow("natural size beyond 32767 twips") << QSize(2400, 1800) << QRectF(-10320, -7740, 36000, 27000);
    }
    void mode2CentresAtNaturalSize() {
        QFETCH(QSize, picturePx);
        QFETCH(QRectF, image);
        TestProgram t;
        makeSheet(t.p(), {picturePx});
        Form1* f1 = t.p().form1();
        Form3* f3 = t.p().form3();
        f1->menus.shows11[2]->trigger();
        select(t.p(), 1);
        f1->Command8->click();
        QVERIFY(f3->windowState() & Qt::WindowMaximized);
        // Mode 2 draws the picture unstretched, so the control's size is the picture's own.
        QVERIFY(!f3->Image1->stretch());
        QCOMPARE(geometryTw(f3->Image1), image);
        QCOMPARE(QPointF(f3->Label3->Left(), f3->Label3->Top()), QPointF(image.left(), image.top() - 200));

        // Choosing the mode again captures the image's size as the box, also beyond
        // 32767 twips.
        const QSizeF natural = image.size();
        // Choosing mode 2 while a picture is enlarged takes the image's present size as the box;
        // qRound turns the float geometry into the integer box fields.
        f1->menus.shows11[2]->trigger();
        QCOMPARE(geometryTw(f3->Image1), image);
        QCOMPARE(t.state().pwidth3, qRound(natural.width()));
        QCOMPARE(t.state().pheight3, qRound(natural.height()));
    }

    // Even with no picture enlarged, choosing a mode lays out the hidden window: mode 1 maximises
    // it, fills the box and leaves the label without a number.
    void choosingAModeWithNothingEnlarged() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form3* f3 = t.p().form3();
        f1->menus.shows11[1]->trigger();
        QCOMPARE(t.state().showsindex, 1);
        // Exactly one of the six size mode items is checked, the chosen one.
        for (int i = 0; i < 6; ++i) QCOMPARE(f1->menus.shows11[i]->isChecked(), i == 1);
        QVERIFY(!f3->isVisible());
        QVERIFY(f3->windowState() & Qt::WindowMaximized);
        QCOMPARE(geometryTw(f3->Image1), QRectF(0, 0, 15360, 11520));
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. "));
        QCOMPARE(t.state().pwidth3, 15360);
        QCOMPARE(t.state().pheight3, 11520);
        QCOMPARE(t.state().oritu, 0.75f);
        // Mode 0 also sets the window's own place: the whole screen, 300 twips up.
        f1->menus.shows11[0]->trigger();
        QVERIFY(!(f3->windowState() & Qt::WindowMaximized));
        // 300 twips are 20 pixels, so the window covers the whole 1024 x 768 screen starting at y
        // = -20.
        QCOMPARE(f3->geometry(), QRect(0, -20, 1024, 768));
    }

    void beforeAnyModeEveryFitTakesTheHeight() {
        TestProgram t;
        QCOMPARE(t.state().oritu, 0.0f);
        QCOMPARE(t.state().pwidth3, 15360);
        QCOMPARE(t.state().pheight3, 11520);
        // A 4:1 panorama is 50800 x 12700 hundredths of a millimetre.
        makeSheet(t.p(), {QSize(768, 576), QSize(1920, 480)});
        Form3* f3 = t.p().form3();
        f3->show();
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. 1"));
        click(f3, QPointF(15000, 11000), Qt::LeftButton);  // the background steps
        // A step writes the caption with the letter O and no space, unlike the zero-and-space
        // caption written on showing.
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  NO.2"));
        QCOMPARE(f3->Image1->Height(), 11520.0);
        QCOMPARE(f3->Image1->Width(), 46080.0);
    }

    // Mode 5 takes its box from scrwidth and scrheight, so 6000 x 3000 gives oritu 3000 / 6000 =
    // 0.5.
    void freeSizeModeFitsIntoTheFreeBox() {
        TestProgram t;
        makeSheet(t.p(), {QSize(768, 576)});
        Form3* f3 = t.p().form3();
        t.p().form1()->menus.shows11[5]->trigger();
        t.state().scrwidth = 6000;  // as a right-drag leaves it
        t.state().scrheight = 3000;
        select(t.p(), 1);
        t.p().form1()->Command8->click();
        QCOMPARE(t.state().pwidth3, 6000);
        QCOMPARE(t.state().pheight3, 3000);
        QCOMPARE(t.state().oritu, 0.5f);
        // The 4:3 picture is limited by the box's height: 3000 high makes it 3000 * 768 / 576 =
        // 4000 wide, inside 6000.
        QCOMPARE(f3->Image1->Width(), 4000.0);
        QCOMPARE(f3->Image1->Height(), 3000.0);
        // A free-size box without height cannot give a ratio: the box stays.
        t.state().scrheight = 0;
        t.p().form1()->Command8->click();
        QCOMPARE(t.state().pwidth3, 6000);
        QCOMPARE(t.state().pheight3, 3000);
        QCOMPARE(f3->Image1->Width(), 4000.0);
    }

    // The three remark items are, in order, no remarks, all remarks, and the image number only.
    void remarkLabels_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("pressLabels");    // Label1, Label2
        QTest::addColumn<bool>("number");         // Label3
        QTest::addColumn<bool>("pointerLabels");  // Label5, Label6, Label9
        QTest::newRow("備考無") << 0 << false << false << false;
        QTest::newRow("備考有") << 1 << true << true << true;
        QTest::newRow("画像NOのみ") << 2 << false << true << false;
    }
    void remarkLabels() {
        QFETCH(int, item);
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form3* f3 = t.p().form3();
        // Start from the opposite of what the item shows.
        f1->menus.m731[item == 1 ? 0 : 1]->trigger();
        f1->menus.m731[item]->trigger();
        for (int i = 0; i < 3; ++i) QCOMPARE(f1->menus.m731[i]->isChecked(), i == item);
        QTEST(!f3->Label1->isHidden(), "pressLabels");
        QTEST(!f3->Label2->isHidden(), "pressLabels");
        QTEST(!f3->Label3->isHidden(), "number");
        QTEST(!f3->Label5->isHidden(), "pointerLabels");
        QTEST(!f3->Label6->isHidden(), "pointerLabels");
        QTEST(!f3->Label9->isHidden(), "pointerLabels");
    }

    void framesOnPreviewTemplatesAndImage() {
        TestProgram t;
        makeSheet(t.p(), {QSize(96, 96)});
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        Form3* f3 = t.p().form3();
        // A thumbnail made before any frame item is chosen has a frame.
        QVERIFY(f2->Imagex.at(1)->border());
        f1->menus.m711[0]->trigger();
        QVERIFY(!f1->menus.m711[1]->isChecked() && f1->menus.m711[0]->isChecked());
        QVERIFY(!f1->Imagex0->border());
        QVERIFY(!f2->Imagex.templ()->border());
        QVERIFY(!f2->Labelx.templ()->border());
        QVERIFY(!f3->Image1->border());
        QVERIFY(f2->Imagex.at(1)->border());     // existing thumbnails keep theirs
        QVERIFY(!f2->Imagex.load(2)->border());  // new ones take the template's
        f1->menus.m711[1]->trigger();
        QVERIFY(f1->menus.m711[1]->isChecked() && !f1->menus.m711[0]->isChecked());
        QVERIFY(f1->Imagex0->border() && f2->Imagex.templ()->border() && f2->Labelx.templ()->border());
        QVERIFY(f3->Image1->border());
        // Thumbnail 2 was loaded while frames were off and stays without one after frames are
        // turned back on.
        QVERIFY(!f2->Imagex.at(2)->border());
    }

    // The picture on screen is drawn from the full decode at the size shown, not from the
    // small decode kept for the sheet.
    void drawsFromTheFullPicture() {
        // AV_CORPUS_DIR comes from the build; without the photo the slot is skipped rather than
        // failed.
        const QString path =
            QStringLiteral(AV_CORPUS_DIR "/photos/phone-xiaomi-mia3_circuit-board_IMG_20200827_231612.jpg");
        if (!QFile::exists(path)) QSKIP("corpus photo missing");
        TestProgram t;
        QString error;
        // The sheet keeps a 160 x 120 decode; the test checks the enlarged view does not simply
        // scale that up.
        PicturePtr pic = Picture::load(path, QSize(160, 120), &error);
        QVERIFY2(pic, qPrintable(error));
        ImageControl* thumb = t.p().form2()->Imagex.load(1);
        thumb->setPicture(pic);
        t.state().maxid = 1;
        t.p().form1()->menus.m711[0]->trigger();  // no frame over the pixels
        select(t.p(), 1);
        t.p().form1()->Command8->click();
        Form3* f3 = t.p().form3();
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        const QImage shown = f3->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // 1024 x 768 is mode 0's box in pixels, the whole screen.
        QCOMPARE(shown.size(), QSize(1024, 768));
        const QImage full = QImageReader(path)
                                .read()
                                .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
        const QImage small = pic->thumbnail()
                                 .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
        // The mean absolute difference per colour channel over every pixel, from 0 to 255.
        auto meanDiff = [&shown](const QImage& o) {
            double sum = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = o.pixel(x, y);
                    sum +=
                        std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                }
            return sum / (3.0 * shown.width() * shown.height());
        };
        const double toFull = meanDiff(full), toSmall = meanDiff(small);
        // The view must be less than half as far from the full decode as from the small one, which
        // leaves room for differences in scaling.
        QVERIFY2(toFull < toSmall / 2, qPrintable(QStringLiteral("full %1 small %2").arg(toFull).arg(toSmall)));
    }

    // Once a picture is on view, its neighbours are prepared at the size a step shows
    // them at; a step then draws the prepared picture as it is. Few are kept.
    void neighboursArePreparedAhead() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        // Eight 1600 x 1200 noise pictures, each slightly different through n, so two of them
        // cannot give equal pixels.
        for (int n = 1; n <= 8; ++n) {
            // Noise: scaling it on the fly would not give the prepared pixels.
            QImage img(1600, 1200, QImage::Format_RGB32);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    img.setPixel(x, y, qRgb((x * 37 + y * 11 + n) % 256, (x ^ y) % 256, (x * y) % 256));
            ImageControl* e = f2->Imagex.load(n);
            e->setPicture(Picture::fromImage(img));
        }
        t.state().maxid = 8;
        // With 5 unloaded, a forward step from 4 skips to 6.
        f2->Imagex.unload(5);
        Form1* f1 = t.p().form1();
        Form3* f3 = t.p().form3();
        // Frames off and mode 3 chosen, so a grab of the image holds only the picture's pixels at
        // the step's size.
        f1->menus.m711[0]->trigger();
        f1->menus.shows11[3]->trigger();
        select(t.p(), 4);
        f1->Command8->click();
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        // A step from 4 shows 6 (5 is gone) at 13160 x 9870 twips from (1100, 850).
        const QSize stepPx = twips::rectToPx(1100, 850, 13160, 9870).size();
        single::ScaledAhead& ahead = f3->scaledAhead();
        // QTRY waits, because preparation finishes some time after the window is shown; both
        // neighbours, 6 ahead and 3 behind, must become ready.
        QTRY_VERIFY(!ahead.ready(thumbPicture(t.p(), 6).get(), stepPx).isNull());
        QTRY_VERIFY(!ahead.ready(thumbPicture(t.p(), 3).get(), stepPx).isNull());
        const QImage prepared = ahead.ready(thumbPicture(t.p(), 6).get(), stepPx);
        click(f3->Image1, QPointF(300, 300), Qt::LeftButton);
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  NO.6"));
        QCOMPARE(f3->Image1->size(), stepPx);
        // The drawn pixels equal the prepared image exactly, which a fresh scale of the noise
        // would not give.
        QCOMPARE(f3->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 prepared.convertToFormat(QImage::Format_RGB32));
        // Four steps back from 6 show 4, 3, 2 and 1 (5 is gone), so 2 becomes the neighbour that
        // must be prepared.
        for (int i = 0; i < 4; ++i) click(f3->Image1, QPointF(300, 300), Qt::RightButton);
        QTRY_VERIFY(!ahead.ready(thumbPicture(t.p(), 2).get(), stepPx).isNull());
        // Neighbours of earlier views are dropped, keeping at most four prepared pictures.
        QVERIFY(ahead.count() <= 4);
    }

    void panoramaDrawnFarLargerThanTheScreenIsNotPreparedAhead() {
        // A 4000 x 100 panorama fitted by the screen's height is 30720 pixels wide.
        QImage img(4000, 100, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        const PicturePtr pic = Picture::fromImage(img);
        single::ScaledAhead ahead;
        // Fitted by the 768 pixel height, 4000 x 100 becomes 4000 * 768 / 100 = 30720 wide;
        // prepare refuses that size and keeps nothing.
        ahead.prepare(pic, QSize(30720, 768));
        QCOMPARE(ahead.count(), 0);
        // Fitted by width instead, 100 * 1024 / 4000 = 25.6 rounds to 26 high, which is accepted.
        ahead.prepare(pic, QSize(1024, 26));
        QCOMPARE(ahead.count(), 1);
        // The preparation is awaited before ready is asked, so the result does not depend on
        // timing.
        ahead.waitForDone();
        QVERIFY(!ahead.ready(pic.get(), QSize(1024, 26)).isNull());
    }
};

// QTEST_MAIN creates the application and runs every private slot, each data slot first feeding its
// rows to the test of the same name.
QTEST_MAIN(TestSingleWindow)
#include "test_single_window.moc"
