/*
 * Fills the formats part of "拡張": after a separator come the all-picture-types item and two PNG
 * save items, and each save item's click calls the matching save with the program.
 */
#include <QAction>
#include <QMenu>

#include "app/Handlers.h"
#include "app/Program.h"
#include "extras/ExtrasMenu.h"
#include "formats/AllPictureTypes.h"
#include "formats/PngSave.h"

namespace av::formats {

void connectHandlers(Program& p) {
    QMenu* menu = extras::extrasMenu(p);
    menu->addSeparator();
    // Added before the two save items, so it sits just under the separator.
    addAllPictureTypesItem(p);
    QAction* single = menu->addAction(QStringLiteral("一枚画像（アルバム）をPNGで保存..."));
    single->setObjectName(QStringLiteral("saveSingleImagePng"));
    QAction* list = menu->addAction(QStringLiteral("一覧をPNGで保存..."));
    list->setObjectName(QStringLiteral("saveListImagePng"));
    QObject::connect(single, &QAction::triggered, &p, [&p] { saveSingleImagePng(p); });
    QObject::connect(list, &QAction::triggered, &p, [&p] { saveListImagePng(p); });
}

}  // namespace av::formats
