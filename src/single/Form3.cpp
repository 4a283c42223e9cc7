#include "single/Form3.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "common/Fonts.h"
#include "platform/TaskBarHint.h"
#include "app/Program.h"

namespace av {

namespace {
AutoLabel* remark(QWidget* parent, const char* name, const QString& caption, double l, double t, double w, double h) {
    auto* lb = new AutoLabel(parent, true);
    lb->setObjectName(QLatin1String(name));
    lb->setOpaque(true);
    lb->setGeometryTw(l, t, w, h);
    lb->setCaption(caption);
    return lb;
}
}  // namespace

QRegion Form3::outlineOf(const QRect& r, int t) {
    if (r.isEmpty()) return {};
    if (r.width() <= 2 * t || r.height() <= 2 * t) return QRegion(r);
    return QRegion(r).subtracted(QRegion(r.adjusted(t, t, -t, -t)));
}

// The picture of the window: draws a picture prepared ahead at exactly its size when
// there is one, else as any image control does.
class SingleImage : public ImageControl {
public:
    SingleImage(QWidget* parent, const single::ScaledAhead& ahead) : ImageControl(parent), ahead_(ahead) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        const PicturePtr pic = picture();
        if (!pic || !stretch()) {
            ImageControl::paintEvent(e);
            return;
        }
        QPainter p(this);
        const DeviceArea area = drawInDevicePixels(p);
        const QImage prepared = ahead_.ready(pic.get(), area.rect.size());
        if (prepared.isNull()) {
            p.end();
            ImageControl::paintEvent(e);
            return;
        }
        p.drawImage(area.rect.topLeft(), prepared);
        if (border()) drawFrame(p, area);
    }

private:
    const single::ScaledAhead& ahead_;
};

// Lies in front of every control and paints what was drawn on the window and the drag
// outline over them; mouse events pass through to the controls beneath.
class Form3Overlay : public QWidget {
public:
    explicit Form3Overlay(Form3* f) : QWidget(f), form_(f) {
        setAttribute(Qt::WA_TransparentForMouseEvents, true);
        setAttribute(Qt::WA_NoSystemBackground, true);
        setObjectName(QStringLiteral("drawingLayer"));
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        form_->paintOverlay(p, e->rect());
    }

private:
    Form3* form_;
};

Form3::Form3(Program& p) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), program(p) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("１画像拡大表示"));
    setFont(fonts::font(QStringLiteral("ＭＳ ゴシック"), 9.75));
    back_ = QApplication::palette().color(QPalette::Window);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(twips::toPx(7365), twips::toPx(4905));

    Image1 = new SingleImage(this, scaledAhead_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStretch(true);
    Image1->setGeometryTw(960, 840, 7185, 5880);

    // The labels lie in front of the image.
    Label3 = remark(this, "Label3", QStringLiteral("画像NO"), 1080, 600, 600, 195);
    Label9 = remark(this, "Label9", QStringLiteral("動作"), 2880, 120, 390, 195);
    Label6 = remark(this, "Label6", QStringLiteral("y"), 1440, 360, 210, 195);
    Label5 = remark(this, "Label5", QStringLiteral("x"), 1440, 120, 330, 195);
    Label2 = remark(this, "Label2", QStringLiteral("y0"), 120, 360, 210, 195);
    Label1 = remark(this, "Label1", QStringLiteral("x0"), 120, 120, 210, 195);

    overlay_ = new Form3Overlay(this);
    overlay_->setGeometry(rect());
    overlay_->raise();
    // Designed maximised: the first showing covers the screen.
    setWindowState(Qt::WindowMaximized);
}

Form3::~Form3() = default;

void Form3::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

void Form3::paintDrawing(const std::function<void(QPainter&)>& draw) {
    // What was drawn stays when the window has changed size since.
    drawing_.resize(size(), devicePixelRatioF());
    drawing_.paint(draw);
}

void Form3::drawingChanged(const QRegion& px) { overlay_->update(px); }

void Form3::clearDrawing() {
    if (drawing_.isNull()) return;
    drawing_.clear();
    overlay_->update();
}

void Form3::setDragOutline(const QRectF& tw) {
    const QRect next = tw.isEmpty() ? QRect() : twips::rectToPx(tw.left(), tw.top(), tw.width(), tw.height());
    if (next == outline_) return;
    const QRegion dirty = outlineOf(outline_, 2) + outlineOf(next, 2);
    outline_ = next;
    overlay_->update(dirty);
}

QWidget* Form3::controlAt(QPointF tw) const { return childAt(QPoint(twips::toPx(tw.x()), twips::toPx(tw.y()))); }

void Form3::paintOverlay(QPainter& p, const QRect& dirty) {
    if (!drawing_.isNull()) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        drawing_.drawOn(p, dirty);
    }
    if (!outline_.isEmpty()) {
        // The drag outline inverts what lies beneath, so it shows on any picture.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.setClipRegion(outlineOf(outline_, 2));
        p.fillRect(outline_, Qt::white);
    }
}

void Form3::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), back_);
}

void Form3::resizeEvent(QResizeEvent* e) {
    overlay_->setGeometry(rect());
    overlay_->raise();
    QWidget::resizeEvent(e);
}

void Form3::setNormalPlace(const QRect& px) {
    normalPlace_ = px;
    setGeometry(px);
    // On the screen the window may just have left the maximised state: the window
    // manager then gives it back a place of its own, after this request.
    if (isVisible()) putBackNormalPlace();
}

void Form3::showEvent(QShowEvent* e) {
    // The full-screen picture is a view of the sheet, not a window of its own in the task bar.
    keepOffTaskBar(this);
    QWidget::showEvent(e);
    // A window manager places a newly shown window itself.
    if (!normalPlace_.isNull()) putBackNormalPlace();
}

void Form3::putBackNormalPlace() {
    // Qt, believing the window already stands where it asked, ignores the same place asked
    // again; a one-pixel step aside makes the request a real one. Asked once at once and
    // once a moment later, when the window manager has surely taken the window.
    const auto putBack = [this] {
        if (windowState() != Qt::WindowNoState || !isVisible()) return;
        setGeometry(normalPlace_.translated(0, 1));
        setGeometry(normalPlace_);
    };
    QTimer::singleShot(0, this, putBack);
    QTimer::singleShot(200, this, putBack);
    // On a busy machine the window manager may come later still; by then Qt knows the
    // window's real place, so the window is moved only if it stands elsewhere.
    QTimer::singleShot(1000, this, [this, putBack] {
        if (geometry() != normalPlace_) putBack();
    });
}

// The second press of a double-click has already arrived as a press of its own.
void Form3::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void Form3::keyPressEvent(QKeyEvent* e) {
    emit keyPressed(e->key());
    QWidget::keyPressEvent(e);
}

void Form3::mousePressEvent(QMouseEvent* e) {
    emit mouseDown(e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}

}  // namespace av
