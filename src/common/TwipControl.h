#pragma once
// Geometry in twips for a widget: the model reads back exactly the value it stored,
// while the widget is placed at the nearest pixels.
#include <QWidget>

#include "common/Twips.h"

namespace av {

class TwipGeometry {
public:
    explicit TwipGeometry(QWidget* w) : w_(w) {}
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void setLeft(double v) {
        left_ = v;
        apply();
    }
    void setTop(double v) {
        top_ = v;
        apply();
    }
    void setWidth(double v) {
        width_ = v;
        apply();
    }
    void setHeight(double v) {
        height_ = v;
        apply();
    }
    void Move(double l, double t) {
        left_ = l;
        top_ = t;
        apply();
    }
    void Resize(double w, double h) {
        width_ = w;
        height_ = h;
        apply();
    }
    void setGeometryTw(double l, double t, double w, double h) {
        left_ = l;
        top_ = t;
        width_ = w;
        height_ = h;
        apply();
    }
    void apply() { w_->setGeometry(twips::rectToPx(left_, top_, width_ < 0 ? 0 : width_, height_ < 0 ? 0 : height_)); }

private:
    QWidget* w_;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

// Places a plain Qt widget at a twip rectangle of its parent.
inline void placeTw(QWidget* w, double l, double t, double wd, double ht) {
    w->setGeometry(twips::rectToPx(l, t, wd, ht));
}

}  // namespace av
