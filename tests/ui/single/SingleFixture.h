#pragma once
// Helpers for the single-image window tests: a sheet of plain thumbnails made directly
// in the list window's control array, the selection, and mouse events in twips.
#include <QApplication>
#include <QMouseEvent>

#include "common/Picture.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/TestProgram.h"

namespace av::test {

inline PicturePtr plainPicture(QSize px, QColor c = Qt::darkCyan) {
    QImage img(px, QImage::Format_RGB32);
    img.fill(c);
    return Picture::fromImage(img);
}

// Thumbnails 1..n with pictures of the given pixel sizes; maxid becomes n.
inline void makeSheet(Program& p, const QList<QSize>& sizes) {
    Form2* f2 = p.form2();
    int n = 0;
    for (const QSize& s : sizes) {
        ++n;
        ImageControl* e = f2->Imagex.load(n);
        e->setPicture(plainPicture(s, QColor::fromHsv((n * 40) % 360, 200, 200)));
        e->show();
    }
    p.state.maxid = static_cast<std::int16_t>(n);
}

// A double-click on thumbnail n writes its number into the main window's Label2.
inline void select(Program& p, int n) { p.form1()->Label2->setCaption(n ? QString::number(n) : QString()); }

inline PicturePtr thumbPicture(Program& p, int n) { return p.form2()->Imagex.at(n)->picture(); }

// A mouse event at `tw` (twips, in the widget's coordinates) with `held` buttons.
inline void mouseAt(QWidget* w, QEvent::Type type, QPointF tw, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF px(tw.x() / 15.0, tw.y() / 15.0);
    QMouseEvent e(type, px, w->mapToGlobal(px), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void press(QWidget* w, QPointF tw, Qt::MouseButton b) { mouseAt(w, QEvent::MouseButtonPress, tw, b, b); }
inline void moveHeld(QWidget* w, QPointF tw, Qt::MouseButtons held) {
    mouseAt(w, QEvent::MouseMove, tw, Qt::NoButton, held);
}
inline void release(QWidget* w, QPointF tw, Qt::MouseButton b) {
    mouseAt(w, QEvent::MouseButtonRelease, tw, b, Qt::NoButton);
}
inline void click(QWidget* w, QPointF tw, Qt::MouseButton b) {
    press(w, tw, b);
    release(w, tw, b);
}

inline bool minimised(QWidget* w) { return w->windowState() & Qt::WindowMinimized; }

inline QRectF geometryTw(const ImageControl* c) { return QRectF(c->Left(), c->Top(), c->Width(), c->Height()); }

}  // namespace av::test
