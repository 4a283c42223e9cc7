/*
 * Keeps a logical image and, away from ratio 1, a device image in step. resize sizes both and
 * rebuilds the device image from the logical one when the ratio changes. paint runs one drawing on
 * each, and drawOn picks whichever suits the painter.
 */
#include "common/DrawingLayer.h"

#include <cmath>

#include "common/DevicePixels.h"

namespace av {

DrawingLayer::DrawingLayer(QImage::Format format) : format_(format) {}

QImage DrawingLayer::grown(const QImage& old, QSize size, double ratio) const {
    QImage fresh(size, format_);
    if (fresh.isNull()) return fresh;
    fresh.fill(0u);
    fresh.setDevicePixelRatio(ratio);
    if (!old.isNull()) {
        QPainter p(&fresh);
        // Source copies the old pixels, alpha included, instead of blending them over the zeroed
        // image.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, old);
    }
    return fresh;
}

void DrawingLayer::resize(QSize logical, double ratio) {
    if (logical.isEmpty()) return;
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1.0;
    if (logical_.size() != logical) logical_ = grown(logical_, logical, 1.0);
    if (device::sameRatio(ratio, 1.0)) {
        device_ = QImage();
        ratio_ = 1.0;
        return;
    }
    // Every device pixel the layer reaches into, the last partly covered one included.
    const QSize deviceSize(static_cast<int>(std::ceil(logical.width() * ratio - 1e-9)),
                           static_cast<int>(std::ceil(logical.height() * ratio - 1e-9)));
    // For deviceSize above, 395 px at 1.5 gives 592.5, rounded up to 593; the 1e-9 stops a product
    // a hair above a whole number from gaining a pixel.
    if (device_.isNull() || !device::sameRatio(ratio, ratio_)) {
        // Drawn at another ratio before (the window moved to another screen): start from
        // the logical drawing, the only one that holds everything at the new ratio.
        device_ = grown(QImage(), deviceSize, ratio);
        if (!device_.isNull()) {
            QPainter p(&device_);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            // Scaled up from the logical image, so earlier drawing reaches the new ratio
            // resampled, not redrawn.
            p.drawImage(QRectF(QPointF(0, 0), QSizeF(logical)), logical_);
        }
    } else if (device_.size() != deviceSize) {
        device_ = grown(device_, deviceSize, ratio);
    }
    ratio_ = ratio;
}

void DrawingLayer::paint(const std::function<void(QPainter&)>& draw) {
    for (QImage* img : {&logical_, &device_}) {
        // The device image is null at ratio 1, so draw then runs only once.
        if (img->isNull()) continue;
        QPainter p(img);
        draw(p);
    }
}

void DrawingLayer::setLogical(const QImage& image) {
    logical_ = image;
    // With the device image null, the next resize at another ratio rebuilds it from this picture.
    device_ = QImage();
    ratio_ = 1.0;
}

void DrawingLayer::clear() {
    logical_ = QImage();
    device_ = QImage();
}

void DrawingLayer::drawOn(QPainter& p, const QRect& area) const {
    const QRect dirty = area & logical_.rect();
    if (dirty.isEmpty()) return;
    const QTransform toDevice = p.deviceTransform();
    // Only a painter that just translates and scales by the layer's own ratio takes the device
    // image.
    const bool screen = !device_.isNull() && toDevice.type() <= QTransform::TxScale &&
                        device::sameRatio(toDevice.m11(), ratio_) && device::sameRatio(toDevice.m22(), ratio_);
    if (!screen) {
        p.drawImage(dirty.topLeft(), logical_, dirty);
        return;
    }
    // In device pixels, so that the image is copied without resampling.
    const QPoint origin = device::coveredRect(toDevice.mapRect(QRectF(0, 0, 1, 1))).topLeft();
    const QRect part = device::coveredRect(dirty, ratio_) & device_.rect();
    p.save();
    // Undoes the device transform, so the rectangles below are in device pixels and the copy is
    // one to one.
    p.setWorldTransform(toDevice.inverted(), true);
    p.drawImage(QRectF(part.translated(origin)), device_, QRectF(part));
    p.restore();
}

}  // namespace av
