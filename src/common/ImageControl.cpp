#include "common/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "common/DevicePixels.h"
#include "common/picture/ExactThumbnails.h"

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
    // A stand-in is shown only until the exact picture is decoded: then it is drawn again.
    if (picture_ && picture_->thumbnailIsStandIn())
        picture::ExactThumbnails::instance().request(picture_, this, [this] { update(); });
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

ImageControl::DeviceArea ImageControl::drawInDevicePixels(QPainter& p) const {
    const QTransform toDevice = p.deviceTransform();
    DeviceArea area;
    area.ratio = toDevice.m11();
    area.rect = device::coveredRect(toDevice.mapRect(QRectF(rect())));
    p.setWorldTransform(toDevice.inverted(), true);
    return area;
}

void ImageControl::drawFrame(QPainter& p, const DeviceArea& area) const {
    if (area.rect.isEmpty()) return;
    const int t = std::max(1, static_cast<int>(std::lround(area.ratio)));
    const QRect r = area.rect;
    if (r.width() <= 2 * t || r.height() <= 2 * t) {
        p.fillRect(r, Qt::black);
        return;
    }
    p.fillRect(QRect(r.left(), r.top(), r.width(), t), Qt::black);
    p.fillRect(QRect(r.left(), r.bottom() - t + 1, r.width(), t), Qt::black);
    p.fillRect(QRect(r.left(), r.top() + t, t, r.height() - 2 * t), Qt::black);
    p.fillRect(QRect(r.right() - t + 1, r.top() + t, t, r.height() - 2 * t), Qt::black);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const DeviceArea area = drawInDevicePixels(p);
    if (picture_ && !area.rect.isEmpty()) {
        // Stretched, the picture fills the control. At natural size it is drawn one
        // logical pixel per picture pixel, whatever part of it the control shows; on a
        // high-resolution screen that covers more device pixels than the picture has,
        // and a metafile is drawn afresh for them.
        const QRect place =
            stretch_ ? area.rect
                     : device::coveredRect(QRectF(area.rect.topLeft(), QSizeF(picture_->pixelSize()) * area.ratio));
        const QImage img = picture_->imageForDevice(place.size(), area.ratio);
        if (!img.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            if (img.size() == place.size())
                p.drawImage(place.topLeft(), img);
            else
                p.drawImage(place, img);
        }
    }
    if (border_) drawFrame(p, area);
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
