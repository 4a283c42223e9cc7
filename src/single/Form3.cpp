#include "single/Form3.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "common/Fonts.h"
#include "shell/Program.h"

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

Form3::Form3(Program& p) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), program(p) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("１画像拡大表示"));
    setFont(fonts::font(QStringLiteral("ＭＳ ゴシック"), 9.75));
    back_ = QApplication::palette().color(QPalette::Window);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    resize(twips::toPx(7365), twips::toPx(4905));

    Image1 = new ImageControl(this);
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
}

Form3::~Form3() = default;

void Form3::setBackColor(const QColor& c) {
    back_ = c;
    update();
}

QImage& Form3::drawing() {
    if (drawing_.size() != size()) {
        drawing_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        drawing_.fill(Qt::transparent);
    }
    return drawing_;
}

void Form3::clearDrawing() {
    drawing_ = QImage();
    update();
}

void Form3::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), back_);
    if (!drawing_.isNull()) p.drawImage(0, 0, drawing_);
}

void Form3::keyPressEvent(QKeyEvent* e) {
    emit keyPressed(e->key());
    QWidget::keyPressEvent(e);
}

void Form3::mousePressEvent(QMouseEvent* e) {
    emit mouseDown(e->button(), twips::fromPx(e->position().x()), twips::fromPx(e->position().y()));
}

}  // namespace av
