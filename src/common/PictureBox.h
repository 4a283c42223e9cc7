#pragma once
// A picture box: a container for child controls with a background colour and a
// persistent image of its own size that keeps what is drawn on it (text, outlines),
// drawn for the device pixels of its screen (see DrawingLayer).
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

#include "common/DrawingLayer.h"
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

    // The persistent drawing at one pixel per logical pixel (what captures take),
    // transparent where nothing was drawn.
    const QImage& drawing() const { return drawing_.logical(); }
    const DrawingLayer& drawingLayer() const { return drawing_; }
    // Draws on the persistent drawing in the box's logical pixels.
    void paintDrawing(const std::function<void(QPainter&)>& draw);
    // Replaces the drawing by a picture of one pixel per logical pixel.
    void setDrawing(const QImage& image);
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
    DrawingLayer drawing_{QImage::Format_ARGB32_Premultiplied};
};

}  // namespace av
