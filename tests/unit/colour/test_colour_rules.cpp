/*
 * Checks the colour rules against fixed expectations: each of the 80 swatch indexes against a
 * table, indexes outside 0..79 as an invalid colour, and the chart image by its size, its dark top
 * band and the colour of every cell. The chart is measured, not compared with a stored image. Runs
 * of equal pixels down one column find the rows, and runs along each row's middle find the cells
 * and the light lines between them.
 */
#include <QtTest>

#include "colour/ColourRules.h"

using namespace av::colour;

namespace {
struct Rgb {
    int r, g, b;
};
// The 80 swatches in element order: row 1 is the first swatch's design colour and the
// 16-colour palette; rows 2 to 5 follow their formulas.
const Rgb kExpected[80] = {
    {255, 128, 128}, {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0},     {128, 0, 128},
    {128, 128, 0},   {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255}, {230, 10, 10},   {230, 25, 90},
    {230, 40, 100},  {230, 55, 110},  {230, 70, 120},  {230, 85, 130},  {230, 100, 140}, {230, 115, 150},
    {230, 130, 160}, {230, 145, 170}, {230, 160, 180}, {230, 175, 190}, {230, 190, 200}, {230, 205, 210},
    {230, 220, 220}, {230, 235, 230}, {20, 250, 20},   {25, 250, 25},   {40, 250, 40},   {55, 250, 55},
    {70, 250, 70},   {85, 250, 85},   {100, 250, 100}, {115, 250, 115}, {130, 250, 130}, {145, 250, 145},
    {160, 250, 160}, {175, 250, 175}, {190, 250, 190}, {205, 250, 205}, {220, 250, 220}, {235, 250, 235},
    {30, 30, 250},   {25, 25, 250},   {40, 40, 250},   {55, 55, 250},   {70, 70, 250},   {85, 85, 250},
    {100, 100, 250}, {115, 115, 250}, {130, 130, 250}, {145, 145, 250}, {160, 160, 250}, {175, 175, 250},
    {190, 190, 250}, {205, 205, 250}, {220, 220, 250}, {235, 235, 250}, {30, 30, 30},    {10, 10, 8},
    {25, 25, 21},    {40, 40, 34},    {55, 55, 47},    {70, 70, 60},    {85, 85, 73},    {100, 100, 86},
    {115, 115, 99},  {130, 130, 112}, {145, 145, 125}, {160, 160, 138}, {175, 175, 151}, {190, 190, 164},
    {205, 205, 177}, {220, 220, 190},
};

// Runs of equal colour along a line of pixels: (colour, length).
QList<QPair<QRgb, int>> runs(const QImage& img, bool horizontal, int at, int from) {
    // Counting starts at `from`, so the caller can skip the dark band at the top.
    QList<QPair<QRgb, int>> out;
    const int end = horizontal ? img.width() : img.height();
    for (int i = from; i < end; ++i) {
        const QRgb px = horizontal ? img.pixel(i, at) : img.pixel(at, i);
        // A pixel equal to the last run's colour lengthens that run; any other pixel starts a new
        // run of length 1.
        if (!out.isEmpty() && out.last().first == px)
            ++out.last().second;
        else
            out.append({px, 1});
    }
    return out;
}

// A separating line must have all three channels at 200 or more.
bool isLight(QRgb c) { return qRed(c) >= 200 && qGreen(c) >= 200 && qBlue(c) >= 200; }
}  // namespace

class TestColourRules : public QObject {
    Q_OBJECT
private slots:
    void swatchColours_data() {
        QTest::addColumn<int>("n");
        // There is one data row per swatch index, so a wrong colour names its index in the
        // failure.
        for (int n = 0; n < 80; ++n) QTest::addRow("swatch %d", n) << n;
    }
    void swatchColours() {
        QFETCH(int, n);
        const Rgb e = kExpected[n];
        QCOMPARE(swatchColour(n), QColor(e.r, e.g, e.b));
    }

    void rowFiveRunsFromDarkToLight() {
        // Row five starts at index 64 with (30, 30, 30); from 65 on, red and green rise by 15 and
        // blue by 13, so 65 is (10, 10, 8) and 79 is (220, 220, 190).
        QCOMPARE(swatchColour(65), QColor(10, 10, 8));
        QCOMPARE(swatchColour(79), QColor(220, 220, 190));
        // Compared by HSV value, 65 (10) is darker than 64 (30), so the row's first swatch is not
        // the start of the rise.
        QVERIFY(swatchColour(65).value() < swatchColour(64).value());
    }

    void swatchOutsideTheRowsIsNoColour() {
        QVERIFY(!swatchColour(-1).isValid());
        QVERIFY(!swatchColour(80).isValid());
    }

    void chartHasItsSizeAndDarkBand() {
        const QImage chart = colourChart();
        // Thirty-six cells of 10 pixels and 35 lines make 395 wide. The 66-pixel height is the
        // 3-pixel band plus 63 for six rows and five lines, so the rows share 58 pixels, for
        // instance four rows of 10 and two of 9.
        QCOMPARE(chart.size(), QSize(395, 66));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 395; ++x) {
                const QColor c = chart.pixelColor(x, y);
                QVERIFY2(c.value() < 96, qPrintable(QStringLiteral("band pixel %1,%2").arg(x).arg(y)));
            }
        QVERIFY(chart.pixelColor(5, 3).value() >= 96);  // the band is exactly 3 pixels high
    }

    // Down the first column and along each row: cells about 10 pixels, separated by
    // light lines 1 pixel wide, 6 rows and 36 columns showing the levels 0..255 in
    // steps of 51 (red by row, green by block of six columns, blue within the block).
    void chartCellsFollowTheRule() {
        const QImage chart = colourChart();
        // Column 4 lies inside the first column of cells, and starting at y 3 skips the band.
        const auto down = runs(chart, false, 4, 3);
        QList<int> rowMiddles;
        int y = 3;
        for (const auto& [colour, length] : down) {
            // A 1-pixel light run counts as a line only after a row has been seen; every other run
            // must be a row of 9 or 10 pixels.
            if (length == 1 && isLight(colour) && !rowMiddles.isEmpty()) {
                y += length;
                continue;  // a line between two rows
            }
            QVERIFY2(length >= 9 && length <= 10, qPrintable(QStringLiteral("row height %1").arg(length)));
            rowMiddles << y + length / 2;
            y += length;
        }
        QCOMPARE(rowMiddles.size(), 6);

        for (int r = 0; r < 6; ++r) {
            const auto along = runs(chart, true, rowMiddles[r], 0);
            // Getting 71 runs also proves that each cell differs in colour from its neighbours and
            // from the lines.
            QCOMPARE(along.size(), 36 + 35);  // 36 cells and the 35 lines between them
            for (int i = 0; i < along.size(); ++i) {
                if (i % 2 == 1) {
                    QCOMPARE(along[i].second, 1);
                    QVERIFY(isLight(along[i].first));
                    QCOMPARE(along[i].first, along[1].first);  // every line the same colour
                    continue;
                }
                const int c = i / 2;
                QCOMPARE(along[i].second, 10);
                // For example, row 2, cell 13 gives red 255 - 102 = 153, green 255 - 51 * 2 = 153
                // and blue 255 - 51 * 1 = 204.
                QCOMPARE(QColor(along[i].first), QColor(255 - 51 * r, 255 - 51 * (c / 6), 255 - 51 * (c % 6)));
            }
        }
    }

    void chartHoldsAllLevelCombinations() {
        const QImage chart = colourChart();
        QSet<QRgb> colours;
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) colours.insert(chart.pixel(x, y));
        int combinations = 0;
        for (int r = 0; r <= 255; r += 51)
            for (int g = 0; g <= 255; g += 51)
                for (int b = 0; b <= 255; b += 51) combinations += colours.contains(qRgb(r, g, b)) ? 1 : 0;
        // The levels 0, 51, ..., 255 are six per channel, and 6 * 6 * 6 = 216, so every
        // combination must appear somewhere in the image.
        QCOMPARE(combinations, 216);
    }
};

QTEST_GUILESS_MAIN(TestColourRules)
#include "test_colour_rules.moc"
