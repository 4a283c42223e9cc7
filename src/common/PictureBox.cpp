#include "common/PictureBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace av {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), TwipGeometry(this) {
    back_ = QApplication::palette().color(QPalette::Window);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void PictureBox::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

QImage& PictureBox::drawing() {
    if (drawing_.size() != size() && !size().isEmpty()) {
        QImage grown(size(), QImage::Format_ARGB32_Premultiplied);
        grown.fill(Qt::transparent);
        if (!drawing_.isNull()) {
            QPainter p(&grown);
            p.drawImage(0, 0, drawing_);
        }
        drawing_ = grown;
    }
    return drawing_;
}

void PictureBox::clearDrawing() {
    drawing_ = QImage();
    update();
}

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), back_);
    if (!drawing_.isNull()) p.drawImage(0, 0, drawing_);
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::resizeEvent(QResizeEvent*) {}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    emit mouseDown(e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}
void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(e->buttons(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}
void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    emit mouseUp(e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
    if (rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace av
