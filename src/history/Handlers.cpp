/*
 * Adds undo and redo to "拡張" and keeps them in step with the sheet's history. Each item's text
 * names the step it would give back. Both items are greyed while nothing can be undone or redone,
 * which includes the time a change is being recorded, since canUndo and canRedo are then false.
 */
#include "app/Handlers.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include "app/Program.h"
#include "extras/ExtrasMenu.h"
#include "history/SheetHistory.h"
#include "list/Form2.h"

namespace av::history {

namespace {
const QString kUndo = QStringLiteral("元に戻す");
const QString kRedo = QStringLiteral("やり直し");

// "元に戻す：見出しの移動": the item names the step it gives back.
QString itemText(const QString& verb, const QString& step) {
    return step.isEmpty() ? verb : verb + QStringLiteral("：") + step;
}
}  // namespace

void connectHandlers(Program& p) {
    SheetHistory& history = SheetHistory::of(p);
    QMenu* menu = extras::extrasMenu(p);
    menu->addSeparator();
    QAction* undo = menu->addAction(kUndo);
    undo->setObjectName(QStringLiteral("undoSheet"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = menu->addAction(kRedo);
    redo->setObjectName(QStringLiteral("redoSheet"));
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // The same keys in the list window, where the sheet is.
    p.form2()->addAction(undo);
    p.form2()->addAction(redo);

    auto refresh = [&history, undo, redo] {
        undo->setEnabled(history.canUndo());
        undo->setText(itemText(kUndo, history.undoText()));
        redo->setEnabled(history.canRedo());
        redo->setText(itemText(kRedo, history.redoText()));
    };
    // Run once now so the items start right; after that, each changed signal redraws them.
    refresh();
    QObject::connect(&history, &SheetHistory::changed, undo, refresh);
    QObject::connect(undo, &QAction::triggered, &history, [&history] { history.undo(); });
    QObject::connect(redo, &QAction::triggered, &history, [&history] { history.redo(); });
}

}  // namespace av::history
