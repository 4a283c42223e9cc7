#include "common/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace av {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent), TwipGeometry(this) {
    setAttribute(Qt::WA_NoSystemBackground, true);
    setMouseTracking(true);
}

QSizeF ImageControl::naturalSizeTw(const Picture& p) {
    // 0.01 mm to twips: 2540 hundredths of a millimetre make 1440 twips.
    const QSize hm = p.himetricSize();
    return QSizeF(hm.width() * 1440.0 / 2540.0, hm.height() * 1440.0 / 2540.0);
}

void ImageControl::setStretch(bool on) {
    stretch_ = on;
    if (!stretch_) takeNaturalSize();
    update();
}

void ImageControl::setBorder(bool on) {
    border_ = on;
    update();
}

void ImageControl::setPicture(PicturePtr p) {
    picture_ = std::move(p);
    if (!stretch_) takeNaturalSize();
    update();
}

void ImageControl::takeNaturalSize() {
    if (!picture_) return;
    const QSizeF s = naturalSizeTw(*picture_);
    Resize(s.width(), s.height());
}

void ImageControl::copySettingsFrom(const ImageControl& t) {
    stretch_ = t.stretch_;
    border_ = t.border_;
    setGeometryTw(t.Left(), t.Top(), t.Width(), t.Height());
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture_) {
        // At natural size the picture is drawn pixel for pixel, whatever part of it the
        // control shows; stretched, at the control's size.
        const QSize target = stretch_ ? size() : picture_->pixelSize();
        if (!target.isEmpty()) {
            const QImage img = picture_->imageForSize(target);
            if (!img.isNull()) {
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                if (stretch_) {
                    p.drawImage(rect(), img);
                } else {
                    p.drawImage(QRect(QPoint(0, 0), picture_->pixelSize()), img);
                }
            }
        }
    }
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
    emit mouseDown(index_, e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}
void ImageControl::mouseMoveEvent(QMouseEvent* e) {
    emit mouseMove(index_, e->buttons(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}
void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
    emit mouseUp(index_, e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
    if (rect().contains(e->position().toPoint())) emit clicked(index_);
}
void ImageControl::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(index_); }

}  // namespace av
