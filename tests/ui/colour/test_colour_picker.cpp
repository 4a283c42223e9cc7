// The colour picker window: its surface, swatches and chart, the three ways of picking,
// and where the picked colour goes in caption mode and in background mode.
#include <QPointer>
#include <QtTest>

#include "colour/ColourRules.h"
#include "colour/Form4.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/TestProgram.h"
#include "ui/list_arrange/SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {
// Triggers menu item m72 on Form1 and returns the picker only once it is both loaded and exposed
// on screen; a null return makes the caller's QVERIFY fail instead of touching a window that never
// appeared.
Form4* openFromMenu(TestProgram& t) {
    t.p().form1()->menus.m72->trigger();
    if (!t.p().form4Loaded()) return nullptr;
    Form4* f4 = t.p().form4();
    if (!QTest::qWaitForWindowExposed(f4)) return nullptr;
    return f4;
}

// Captions 1, 2 and 4 on the sheet, thumbnail 3 removed.
void sheetWithGap(Program& p) {
    // Numbers 1, 2 and 4 are added and 3 is skipped, so later checks on captions 1, 2 and 4 also
    // cover a sheet whose numbering has a hole.
    addThumbnail(p, 1, 210, 720);
    addThumbnail(p, 2, 2730, 720);
    addThumbnail(p, 4, 7770, 720);
}

// The four background colours a background pick must change, in the order backgrounds() reads
// them: Form1's Label11, Form2's window palette, Form2's Picture1 and Form3 itself.
struct Backgrounds {
    QColor strip, window, sheet, single;
};
Backgrounds backgrounds(Program& p) {
    return {p.form1()->Label11->backColor(), p.form2()->palette().color(QPalette::Window),
            p.form2()->Picture1->backColor(), p.form3()->backColor()};
}

// Whether the area holds dark (written) pixels.
bool hasInk(const QImage& img, const QRect& area) {
    // A pixel counts as ink when it is not fully transparent and its HSV value is under 100 of
    // 255; the scan stops at the first such pixel, and an empty rectangle yields false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y).alpha() > 0 && img.pixelColor(x, y).value() < 100) return true;
    return false;
}
}  // namespace

class TestColourPicker : public QObject {
    Q_OBJECT
private slots:
    void windowShowsSwatchesNumbersAndPrompt() {
        TestProgram t;
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        QCOMPARE(f4->windowTitle(), QStringLiteral("背景色指定"));
        QCOMPARE(f4->backColor(), QColor(192, 192, 192));
        QCOMPARE(f4->Labelx.count(), std::size_t(79));  // plus element 0
        QCOMPARE(int(t.state().midasicol), 0);

        // Row tops in twips for the five rows of sixteen swatches; n / 16 picks the row and n % 16
        // the column, so swatch 40 sits in row 2 (top 800) and column 8 (left 120 + 2240 = 2360).
        const double tops[5] = {240, 500, 800, 1100, 1400};
        const QImage shown = f4->grab().toImage();
        for (int n = 0; n < 80; ++n) {
            AutoLabel* s = f4->Labelx.at(n);
            QVERIFY(s);
            const int p = n % 16;
            QCOMPARE(s->Left(), 120.0 + 280 * p);
            QCOMPARE(s->Top(), tops[n / 16]);
            QCOMPARE(s->Width(), 280.0);
            QCOMPARE(s->Height(), 240.0);
            QVERIFY(s->isVisible());
            QCOMPARE(s->backColor(), colour::swatchColour(n));
            // Sampling the grabbed window at the swatch's centre proves the colour is actually
            // painted, not only stored as a property.
            const QPoint centre = s->geometry().center();
            QCOMPARE(shown.pixelColor(centre), colour::swatchColour(n));
        }
        QCOMPARE(f4->Labelx.at(0)->backColor(), QColor(255, 128, 128));
        QCOMPARE(f4->Labelx.at(65)->backColor(), QColor(10, 10, 8));
        QCOMPARE(f4->Labelx.at(79)->backColor(), QColor(220, 220, 190));

        // The numbers 0 to 15 above the first row, the prompt below the last; they are in
        // the window's persistent image and on the screen after a repaint.
        const QImage& written = f4->drawing();
        for (int n = 0; n < 16; ++n) {
            // 280 * n is divided by 15 before adding 8, turning the swatch's twip offset into
            // pixels; for n = 3 that is 840 / 15 = 56, so the box starts at x = 64.
            const QRect above(8 + 280 * n / 15, 1, 18, 14);  // from the swatch's left, y = 15 twips
            QVERIFY2(hasInk(written, above), qPrintable(QStringLiteral("number %1").arg(n)));
            QVERIFY(hasInk(shown, above));
        }
        QVERIFY(hasInk(written, QRect(10, 121, 150, 14)));  // x = 150, y = 1820
        QVERIFY(hasInk(shown, QRect(10, 121, 150, 14)));
        // A negative check: without it, hasInk would pass just as well on a surface painted dark
        // everywhere.
        QVERIFY(!hasInk(shown, QRect(250, 118, 100, 20)));  // free grey right of the prompt
    }

    void chartShowsTheGeneratedPicture() {
        TestProgram t;
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        QCOMPARE(f4->Picture1->Left(), 120.0);
        QCOMPARE(f4->Picture1->Top(), 2160.0);
        QCOMPARE(f4->Picture1->Width(), 5295.0);
        QCOMPARE(f4->Picture1->Height(), 1095.0);
        // 5295 twips / 15 gives the 353-pixel box width; the loops sample every fifth row and
        // every seventh column up to that width.
        const QImage shown = f4->Picture1->grab().toImage();
        const QImage chart = colour::colourChart();
        // Shown at its own size from the top-left corner, clipped by the box (353 pixels).
        for (int y = 0; y < chart.height(); y += 5)
            for (int x = 0; x < shown.width(); x += 7) QCOMPARE(shown.pixel(x, y), chart.pixel(x, y));
    }

    void openingAgainWhileOpenKeepsTheWindow() {
        TestProgram t;
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        // A second trigger while the picker is open must hand back the same window with its 79
        // swatches, not build a new one.
        t.p().form1()->menus.m72->trigger();
        QCOMPARE(t.p().form4(), f4);
        QCOMPARE(f4->Labelx.count(), std::size_t(79));
    }

    void closingUnloadsAndTheNextOpeningBuildsAfresh() {
        TestProgram t;
        // A QPointer turns null once the closed window is deleted; QTRY_VERIFY waits for that,
        // since the deletion may happen later in the event loop.
        QPointer<Form4> first = openFromMenu(t);
        QVERIFY(first);
        t.p().form1()->menus.m121[0]->trigger();  // caption mode, then closed without a pick
        first->close();
        QVERIFY(!t.p().form4Loaded());
        QTRY_VERIFY(first.isNull());
        // Closing without a pick leaves midasicol at 1, the caption mode set by the m121[0]
        // command.
        QCOMPARE(int(t.state().midasicol), 1);

        Form4* second = openFromMenu(t);
        QVERIFY(second);
        QCOMPARE(second->Labelx.count(), std::size_t(79));
        QCOMPARE(second->Labelx.at(79)->backColor(), QColor(220, 220, 190));
    }

    void swatchPickInBackgroundMode_data() {
        QTest::addColumn<int>("swatch");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << QColor(255, 128, 128);
        QTest::newRow("7") << 7 << QColor(192, 192, 192);
        QTest::newRow("16") << 16 << QColor(230, 10, 10);
        QTest::newRow("40") << 40 << QColor(130, 250, 130);
        QTest::newRow("65") << 65 << QColor(10, 10, 8);
        QTest::newRow("79") << 79 << QColor(220, 220, 190);
    }
    void swatchPickInBackgroundMode() {
        QFETCH(int, swatch);
        QFETCH(QColor, colour);
        TestProgram t;
        sheetWithGap(t.p());
        // Captured before the pick so the test can show that a background pick leaves caption
        // colours alone.
        const QColor captionBefore = t.p().form2()->Labelx.at(1)->backColor();
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);

        QTest::mouseClick(f4->Labelx.at(swatch), Qt::LeftButton);

        const Backgrounds b = backgrounds(t.p());
        QCOMPARE(b.strip, colour);
        QCOMPARE(b.window, colour);
        QCOMPARE(b.sheet, colour);
        QCOMPARE(b.single, colour);
        // Form2 must fill its own background, or the window palette colour checked above would
        // never be painted.
        QVERIFY(t.p().form2()->autoFillBackground());
        QVERIFY(!t.p().form4Loaded());  // the picker closes itself
        QCOMPARE(int(t.state().midasicol), 0);
        QCOMPARE(t.p().form2()->Labelx.at(1)->backColor(), captionBefore);
    }

    void chartPickTakesTheColourShownAtThePress_data() {
        QTest::addColumn<QPoint>("press");    // chart pixels
        QTest::addColumn<QPoint>("release");  // chart pixels
        QTest::addColumn<QColor>("expected");
        // Column c starts at 11c, a cell row every 11 pixels below the 3-pixel band.
        QTest::newRow("row 2, column 9") << QPoint(104, 30) << QPoint(104, 30) << QColor(153, 204, 102);
        // Traced through the rule above: x 104 / 11 = 9 and (30 − 3) / 11 = 2; x 5 / 11 = 0 and (8
        // − 3) / 11 = 0; x 335 / 11 = 30 and (60 − 3) / 11 = 5.
        QTest::newRow("row 0, column 0") << QPoint(5, 8) << QPoint(5, 8) << QColor(255, 255, 255);
        QTest::newRow("row 5, column 30") << QPoint(335, 60) << QPoint(335, 60) << QColor(0, 0, 255);
        // The colour comes from the press point (104, 30); the release point (200, 10) has no
        // effect on the result.
        QTest::newRow("released elsewhere") << QPoint(104, 30) << QPoint(200, 10) << QColor(153, 204, 102);
        // On a grid line or the dark band, the expected colour is read from the chart itself, so
        // the pick must return exactly what is drawn there.
        QTest::newRow("grid line") << QPoint(10, 30) << QPoint(10, 30) << colour::colourChart().pixelColor(10, 30);
        QTest::newRow("dark band") << QPoint(50, 1) << QPoint(50, 1) << colour::colourChart().pixelColor(50, 1);
    }
    void chartPickTakesTheColourShownAtThePress() {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(QColor, expected);
        TestProgram t;
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        // Confirming the screen pixel first ties the picked colour to what the user sees, not only
        // to the chart data.
        QCOMPARE(f4->Picture1->grab().toImage().pixelColor(press), expected);  // what the screen shows

        QTest::mousePress(f4->Picture1, Qt::LeftButton, {}, press);
        // At the press, xc and yc already hold the point in twips, 15 per pixel.
        QCOMPARE(int(f4->xc), press.x() * 15);
        QCOMPARE(int(f4->yc), press.y() * 15);
        QTest::mouseRelease(f4->Picture1, Qt::LeftButton, {}, release);

        // In background mode a chart pick colours Form2's Picture1, and the picker then unloads.
        QCOMPARE(t.p().form2()->Picture1->backColor(), expected);
        QVERIFY(!t.p().form4Loaded());
    }

    // Pins the grid line as light (each channel at least 200) and the band as dark (value under
    // 96), so the grid-line and dark-band rows above test colours that differ from the cells.
    void gridLineIsLight() {
        const QColor line = colour::colourChart().pixelColor(10, 30);
        QVERIFY(line.red() >= 200 && line.green() >= 200 && line.blue() >= 200);
        QVERIFY(colour::colourChart().pixelColor(50, 1).value() < 96);
    }

    void rightClickOnTheChartPicksNothing() {
        TestProgram t;
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        const QColor before = t.p().form2()->Picture1->backColor();
        // A right click must neither pick a colour nor close the picker.
        QTest::mouseClick(f4->Picture1, Qt::RightButton, {}, QPoint(104, 30));
        QVERIFY(t.p().form4Loaded());
        QCOMPARE(t.p().form2()->Picture1->backColor(), before);
    }

    void freeSurfacePicksTheWindowsGrey() {
        TestProgram t;
        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        // (300, 125) lies below the last swatch row, which ends at 1640 twips, about 109 pixels;
        // it is also right of the prompt, inside the area the first test found free of ink.
        QTest::mouseClick(f4, Qt::LeftButton, {}, QPoint(300, 125));
        const Backgrounds b = backgrounds(t.p());
        QCOMPARE(b.strip, QColor(192, 192, 192));
        QCOMPARE(b.window, QColor(192, 192, 192));
        QCOMPARE(b.sheet, QColor(192, 192, 192));
        QCOMPARE(b.single, QColor(192, 192, 192));
        QVERIFY(!t.p().form4Loaded());
    }

    void captionModeColoursCaptionsAndTitle() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        sheetWithGap(t.p());
        const Backgrounds before = backgrounds(t.p());
        // In this mode the command opens the picker itself and sets midasicol to 1, so
        // openFromMenu is not used.
        t.p().form1()->menus.m121[0]->trigger();  // "背景色設定"
        QCOMPARE(int(t.state().midasicol), 1);
        QVERIFY(t.p().form4Loaded());
        Form4* f4 = t.p().form4();
        QVERIFY(QTest::qWaitForWindowExposed(f4));

        QTest::mouseClick(f4->Labelx.at(33), Qt::LeftButton);

        const QColor green(25, 250, 25);
        // The template is coloured along with captions 1, 2 and 4, and the load(6) check below
        // relies on it.
        QCOMPARE(f2->Labelx.templ()->backColor(), green);
        for (int n : {1, 2, 4}) QCOMPARE(f2->Labelx.at(n)->backColor(), green);
        QCOMPARE(f2->Label1->backColor(), green);
        // The title is drawn on an opaque background of that colour.
        QCOMPARE(f2->Label1->grab().toImage().pixelColor(1, 1), green);
        QCOMPARE(int(t.state().midasicol), 0);
        QVERIFY(!t.p().form4Loaded());
        // A caption pick must leave the strip, sheet and single-picture backgrounds as they were.
        const Backgrounds after = backgrounds(t.p());
        QCOMPARE(after.strip, before.strip);
        QCOMPARE(after.sheet, before.sheet);
        QCOMPARE(after.single, before.single);
        // A caption made later takes the colour from the template.
        QCOMPARE(f2->Labelx.load(6)->backColor(), green);
    }

    void captionModeWithAnEmptySheet() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        t.p().form1()->menus.m121[0]->trigger();
        // With no captions on the sheet, the pick still reaches the template and the title; this
        // runs without waiting for the window to be exposed.
        QTest::mouseClick(t.p().form4()->Labelx.at(50), Qt::LeftButton);
        QCOMPARE(f2->Labelx.templ()->backColor(), QColor(40, 40, 250));
        QCOMPARE(f2->Label1->backColor(), QColor(40, 40, 250));
        QCOMPARE(int(t.state().midasicol), 0);
    }

    // Caption mode left pending by a close without a pick still governs the next opening through
    // m72, so swatch 20 colours the captions and title instead of the sheet, and midasicol then
    // returns to 0.
    void backgroundCommandAfterAnUnfinishedCaptionPick() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        sheetWithGap(t.p());
        const QColor sheetBefore = f2->Picture1->backColor();
        t.p().form1()->menus.m121[0]->trigger();
        t.p().form4()->close();  // closed without a pick: caption mode stays
        QCOMPARE(int(t.state().midasicol), 1);

        Form4* f4 = openFromMenu(t);
        QVERIFY(f4);
        QTest::mouseClick(f4->Labelx.at(20), Qt::LeftButton);

        QCOMPARE(f2->Labelx.at(2)->backColor(), QColor(230, 70, 120));
        QCOMPARE(f2->Label1->backColor(), QColor(230, 70, 120));
        QCOMPARE(f2->Picture1->backColor(), sheetBefore);
        QCOMPARE(int(t.state().midasicol), 0);
    }
};

QTEST_MAIN(TestColourPicker)
#include "test_colour_picker.moc"
