// The mouse in the single-image window: a click on the image or a press on the
// background steps (left forward, right back), a left drag moves the image, a right
// drag draws outlines and on release resizes the image and sets the free-size box.
#include <QPainter>
#include <cmath>

#include "common/NumberRules.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Connect.h"
#include "single/Form3.h"
#include "single/ModeLayout.h"
#include "single/Stepping.h"

namespace av::single {

namespace {

const QColor kResizePen(160, 150, 160);

QString text(double v) { return formatNumber(static_cast<float>(v)); }

class ImageMouse : public QObject {
public:
    explicit ImageMouse(Program& p) : QObject(p.form3()), p_(p), f3_(p.form3()) {}

    void press(Qt::MouseButton, double x, double y) {
        f3_->Label1->setCaption(QStringLiteral("x1 / ") + text(x));
        f3_->Label2->setCaption(QStringLiteral("y1 / ") + text(y));
        f3_->x0 = f3_->Image1->Left();
        f3_->y0 = f3_->Image1->Top();
        f3_->x1 = x;
        f3_->y1 = y;
    }

    void move(Qt::MouseButtons buttons, double x, double y) {
        if (moving_) {
            if (buttons & Qt::LeftButton) {
                followPointer(x, y);
                return;
            }
            endDrag();  // the release never arrived
        }
        f3_->Label5->setCaption(QStringLiteral("x / ") + text(x));
        f3_->Label6->setCaption(QStringLiteral("y / ") + text(y));
        if (buttons == Qt::LeftButton) {
            f3_->dragflag = 1;
            f3_->Label9->setCaption(QStringLiteral("【移動中（モード番号1）】"));
            f3_->Label3->hide();
            moving_ = true;
            followPointer(x, y);
        } else if (buttons == Qt::RightButton) {
            f3_->dragflag = 2;
            f3_->Label9->setCaption(QStringLiteral("【拡大縮小中（モード番号2）】"));
            f3_->x0 = f3_->Image1->Left();
            f3_->y0 = f3_->Image1->Top();
            drawResizeOutline(x, y);
        } else {
            f3_->dragflag = 0;
        }
    }

    void release(Qt::MouseButton button, double x, double y) {
        if (moving_) {
            endDrag();
            drop(x, y);
            return;
        }
        if (f3_->dragflag == 2) {
            resize(x, y);
        } else if (f3_->dragflag == 0) {
            f3_->xf1 = x;
            f3_->yf1 = y;
            if (f3_->xf1 != f3_->x1 || f3_->yf1 != f3_->y1) return;
            step(button);
        }
    }

    void pressOnBackground(Qt::MouseButton button, double x, double y) {
        f3_->xf1 = x;
        f3_->yf1 = y;
        step(button);
    }

private:
    void step(Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            stepForward(p_);
        else if (button == Qt::RightButton)
            stepBackward(p_);
    }

    // The outline of the image, placed so that the point grabbed at the press lies
    // under the pointer at image position (x, y).
    void followPointer(double x, double y) {
        const ImageControl* img = f3_->Image1;
        f3_->setDragOutline(QRectF(f3_->x0 + x - f3_->x1, f3_->y0 + y - f3_->y1, img->Width(), img->Height()));
    }

    void endDrag() {
        moving_ = false;
        f3_->setDragOutline(QRectF());
    }

    // The image released at image position (x, y): dropped on the background or on
    // itself it moves there with the number label; dropped on a label nothing moves.
    void drop(double x, double y) {
        ImageControl* img = f3_->Image1;
        const QPointF at(img->Left() + x, img->Top() + y);
        if (!f3_->rect().contains(QPoint(twips::toPx(at.x()), twips::toPx(at.y())))) return;
        QWidget* target = f3_->controlAt(at);
        double left, top;
        if (target == nullptr) {
            left = at.x() - f3_->x1;
            top = at.y() - f3_->y1;
        } else if (target == img) {
            left = f3_->x0 + x - f3_->x1;
            top = f3_->y0 + y - f3_->y1;
        } else {
            return;
        }
        f3_->Label9->setCaption(QStringLiteral("【表示中】"));
        img->Move(left, top);
        const QPointF label = numberLabelPlace(left, top);
        f3_->Label3->Move(label.x(), label.y());
        const auto& remarks = p_.form1()->menus.m731;
        if (remarks[1]->isChecked() || remarks[2]->isChecked()) f3_->Label3->show();
    }

    // Not-XOR outline from the image's top-left corner to the pointer, left on the
    // window until the drawing is cleared.
    void drawResizeOutline(double x, double y) {
        const QRect r = QRect(QPoint(twips::toPx(f3_->x0), twips::toPx(f3_->y0)),
                              QPoint(twips::toPx(f3_->x0 + x), twips::toPx(f3_->y0 + y)))
                            .normalized();
        const QRegion pixels = Form3::outlineOf(r);
        f3_->paintDrawing([&](QPainter& painter) {
            painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
            painter.setClipRegion(pixels);
            painter.fillRect(r, kResizePen);
        });
        f3_->drawingChanged(pixels);
    }

    // The image takes the release point's distances from its corner, without sign, and
    // that size becomes the free-size box. A release on the image's left or top edge
    // would give no width or height: the image and the box then stay as they were.
    void resize(double x, double y) {
        ImageControl* img = f3_->Image1;
        f3_->Label9->setCaption(QStringLiteral("【表示中】"));
        img->hide();
        if (roundHalfEven(std::abs(x)) != 0 && roundHalfEven(std::abs(y)) != 0) {
            img->Resize(std::abs(x), std::abs(y));
            p_.state.scrwidth = static_cast<float>(img->Width());
            p_.state.scrheight = static_cast<float>(img->Height());
        }
        f3_->clearDrawing();
        img->show();
    }

    Program& p_;
    Form3* f3_;
    bool moving_ = false;  // a left drag is under way: the outline follows the pointer
};

}  // namespace

void connectImageMouse(Program& p) {
    auto* m = new ImageMouse(p);
    Form3* f3 = p.form3();
    QObject::connect(f3->Image1, &ImageControl::mouseDown, m,
                     [m](int, Qt::MouseButton b, double x, double y) { m->press(b, x, y); });
    QObject::connect(f3->Image1, &ImageControl::mouseMove, m,
                     [m](int, Qt::MouseButtons b, double x, double y) { m->move(b, x, y); });
    QObject::connect(f3->Image1, &ImageControl::mouseUp, m,
                     [m](int, Qt::MouseButton b, double x, double y) { m->release(b, x, y); });
    QObject::connect(f3, &Form3::mouseDown, m,
                     [m](Qt::MouseButton b, double x, double y) { m->pressOnBackground(b, x, y); });
}

}  // namespace av::single
