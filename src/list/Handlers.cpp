/*
 * Creates the list builder, which the main window's Command7 click runs, then connects ListWindow
 * and the size menu, RemoveArrange and CaptionOptions handlers.
 */
#include "app/Handlers.h"

#include "list/CaptionOptions.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "list/ListSizeMenus.h"
#include "list/ListWindow.h"
#include "list/RemoveArrange.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av::list {

void connectHandlers(Program& p) {
    // Parented to Form2, which deletes it; ListBuilder::of finds it there by object name.
    auto* builder = new ListBuilder(p, p.form2());
    QObject::connect(p.form1()->Command7, &QPushButton::clicked, builder, [builder] { builder->run(); });
    new ListWindow(p);
    connectListSizeMenus(p);
    connectRemoveArrange(p);
    connectCaptionOptions(p);
}

}  // namespace av::list
