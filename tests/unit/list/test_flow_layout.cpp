/*
 * Checks placeThumbnail, which places one thumbnail after another on a list sheet, against
 * positions worked out by hand. The build helper chains the calls the way a caller must: each
 * result's rect, maxtop and yn become the next input's previous, maxtop and yn, and a fixed
 * template rect stands in as the first previous. Sheet holds the sheet width, screen height,
 * margins, spacing, box size and the kankaku switch. With kankaku 1 each picture is stretched to
 * the box; with 0 the box height stays and the width follows the ratio. Tests vary Sheet fields
 * and read back the rects, row counts and sheet heights.
 */
#include <QtTest>
#include <vector>

#include "list/FlowLayout.h"

using namespace av::list;

namespace {

struct Sheet {
    double sw = 15360;
    double screenHeight = 11520;
    std::int16_t topmargin = 720, xspace = 120, yspace = 350;
    float boxWidth = 2400, boxHeight = 1800;
    std::int16_t kankaku = 1;
};

// Adds pictures of the given ratios one after another to an empty sheet, as the list
// builder does: each one placed after the one before, the template standing in first.
std::vector<FlowResult> build(const Sheet& s, const std::vector<double>& ratios) {
    // The template spans left 15 to 90 and top 720 to 1815, so the first thumbnail starts at 15 +
    // 75 + 120 = 210, and no second row can start above 1815 + 350 = 2165.
    const FlowRect templ{15, double(s.topmargin), 75, 1095};
    FlowRect previous = templ;
    // Nothing has been placed yet, so the running maximum and the row count start at zero.
    double maxtop = 0;
    long yn = 0;
    std::vector<FlowResult> out;
    for (double r : ratios) {
        FlowInput in;
        in.previous = previous;
        in.templ = templ;
        in.maxtop = maxtop;
        in.yn = yn;
        in.sw = s.sw;
        in.xspace = s.xspace;
        in.yspace = s.yspace;
        in.boxWidth = s.boxWidth;
        in.boxHeight = s.boxHeight;
        // boxHeightD gets the same height as a double, so both box-height inputs agree.
        in.boxHeightD = s.boxHeight;
        in.kankaku = s.kankaku;
        in.ratio = r;
        in.screenHeight = s.screenHeight;
        const FlowResult res = placeThumbnail(in);
        out.push_back(res);
        // These three fields are the only state carried from one placement to the next.
        previous = res.rect;
        maxtop = res.maxtop;
        yn = res.yn;
    }
    return out;
}

}  // namespace

class TestFlowLayout : public QObject {
    Q_OBJECT
private slots:
    // The defaults, equal pitch, a sheet of 15360 on a screen 11520 high.
    void workedExample_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("sheetHeight");
        QTest::addColumn<long>("rows");
        // The pitch is 2400 + 120 = 2520, so the sixth lands at 210 + 5 × 2520 = 12810 and ends at
        // 15210, inside 15360. The seventh would end at 15330 + 2400 = 17730, so it wraps.
        QTest::newRow("1") << 1 << 210.0 << 720.0 << 10520.0 << 0L;
        QTest::newRow("2") << 2 << 2730.0 << 720.0 << 10520.0 << 0L;
        QTest::newRow("3") << 3 << 5250.0 << 720.0 << 10520.0 << 0L;
        QTest::newRow("4") << 4 << 7770.0 << 720.0 << 10520.0 << 0L;
        QTest::newRow("5") << 5 << 10290.0 << 720.0 << 10520.0 << 0L;
        QTest::newRow("6") << 6 << 12810.0 << 720.0 << 10520.0 << 0L;
        // The second row's top is the first row's bottom, 720 + 1800 = 2520, plus the yspace of
        // 350: 2870. The third row's top is 2870 + 1800 + 350 = 5020.
        QTest::newRow("7 wraps") << 7 << 210.0 << 2870.0 << 10520.0 << 1L;
        QTest::newRow("12") << 12 << 12810.0 << 2870.0 << 10520.0 << 1L;
        // The first two rows expect 10520, which is 1000 below the 11520 screen. At the third row,
        // 5020 + 8000 passes the screen, and the expected height becomes 5020 + 1000 + 1800 =
        // 7820.
        QTest::newRow("13 opens the third row") << 13 << 210.0 << 5020.0 << 7820.0 << 2L;
    }
    void workedExample() {
        QFETCH(int, n);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, sheetHeight);
        QFETCH(long, rows);
        // The whole run of 13 is built for every row and the nth result is read, so each row
        // checks one placement within the same sequence.
        const auto placed = build(Sheet{}, std::vector<double>(13, 0.75));
        const FlowResult& r = placed[n - 1];
        QCOMPARE(r.rect.left, left);
        QCOMPARE(r.rect.top, top);
        QCOMPARE(r.rect.width, 2400.0);
        QCOMPARE(r.rect.height, 1800.0);
        QCOMPARE(r.sheetHeight, sheetHeight);
        QCOMPARE(r.yn, rows);
    }

    void runningMaximumCountsThePreviousThumbnail() {
        const auto placed = build(Sheet{}, std::vector<double>(2, 0.75));
        // A result's maxtop is the bottom of the rect it was given as previous, not of the rect it
        // just placed.
        QCOMPARE(placed[0].maxtop, 1815.0);  // the template's bottom edge
        QCOMPARE(placed[1].maxtop, 2520.0);  // thumbnail 1's bottom edge
    }

    // Fit to the picture: the box height stays, the width follows the proportions.
    void fitWidth_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("width");
        // The ratio is height over width, and the width is 1800 / ratio: 4/3 gives 1350 and 0.5
        // gives 3600.
        QTest::newRow("3 wide, 4 high") << 4.0 / 3.0 << 1350.0;
        QTest::newRow("square") << 1.0 << 1800.0;
        QTest::newRow("twice as wide") << 0.5 << 3600.0;
    }
    void fitWidth() {
        QFETCH(double, ratio);
        QFETCH(double, width);
        Sheet s;
        s.kankaku = 0;
        const auto placed = build(s, {ratio});
        QCOMPARE(placed[0].rect.width, width);
        QCOMPARE(placed[0].rect.height, 1800.0);
        QCOMPARE(placed[0].rect.left, 210.0);
    }

    void equalPitchStretchesEveryPictureToTheBox() {
        const auto placed = build(Sheet{}, {0.5, 2.0, 1.0});
        for (const auto& r : placed) {
            QCOMPARE(r.rect.width, 2400.0);
            QCOMPARE(r.rect.height, 1800.0);
        }
        // Whatever the ratio, the pitch stays at the box width plus xspace, 2520.
        QCOMPARE(placed[2].rect.left - placed[1].rect.left, 2520.0);
    }

    // The second thumbnail ends at 2730 + 2400 = 5130.
    void rightEdgeOnTheSheetWidth_data() {
        QTest::addColumn<double>("sw");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<bool>("newRow");
        // A right edge exactly equal to sw still counts as fitting; one twip less of sheet wraps
        // the thumbnail to 210 on the second row.
        QTest::newRow("exactly on sw stays") << 5130.0 << 2730.0 << 720.0 << false;
        QTest::newRow("one twip more wraps") << 5129.0 << 210.0 << 2870.0 << true;
    }
    void rightEdgeOnTheSheetWidth() {
        QFETCH(double, sw);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(bool, newRow);
        Sheet s;
        s.sw = sw;
        const auto placed = build(s, {0.75, 0.75});
        QCOMPARE(placed[1].rect.left, left);
        QCOMPARE(placed[1].rect.top, top);
        QCOMPARE(placed[1].newRow, newRow);
    }

    void firstThumbnailWiderThanTheSheetWrapsAtOnce() {
        Sheet s;
        s.kankaku = 0;
        s.sw = 3000;
        // At 3600, the picture is wider than the 3000 sheet from the start, so the first one
        // already opens row 1 below the template: 1815 + 350 = 2165.
        const auto placed = build(s, {0.5});  // 3600 wide
        QCOMPARE(placed[0].rect.left, 210.0);
        QCOMPARE(placed[0].rect.top, 2165.0);
        QCOMPARE(placed[0].yn, 1L);
    }

    void lowBoxStillStartsTheSecondRowBelowTheTemplate() {
        Sheet s;
        s.boxHeight = 500;
        const auto placed = build(s, std::vector<double>(7, 0.75));
        // A 500-high box ends at 1220, above the template's bottom at 1815, so the row-2 top still
        // comes from the template: 1815 + 350 = 2165.
        QCOMPARE(placed[0].rect.top + placed[0].rect.height, 1220.0);
        QCOMPARE(placed[6].rect.left, 210.0);
        QCOMPARE(placed[6].rect.top, 2165.0);
    }

    void sheetShrinksWhenTheFirstBranchTakesOver() {
        // A short screen: every row's top + 8000 passes it, the sheet follows the last.
        Sheet s;
        s.screenHeight = 8000;
        const auto placed = build(s, {0.75});
        // Here 720 + 8000 passes 8000, so the expected height is the row top 720, plus 1000, plus
        // the box height 1800, which is 3520.
        QCOMPARE(placed[0].sheetHeight, 720.0 + 1000 + 1800);
    }
};

QTEST_GUILESS_MAIN(TestFlowLayout)
#include "test_flow_layout.moc"
