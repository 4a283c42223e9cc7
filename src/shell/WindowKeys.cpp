#include "shell/WindowKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include "common/WindowStates.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av {

namespace {
// Sees every key press of the window and its controls before the focused control does,
// so F1 and F2 work while an edit box has the focus.
class WindowKeyFilter : public QObject {
public:
    WindowKeyFilter(QWidget* window, Program& p) : QObject(window), window_(window), program_(p) {}

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || w->window() != window_) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F1) {
            bringToFront(program_.form1());
            return true;
        }
        if (key == Qt::Key_F2) {
            bringToFront(program_.form2());
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    Program& program_;
};
}  // namespace

void bringToFront(QWidget* w) { windows::bringToFront(w); }

void installWindowKeys(QWidget* window, Program& p) { qApp->installEventFilter(new WindowKeyFilter(window, p)); }

}  // namespace av
