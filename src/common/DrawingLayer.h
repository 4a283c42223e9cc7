#pragma once
// What a program draws on a window or a picture box (text, outlines), kept twice: once at
// one pixel per logical pixel, which is what captures and files take, and once at the
// device pixels of the screen the window stands on, which is what the screen shows. On a
// 150 % or 200 % screen the drawing is therefore sharp, while a capture made there is the
// same as one made on a screen of ratio 1.
#include <QImage>
#include <QPainter>
#include <functional>

namespace av {

class DrawingLayer {
public:
    // Each image of the layer starts all zero (transparent, or the neutral value of a
    // raster operation) wherever nothing was drawn.
    explicit DrawingLayer(QImage::Format format);

    // Makes the layer `logical` pixels large for a screen of `ratio` device pixels per
    // logical pixel, keeping what was drawn where the size changed.
    void resize(QSize logical, double ratio);
    // Draws on both images with the same logical coordinates (the painter of the device
    // image is scaled by the ratio).
    void paint(const std::function<void(QPainter&)>& draw);
    // Replaces the layer by a picture that holds its pixels at one pixel per logical pixel.
    void setLogical(const QImage& image);
    void clear();

    bool isNull() const { return logical_.isNull(); }
    // The drawing at one pixel per logical pixel.
    const QImage& logical() const { return logical_; }
    // The drawing at the screen's device pixels; null when the ratio is 1.
    const QImage& device() const { return device_; }
    QSize size() const { return logical_.size(); }
    double ratio() const { return ratio_; }

    // Draws the part `area` (logical pixels) of the layer with `p`'s composition mode at
    // the layer's origin. A painter on the screen takes the device image pixel for pixel
    // (its top-left corner on a whole device pixel); any other painter, such as a capture
    // at one pixel per logical pixel, takes the logical image.
    void drawOn(QPainter& p, const QRect& area) const;

private:
    QImage grown(const QImage& old, QSize size, double ratio) const;
    QImage::Format format_;
    double ratio_ = 1.0;
    QImage logical_;
    QImage device_;
};

}  // namespace av
