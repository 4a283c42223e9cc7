#pragma once
// The single-image window "１画像拡大表示": borderless over the whole screen, with the
// picture Image1 and the remark labels in front of it.
#include <QWidget>

#include "common/AutoLabel.h"
#include "common/ImageControl.h"
#include "common/PictureBox.h"

namespace av {

class Program;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(Program& program);
    ~Form3() override;

    Program& program;
    ImageControl* Image1;
    AutoLabel *Label1, *Label2, *Label3, *Label5, *Label6, *Label9;

    // Members kept between events.
    int dragflag = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, xf1 = 0, yf1 = 0;

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    // What was drawn on the window (resize outlines); cleared by clearDrawing().
    QImage& drawing();
    void clearDrawing();

signals:
    void keyPressed(int key);
    void mouseDown(Qt::MouseButton button, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QColor back_;
    QImage drawing_;
};

}  // namespace av
