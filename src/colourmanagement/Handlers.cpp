#include <QAction>
#include <QApplication>
#include <QWidget>
#include <QObject>

#include "app/Handlers.h"
#include "app/Program.h"
#include "common/picture/ColourProfile.h"
#include "extras/ExtrasSettings.h"

namespace av::colourmanagement {

void connectHandlers(Program& p) {
    // Pictures keep the choice in force when they were loaded, so that what the screen shows
    // of them and what is saved from them agree: a change applies to pictures placed from then
    // on (building the sheet again, or opening it again, shows them all one way). The screen's
    // conversion for the monitor follows the item at once.
    QAction* item =
        extras::addSettingToggle(p, QStringLiteral("カラーマネジメント"), QStringLiteral("colourManagement"), true);
    picture::setColourManagement(item->isChecked());
    QObject::connect(item, &QAction::toggled, &p, [](bool on) {
        picture::setColourManagement(on);
        // The monitor's profile applies at once: every window draws its pictures again.
        for (QWidget* window : QApplication::topLevelWidgets()) window->update();
    });
}

}  // namespace av::colourmanagement
