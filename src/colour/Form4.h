#pragma once
// The colour picker "背景色指定": 80 swatches (Labelx), the colour chart (Picture1) and
// a light grey surface that keeps what is written on it. One click picks a colour.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "common/AutoLabel.h"
#include "common/ControlArray.h"
#include "common/DrawingLayer.h"
#include "common/PictureBox.h"

namespace av {

class Program;

class Form4 : public QWidget {
    Q_OBJECT
public:
    explicit Form4(Program& program);
    ~Form4() override;

    Program& program;
    PictureBox* Picture1;            // the colour chart
    ControlArray<AutoLabel> Labelx;  // the swatches, 0 to 79

    // The point of the last press on the chart, in the chart's twips.
    std::int16_t xc = 0, yc = 0;

    QColor backColor() const { return back_; }
    // What was written on the window's surface (the numbers and the prompt).
    const QImage& drawing() const { return drawing_.logical(); }
    const DrawingLayer& drawingLayer() const { return drawing_; }
    // Each text written there and the pixels it covers, for those who cannot see them.
    struct WrittenText {
        QString text;
        QRect px;
    };
    const std::vector<WrittenText>& writtenTexts() const { return written_; }

signals:
    void picked(const QColor& colour);
    void closing();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    AutoLabel* makeSwatchTemplate();
    void buildSwatches();
    void print(const QString& text, double x, double y);
    void pickFromChart();

    QColor back_;
    DrawingLayer drawing_{QImage::Format_ARGB32_Premultiplied};
    std::vector<WrittenText> written_;
    bool pressed_ = false;
};

}  // namespace av
