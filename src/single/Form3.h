#pragma once
// The single-image window "１画像拡大表示": borderless over the whole screen, with the
// picture Image1 and the remark labels in front of it.
#include <QWidget>

#include <functional>

#include "common/AutoLabel.h"
#include "common/DrawingLayer.h"
#include "common/ImageControl.h"
#include "common/PictureBox.h"
#include "single/ScaledAhead.h"

namespace av {

class Program;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(Program& program);
    ~Form3() override;

    Program& program;
    ImageControl* Image1;
    AutoLabel *Label1, *Label2, *Label3, *Label5, *Label6, *Label9;

    // Members kept between events.
    int dragflag = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, xf1 = 0, yf1 = 0;

    // Pictures about to be shown, prepared at the size they will be drawn at; Image1
    // draws from here when its picture and size match.
    single::ScaledAhead& scaledAhead() { return scaledAhead_; }

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);

    // Puts the window in the normal state at `px` (which may lie partly off the screen).
    // A window manager places a window itself when it is first shown; the place is put
    // back once the window is on the screen, as long as the window is still normal.
    void setNormalPlace(const QRect& px);

    // What was drawn on the window (the resize outlines), as a layer the size of the
    // window that starts all zero, drawn for the screen's device pixels. Draw on it
    // through paintDrawing() with QPainter::RasterOp_NotSourceXorDestination and call
    // drawingChanged(); the window shows every pixel as what lies beneath XOR the layer,
    // so a pixel drawn once with pen P shows NOT(P XOR beneath), and drawn twice shows
    // what was there. drawing() is the layer at one pixel per logical pixel.
    const QImage& drawing() const { return drawing_.logical(); }
    const DrawingLayer& drawingLayer() const { return drawing_; }
    // Draws on the layer in the window's logical pixels.
    void paintDrawing(const std::function<void(QPainter&)>& draw);
    // Repaints the part of the window the layer changed in (pixels).
    void drawingChanged(const QRegion& px);
    void clearDrawing();
    bool hasDrawing() const { return !drawing_.isNull(); }

    // The outline that follows the pointer while the image is dragged (twips, window
    // coordinates); an empty rectangle removes it.
    void setDragOutline(const QRectF& tw);
    QRect dragOutlinePx() const { return outline_; }

    // The control whose area holds window point `tw` (twips): Image1, a label, or
    // nullptr for the window background.
    QWidget* controlAt(QPointF tw) const;

    // The pixels of a rectangle's outline, `thickness` pixels wide, each pixel once.
    static QRegion outlineOf(const QRect& px, int thickness = 1);

signals:
    void keyPressed(int key);
    void mouseDown(Qt::MouseButton button, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    friend class Form3Overlay;
    void paintOverlay(QPainter& p, const QRect& dirty);
    // Asks again, after the window manager's own placing, for the normal place.
    void putBackNormalPlace();
    single::ScaledAhead scaledAhead_;
    QColor back_;
    DrawingLayer drawing_{QImage::Format_RGB32};
    QRect outline_;
    QWidget* overlay_;
    QRect normalPlace_;
};

}  // namespace av
