#include "shell/WindowKeys.h"

#include <QShortcut>

#include "list/Form2.h"
#include "shell/Form1.h"
#include "shell/Program.h"

namespace av {

void bringToFront(QWidget* w) {
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    w->showNormal();
    w->raise();
    w->activateWindow();
}

void installWindowKeys(QWidget* window, Program& p) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, window, [&p] { bringToFront(p.form1()); });
    auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), window);
    f2->setContext(Qt::WindowShortcut);
    QObject::connect(f2, &QShortcut::activated, window, [&p] { bringToFront(p.form2()); });
}

}  // namespace av
