#include "extras/ExtrasMenu.h"

#include <QMenu>
#include <QMenuBar>

#include "app/Handlers.h"
#include "app/Program.h"
#include "shell/Form1.h"

namespace av::extras {

namespace {
const QString kObjectName = QStringLiteral("extras");
}

QMenu* extrasMenu(Program& p) {
    QMenuBar* bar = p.form1()->menuBar();
    if (auto* menu = bar->findChild<QMenu*>(kObjectName, Qt::FindDirectChildrenOnly)) return menu;
    QMenu* menu = bar->addMenu(QStringLiteral("拡張"));
    menu->setObjectName(kObjectName);
    menu->menuAction()->setObjectName(kObjectName);
    return menu;
}

// Made before the additions connect their items, so that it is there even with none.
void connectHandlers(Program& p) { extrasMenu(p); }

}  // namespace av::extras
