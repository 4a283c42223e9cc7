#pragma once
// The outline that follows the pointer while the sheet is dragged: a frame of the part of
// the sheet in view, moved by the pointer's travel. It lies above everything in the list
// window and lets the mouse through.
#include <QWidget>

namespace av::list {

class DragOutline : public QWidget {
    Q_OBJECT
public:
    explicit DragOutline(QWidget* window);
    // Starts showing `frame` (window pixels), then follows the travel.
    void begin(const QRect& frame);
    void follow(const QPoint& travel);
    void end();
    QRect frame() const { return frame_.translated(travel_); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect frame_;
    QPoint travel_;
};

}  // namespace av::list
