#pragma once
// The colours the colour picker offers: the 80 swatches and the generated colour chart.
#include <QColor>
#include <QImage>
#include <QPainter>

namespace av::colour {

inline constexpr int kSwatchCount = 80;
inline constexpr int kSwatchesPerRow = 16;

// The colour of swatch n (0..79), five rows of sixteen. An n outside 0..79 gives an
// invalid colour.
QColor swatchColour(int n);

// The chart: 395 x 66 pixels; a dark band 3 pixels high along the top, then 6 rows by
// 36 columns of cells separated by light lines 1 pixel wide. The cell in row r and
// column c shows (255 - 51r, 255 - 51(c / 6), 255 - 51(c % 6)): all 216 combinations of
// the six levels, in blocks of six columns that share their green level.
inline constexpr int kChartWidth = 395;
inline constexpr int kChartHeight = 66;
QImage colourChart();
// Draws the chart from `p`'s origin in its pixels, as fills: on a painter scaled for a
// screen of more device pixels each cell and line covers whole device pixels.
void drawColourChart(QPainter& p);
// The nominal colour of cell (r, c).
QColor chartCellColour(int row, int column);
// The colours of the band and of the lines between the cells.
QColor chartBandColour();
QColor chartLineColour();

}  // namespace av::colour
