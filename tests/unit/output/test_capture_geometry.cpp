/*
 * Tests the capture and album helpers: planCapture, titleFontSize, centredEdge, shortenSaveFolder
 * and savePathFor. input() fixes a 15360-twip screen and the same twips per pixel on both axes, so
 * each row gives only the window's outer size in twips, its client size in pixels and the sheet's
 * place and size. From these the plan's mode, canvas size, source rectangle and target point are
 * compared. The target is compared only when the source rectangle is not empty.
 */
#include <QtTest>

#include "output/AlbumRules.h"
#include "output/CaptureGeometry.h"

using namespace av;

namespace {
// The default of 15 twips per pixel is 96 pixels per inch, since a twip is 1/1440 inch; the 120
// DPI row passes 12.
CaptureInput input(double outerW, double outerH, QSize client, double l, double t, double w, double h,
                   double tpp = 15) {
    CaptureInput in;
    in.screenWidth = 15360;
    in.twipsPerPixelX = in.twipsPerPixelY = tpp;
    in.outerWidth = outerW;
    in.outerHeight = outerH;
    in.clientPx = client;
    in.sheetLeft = l;
    in.sheetTop = t;
    in.sheetWidth = w;
    in.sheetHeight = h;
    return in;
}
}  // namespace

// Lets QTest::addColumn and QFETCH carry a CaptureInput as a column value.
Q_DECLARE_METATYPE(av::CaptureInput)

class TestCaptureGeometry : public QObject {
    Q_OBJECT
private slots:
    void plansTheCanvas_data() {
        QTest::addColumn<CaptureInput>("in");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QPoint>("target");
        // Window mode: canvas (9900 - 110) x (5595 - 550) twips; canvas row 0 shows client
        // row 5 (70 twips); the sheet, 120 twips down, begins on canvas row 3.
        QTest::newRow("window, sheet at its design place")
            << input(9900, 5595, {660, 373}, 0, 120, 15360, 11520) << false << QSize(653, 336) << QRect(0, 0, 653, 333)
            << QPoint(0, 3);
        // The sheet starts 3000 / 15 = 200 pixels left and 1500 / 15 = 100 pixels above the client
        // area. Canvas row 0 is client row 5, so the source starts at sheet pixel (200, 105) and
        // fills the whole canvas.
        QTest::newRow("window, sheet scrolled: the current view")
            << input(9900, 5595, {660, 373}, -3000, -1500, 15360, 11520) << false << QSize(653, 336)
            << QRect(200, 105, 653, 336) << QPoint(0, 0);
        // 3000 × 1500 twips is 200 × 100 pixels. The left edge is 600 / 15 = 40, and the top is
        // 300 / 15 = 20 less the 5 client rows above the canvas, which gives 15.
        QTest::newRow("window, sheet smaller than the view")
            << input(9900, 5595, {660, 373}, 600, 300, 3000, 1500) << false << QSize(653, 336) << QRect(0, 0, 200, 100)
            << QPoint(40, 15);
        // 20000 twips is about 1333 pixels, past the 653-pixel canvas, so nothing is drawn and the
        // target goes unchecked.
        QTest::newRow("window, sheet dragged out of sight") << input(9900, 5595, {660, 373}, 20000, 0, 3000, 1500)
                                                            << false << QSize(653, 336) << QRect() << QPoint(0, 0);
        // Under a window frame the client area is smaller than the canvas: the columns and
        // rows beyond it are not drawn (they keep the window's background).
        QTest::newRow("window, client area narrower than the canvas")
            << input(9900, 5595, {648, 340}, 0, 0, 15360, 11520) << false << QSize(653, 336) << QRect(0, 5, 648, 335)
            << QPoint(0, 0);
        // At 12 twips per pixel the canvas is 9790 / 12 ≈ 816 by 5045 / 12 ≈ 420. The 70 twips are
        // about 6 client rows, so the sheet's 120 / 12 = 10 rows put it on canvas row 4, with 420
        // - 4 = 416 source rows.
        QTest::newRow("window at 120 DPI") << input(9900, 5595, {825, 466}, 0, 120, 15360, 11520, 12) << false
                                           << QSize(816, 420) << QRect(0, 0, 816, 416) << QPoint(0, 4);
        // An outer width of 100 twips is less than the 110 the canvas gives up, so no canvas is
        // left.
        QTest::newRow("window too small for a canvas")
            << input(100, 500, {6, 33}, 0, 0, 15360, 11520) << false << QSize(0, 0) << QRect() << QPoint(0, 0);
        // Full mode: the whole sheet at its own size.
        QTest::newRow("full, window as wide as the screen")
            << input(15360, 11520, {1024, 768}, -4500, -600, 15360, 30000) << true << QSize(1024, 2000)
            << QRect(0, 0, 1024, 2000) << QPoint(0, 0);
        // In full mode the canvas is the sheet's own size: 30720 / 15 = 2048 by 11520 / 15 = 768.
        // The sheet's place plays no part, as the previous row's offsets show.
        QTest::newRow("full, sheet twice the screen's width")
            << input(15360, 11520, {1024, 768}, 0, 0, 30720, 11520) << true << QSize(2048, 768)
            << QRect(0, 0, 2048, 768) << QPoint(0, 0);
        // A window wider than the screen still gets full mode, and the canvas follows the sheet's
        // 15360 × 11520 twips, not the window.
        QTest::newRow("full, window wider than the screen")
            << input(15500, 11520, {1033, 768}, 0, 120, 15360, 11520) << true << QSize(1024, 768)
            << QRect(0, 0, 1024, 768) << QPoint(0, 0);
    }
    void plansTheCanvas() {
        QFETCH(CaptureInput, in);
        QFETCH(bool, full);
        QFETCH(QSize, canvas);
        QFETCH(QRect, source);
        QFETCH(QPoint, target);
        const CapturePlan plan = planCapture(in);
        QCOMPARE(plan.mode == CaptureMode::Full, full);
        QCOMPARE(plan.canvas, canvas);
        QCOMPARE(plan.source, source);
        if (!source.isEmpty()) QCOMPARE(plan.target, target);
    }

    void readsTheTitleFontSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");  // 0: refused
        QTest::newRow("listed size") << "16" << 16.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("blanks around") << " 20 " << 20.0;
        // 2048 is the largest size accepted. The rows below show that zero, negative, larger and
        // trailing-letter texts are all refused.
        QTest::newRow("largest") << "2048" << 2048.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-5" << 0.0;
        QTest::newRow("too large") << "3000" << 0.0;
        QTest::newRow("number and letters") << "16pt" << 0.0;
        // Typed with the input method on, as the album command reads the title window's box.
        QTest::newRow("full-width decimal") << "１６．５" << 16.5;
        // The full-width text is read as -280 and is refused like the half-width negative.
        QTest::newRow("full-width minus") << "－２８０" << 0.0;
    }
    void readsTheTitleFontSize() {
        QFETCH(QString, text);
        QFETCH(double, size);
        const auto r = titleFontSize(text);
        // A size of 0 in the column marks a refused text, so a value must be present exactly when
        // the size is positive.
        QCOMPARE(r.has_value(), size > 0);
        if (r) QCOMPARE(*r, size);
    }

    void centres_data() {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("edge");
        // (15360 - 3015) / 2 = 6172.5 goes to the even 6172. (15360 - 3017) / 2 = 6171.5 also goes
        // to 6172. A sheet larger than the screen gets a negative edge: (15360 - 20000) / 2 =
        // -2320.
        QTest::newRow("half goes to even") << 15360.0 << 3015.0 << 6172.0;
        QTest::newRow("half goes up to even") << 15360.0 << 3017.0 << 6172.0;
        QTest::newRow("larger than the screen") << 15360.0 << 20000.0 << -2320.0;
    }
    void centres() {
        QFETCH(double, total);
        QFETCH(double, length);
        QFETCH(double, edge);
        QCOMPARE(centredEdge(total, length), edge);
    }

    void buildsSavePaths_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        // The root shortens to an empty folder, so joining it with the name gives "/gr3.bmp" with
        // a single slash. A closing slash on a volume is likewise dropped.
        QTest::newRow("root") << "/"
                              << ""
                              << "/gr3.bmp";
        QTest::newRow("folder") << "/home/u/pics"
                                << "/home/u/pics"
                                << "/home/u/pics/gr3.bmp";
        QTest::newRow("volume with closing slash") << "/media/usb/"
                                                   << "/media/usb"
                                                   << "/media/usb/gr3.bmp";
    }
    void buildsSavePaths() {
        QFETCH(QString, chosen);
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QCOMPARE(shortenSaveFolder(chosen), folder);
        QCOMPARE(savePathFor(shortenSaveFolder(chosen), QStringLiteral("gr3.bmp")), path);
    }
};

QTEST_GUILESS_MAIN(TestCaptureGeometry)
#include "test_capture_geometry.moc"
