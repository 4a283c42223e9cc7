#include "common/OuterSize.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "common/Twips.h"

namespace av {

namespace {
QSize frameOf(const QWidget* window) { return window->frameGeometry().size() - window->geometry().size(); }

// Watches a fixed-size window: the frame of a window becomes known when the window
// manager has taken it, which Qt reports as a move (and the activation that follows).
class FixedOuterSize : public QObject {
public:
    FixedOuterSize(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer) {
        window->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                apply();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void apply() {
        const QSize inside = insideForOuter(window_, outer_, frameOf(window_));
        if (window_->minimumSize() != inside || window_->maximumSize() != inside) window_->setFixedSize(inside);
    }

    QWidget* window_;
    QSize outer_;
};
}  // namespace

void setOuterSizeTw(QWidget* window, double width, double height) {
    const QSize frame = frameOf(window);
    window->resize(std::max(1, twips::toPx(width) - frame.width()), std::max(1, twips::toPx(height) - frame.height()));
}

QSize insideForOuter(const QWidget* window, QSize outer, QSize frame) {
    QSize inside(std::max(1, outer.width() - frame.width()), std::max(1, outer.height() - frame.height()));
    // Hidden controls count too: they are shown later in the same window (the wait notice).
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow()) continue;
        const QRect g = child->geometry();
        const int right = g.x() + g.width(), bottom = g.y() + g.height();
        if (right > outer.width() || bottom > outer.height()) continue;
        inside = inside.expandedTo(QSize(right, bottom));
    }
    return inside;
}

void keepFixedOuterSizeTw(QWidget* window, double width, double height) {
    new FixedOuterSize(window, QSize(twips::toPx(width), twips::toPx(height)));
}

}  // namespace av
