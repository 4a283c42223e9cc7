// Keys of the single-image window: Escape puts it away and brings the main window
// back; F1 and F2 bring the main window or the list window to the front.
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "shell/WindowKeys.h"
#include "single/Connect.h"
#include "single/Form3.h"
#include "single/ShowRules.h"

namespace av::single {

void connectForm3Keys(Program& p) {
    QObject::connect(p.form3(), &Form3::keyPressed, &p, [&p](int key) {
        switch (key) {
            case Qt::Key_Escape:
                minimise(p.form3());
                // Normal, and in front: the picture window leaves the screen but the
                // window manager need not give the main window the front by itself.
                bringToFront(p.form1());
                break;
            case Qt::Key_F1:
                bringToFront(p.form1());
                break;
            case Qt::Key_F2:
                bringToFront(p.form2());
                break;
            default:
                break;
        }
    });
}

}  // namespace av::single
