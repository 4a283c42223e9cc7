// Handlers of the main window that belong to the shell: window keys, ending the
// application, the selected-number label, and the detailed settings window.
#include <QShortcut>

#include "list/Form2.h"
#include "shell/DetailedSettings.h"
#include "shell/FolderSelection.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "app/Handlers.h"
#include "app/Program.h"
#include "shell/WindowKeys.h"
#include "single/Form3.h"

namespace av::shell {

void connectHandlers(Program& p) {
    Form1* f1 = p.form1();
    installWindowKeys(f1, p);
    installWindowKeys(p.form2(), p);

    // "閉じる": the application ends at once, nothing asked, nothing saved.
    QObject::connect(f1->menus.f11[0], &QAction::triggered, &p, [&p] { p.endApplication(); });
    // Closing the main window or the list window ends the application.
    QObject::connect(f1, &Form1::closing, &p, [&p] { p.endApplication(); });
    QObject::connect(p.form2(), &Form2::closing, &p, [&p] { p.endApplication(); });

    // The selected display number follows the text of Label2.
    QObject::connect(f1->Label2, &AutoLabel::captionChanged, &p, [&p](const QString& text) { p.state.indexn2 = text; });

    connectDetailedSettings(p);
    connectFolderSelection(p);
}

}  // namespace av::shell
