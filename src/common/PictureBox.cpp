/*
 * Fills itself with a background colour, then draws its persistent drawing layer and an optional
 * black border over it, and reports mouse presses, moves and releases in twips; the drawing calls
 * change the layer and ask for a repaint.
 */
#include "common/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace av {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), TwipGeometry(this) {
    back_ = QApplication::palette().color(QPalette::Window);
    // Qt skips clearing before painting; paintEvent keeps that promise by filling every exposed
    // rectangle with back_.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // A window colour of its own (it paints its background itself): a new colour of the
    // window around it stops here instead of visiting each of its thousands of children.
    QPalette own = palette();
    own.setColor(QPalette::Window, back_);
    setPalette(own);
}

void PictureBox::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

void PictureBox::paintDrawing(const std::function<void(QPainter&)>& draw) {
    // The layer takes the widget's current size and device pixel ratio before each drawing.
    drawing_.resize(size(), devicePixelRatioF());
    drawing_.paint(draw);
    update();
}

void PictureBox::setDrawing(const QImage& image) {
    drawing_.setLogical(image);
    update();
}

void PictureBox::clearDrawing() {
    drawing_.clear();
    update();
}

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), back_);
    drawing_.drawOn(p, e->rect());
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// A resize leaves the layer as it is; it takes the new size at the next paintDrawing.
void PictureBox::resizeEvent(QResizeEvent*) {}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    // Positions go from logical pixels to twips: at 15 twips per pixel, x = 10 gives 150.
    emit mouseDown(e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(e->buttons(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    emit mouseUp(e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
    // clicked follows mouseUp only when the button is released inside the box.
    if (rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace av
