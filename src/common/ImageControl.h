#pragma once
// An image control: shows a shared picture either stretched to the control's size or
// at the picture's natural size, optionally with a thin one-pixel frame. Mouse events
// are reported in twips from the control's top-left corner.
#include <QPainter>
#include <QWidget>

#include "common/Picture.h"
#include "common/TwipControl.h"

namespace av {

class ImageControl : public QWidget, public TwipGeometry {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);

    int index() const { return index_; }
    void setIndex(int i) { index_ = i; }

    bool stretch() const { return stretch_; }
    // With stretch off the control takes the picture's natural size.
    void setStretch(bool on);
    bool border() const { return border_; }
    void setBorder(bool on);

    PicturePtr picture() const { return picture_; }
    // With stretch off the control resizes to the picture's natural size.
    void setPicture(PicturePtr p);

    // Copies the settings a new array element takes over from its template.
    void copySettingsFrom(const ImageControl& t);

    // Natural size of a picture in twips (its 0.01 mm size at 1440 twips per inch).
    static QSizeF naturalSizeTw(const Picture& p);

signals:
    void mouseDown(int index, Qt::MouseButton button, double x, double y);
    void mouseMove(int index, Qt::MouseButtons buttons, double x, double y);
    void mouseUp(int index, Qt::MouseButton button, double x, double y);
    void clicked(int index);
    void doubleClicked(int index);

protected:
    // Where a control lies on the device it is painted on.
    struct DeviceArea {
        QRect rect;          // the device pixels it covers
        double ratio = 1.0;  // device pixels per logical pixel
    };
    // Switches `p` to draw in device pixels and says which of them this control covers.
    // Drawing there, the picture fills exactly the pixels the control owns and the frame
    // lies on the outermost of them, so at fractional ratios no pixel between the two is
    // left showing what lies behind.
    DeviceArea drawInDevicePixels(QPainter& p) const;
    // The thin frame: one logical pixel (rounded to whole device pixels) inside the edge.
    void drawFrame(QPainter& p, const DeviceArea& area) const;

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void takeNaturalSize();
    int index_ = 0;
    bool stretch_ = true;
    bool border_ = false;
    PicturePtr picture_;
};

}  // namespace av
