#pragma once
// Thumbnails placed straight onto the sheet, as the list builder would place them.
#include <QImage>
#include <QPainter>

#include "list/Form2.h"
#include "app/Program.h"

namespace av::test {

// A picture that differs from every other seed: a gradient and a diagonal band.
inline QImage patternImage(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgb((x * 255 / std::max(1, w - 1) + seed * 37) % 256,
                              (y * 255 / std::max(1, h - 1) + seed * 91) % 256, (seed * 53) % 256));
    QPainter p(&img);
    p.setPen(QPen(QColor(255 - (seed * 53) % 256, 0, 0), std::max(2, w / 20)));
    p.drawLine(0, 0, w, h);
    return img;
}

// Loads thumbnails 1..n in rows of `perRow`, 1200 x 900 twips with 240 twips between
// them, the first row at top 720; returns the bottom edge of the last row.
inline double fillSheet(Program& p, int n, int perRow, QSize pictureSize = QSize(160, 120)) {
    Form2* f2 = p.form2();
    double bottom = 0;
    for (int i = 1; i <= n; ++i) {
        auto* e = f2->Imagex.load(i);
        e->setPicture(Picture::fromImage(patternImage(pictureSize.width(), pictureSize.height(), i)));
        const int row = (i - 1) / perRow, col = (i - 1) % perRow;
        e->setGeometryTw(240 + col * 1440, 720 + row * 1140, 1200, 900);
        e->show();
        bottom = e->Top() + e->Height();
    }
    p.state.maxid = static_cast<std::int16_t>(n);
    return bottom;
}

}  // namespace av::test
