#include "list/DragOutline.h"

#include <QPainter>

namespace av::list {

DragOutline::DragOutline(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("DragOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    setAttribute(Qt::WA_NoSystemBackground, true);
    hide();
}

void DragOutline::begin(const QRect& frame) {
    frame_ = frame;
    travel_ = QPoint();
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

void DragOutline::follow(const QPoint& travel) {
    travel_ = travel;
    setGeometry(parentWidget()->rect());
    update();
}

void DragOutline::end() {
    hide();
    frame_ = QRect();
    travel_ = QPoint();
}

void DragOutline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = frame().adjusted(1, 1, -2, -2);
    // Light wash inside, and a frame drawn twice (white, then black dashes) so that it
    // shows on any picture.
    p.fillRect(r, QColor(0, 120, 215, 40));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3));
    p.drawRect(r);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawRect(r);
}

}  // namespace av::list
