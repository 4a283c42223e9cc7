#include "app/Handlers.h"

#include <QAction>

#include "colour/ColourPicker.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av::colour {

void connectHandlers(Program& p) {
    // "背景色": the picker, not modal; midasicol is left as it is.
    QObject::connect(p.form1()->menus.m72, &QAction::triggered, &p, [&p] { openPicker(p); });
}

}  // namespace av::colour
