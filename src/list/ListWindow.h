#pragma once
// The list window's own handling: dragging the sheet, picking a thumbnail or the album
// title by double-click, editing a caption or the title in place, bringing a caption to
// the front, and the timer that moves the window back down.
#include <QObject>
#include <QPoint>
#include <QPointer>

#include "list/SheetDrag.h"

class QWidget;

namespace av {
class Program;
class Form2;
class AutoLabel;
class ImageControl;
namespace list {

class DragOutline;

class ListWindow : public QObject {
    Q_OBJECT
public:
    explicit ListWindow(Program& p);

    // Double-click on thumbnail i.
    void pickThumbnail(int i);
    // Double-click on caption i: the caption editor goes under it.
    void openCaptionEditor(int i);
    // Enter in the caption editor.
    void commitCaptionEditor();
    // Double-click on the album title.
    void openTitleEditor();
    // Enter in the title editor.
    void commitTitleEditor();
    // Tick of Timer1.
    void timerTick();

    bool dragging() const { return dragging_; }
    DragOutline* outline() const { return outline_; }

private:
    void pressOn(QWidget* source, const DragOrigin& origin, const QPoint& global);
    void moveTo(Qt::MouseButtons buttons, const QPoint& global);
    void releaseAt(const QPoint& global);
    Drop dropAt(const QPoint& global) const;
    void wireThumbnail(ImageControl* t);
    void wireCaption(AutoLabel* c);

    Program& p_;
    Form2* f2_;
    DragOutline* outline_;
    bool pressed_ = false;
    bool dragging_ = false;
    DragOrigin origin_;
    QPoint pressGlobal_;
    QPointer<AutoLabel> captionTarget_;
};

}  // namespace list
}  // namespace av
