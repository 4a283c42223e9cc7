#include "colour/ColourRules.h"

#include <array>

namespace av::colour {

namespace {
// The 16-colour palette whose colours 1 to 15 fill the first row after its first swatch.
constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

// Cell heights of the six chart rows: 63 pixels below the band hold six cells and five
// lines, so the last two rows are a pixel lower than the others.
constexpr std::array<int, 6> kRowHeights = {10, 10, 10, 10, 9, 9};
constexpr int kBand = 3;
constexpr int kCellWidth = 10;
}  // namespace

QColor swatchColour(int n) {
    if (n < 0 || n >= kSwatchCount) return QColor();
    const int row = n / kSwatchesPerRow;
    const int p = n % kSwatchesPerRow;
    switch (row) {
        case 0:  // the first swatch keeps its design colour
            return p == 0 ? QColor(255, 128, 128) : QColor(kPalette[static_cast<std::size_t>(p)]);
        case 1:
            return p == 0 ? QColor(230, 10, 10) : QColor(230, 15 * p + 10, 10 * p + 80);
        case 2:
            return p == 0 ? QColor(20, 250, 20) : QColor(15 * p + 10, 250, 15 * p + 10);
        case 3:
            return p == 0 ? QColor(30, 30, 250) : QColor(15 * p + 10, 15 * p + 10, 250);
        default:  // greys with a touch of yellow, darkest at p = 1
            return p == 0 ? QColor(30, 30, 30) : QColor(15 * p - 5, 15 * p - 5, 13 * p - 5);
    }
}

QColor chartCellColour(int row, int column) {
    return QColor(255 - 51 * row, 255 - 51 * (column / 6), 255 - 51 * (column % 6));
}

QColor chartBandColour() { return QColor(48, 48, 48); }
QColor chartLineColour() { return QColor(232, 232, 232); }

QImage colourChart() {
    QImage img(kChartWidth, kChartHeight, QImage::Format_RGB32);
    QPainter p(&img);
    drawColourChart(p);
    return img;
}

void drawColourChart(QPainter& p) {
    p.fillRect(QRect(0, 0, kChartWidth, kChartHeight), chartLineColour());
    p.fillRect(QRect(0, 0, kChartWidth, kBand), chartBandColour());
    int top = kBand;
    for (int r = 0; r < 6; ++r) {
        const int h = kRowHeights[static_cast<std::size_t>(r)];
        for (int c = 0; c < 36; ++c) p.fillRect(QRect(c * (kCellWidth + 1), top, kCellWidth, h), chartCellColour(r, c));
        top += h + 1;
    }
}

}  // namespace av::colour
