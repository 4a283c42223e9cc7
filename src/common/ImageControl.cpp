#include "common/ImageControl.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/DevicePixels.h"
#include "common/picture/ExactThumbnails.h"
#include "platform/ScreenColours.h"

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

namespace {

// A decode made for a box and the device pixels its control covers differ by a pixel or
// two: the control's size was rounded from twips, its edges from fractional device
// positions. Resampled onto them, every pixel of the picture would be blurred (a shift by
// a fraction of a pixel); it is drawn pixel for pixel instead.
bool nearlyOfSize(QSize img, QSize place, double ratio) {
    const int slack = static_cast<int>(std::ceil(ratio)) + 1;
    return std::abs(img.width() - place.width()) <= slack && std::abs(img.height() - place.height()) <= slack;
}

// Draws `img` one picture pixel to one device pixel over `place`, centred: what is larger
// is cut at the edges, what is smaller is filled by repeating the edge pixels outwards.
void drawPixelForPixel(QPainter& p, const QImage& img, const QRect& place) {
    const QPoint origin(place.left() + (place.width() - img.width()) / 2,
                        place.top() + (place.height() - img.height()) / 2);
    const QRect drawn = QRect(origin, img.size()) & place;
    p.save();
    p.setClipRect(place);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(origin, img);
    const int w = img.width(), h = img.height();
    // Strips left, right, above and below the picture, then the corners.
    if (drawn.left() > place.left())
        p.drawImage(QRect(place.left(), origin.y(), drawn.left() - place.left(), h), img, QRect(0, 0, 1, h));
    if (drawn.right() < place.right())
        p.drawImage(QRect(drawn.right() + 1, origin.y(), place.right() - drawn.right(), h), img, QRect(w - 1, 0, 1, h));
    if (drawn.top() > place.top()) {
        const QImage row = img.copy(0, 0, w, 1);
        p.drawImage(QRect(origin.x(), place.top(), w, drawn.top() - place.top()), row);
        p.fillRect(QRect(place.left(), place.top(), drawn.left() - place.left(), drawn.top() - place.top()),
                   img.pixelColor(0, 0));
        p.fillRect(QRect(drawn.right() + 1, place.top(), place.right() - drawn.right(), drawn.top() - place.top()),
                   img.pixelColor(w - 1, 0));
    }
    if (drawn.bottom() < place.bottom()) {
        const QImage row = img.copy(0, h - 1, w, 1);
        p.drawImage(QRect(origin.x(), drawn.bottom() + 1, w, place.bottom() - drawn.bottom()), row);
        p.fillRect(
            QRect(place.left(), drawn.bottom() + 1, drawn.left() - place.left(), place.bottom() - drawn.bottom()),
            img.pixelColor(0, h - 1));
        p.fillRect(QRect(drawn.right() + 1, drawn.bottom() + 1, place.right() - drawn.right(),
                         place.bottom() - drawn.bottom()),
                   img.pixelColor(w - 1, h - 1));
    }
    p.restore();
}

}  // namespace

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
        // On the screen the picture is converted for the monitor's profile; captures for the
        // album, saves and printing draw inside ExactPixels and keep sRGB.
        QImage img = picture_->imageForDevice(place.size(), area.ratio);
        if (!ExactPixels::active()) img = screencolours::forScreen(img);
        if (!img.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            if (img.size() == place.size())
                p.drawImage(place.topLeft(), img);
            else if (nearlyOfSize(img.size(), place.size(), area.ratio))
                drawPixelForPixel(p, img, place);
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
