#pragma once
// A picture box: a container for child controls with a background colour and a
// persistent image of its own size that keeps what is drawn on it (text, outlines).
#include <QColor>
#include <QImage>
#include <QWidget>

#include "common/TwipControl.h"

namespace av {

class PictureBox : public QWidget, public TwipGeometry {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    bool border() const { return border_; }
    void setBorder(bool on) {
        border_ = on;
        update();
    }

    // The persistent drawing, transparent where nothing was drawn.
    QImage& drawing();
    const QImage& drawing() const { return drawing_; }
    // Clears what was drawn; the child controls are not affected.
    void clearDrawing();

signals:
    void mouseDown(Qt::MouseButton button, double x, double y);
    void mouseMove(Qt::MouseButtons buttons, double x, double y);
    void mouseUp(Qt::MouseButton button, double x, double y);
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QColor back_;
    bool border_ = false;
    QImage drawing_;
};

}  // namespace av
