#include "app/FileDrops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QTimer>
#include <QWidget>

#include "app/Handlers.h"
#include "app/OpenFiles.h"
#include "app/Program.h"
#include "list/Form2.h"
#include "shell/Form1.h"

namespace av::app {

FileDrops::FileDrops(Program& p, QObject* parent) : QObject(parent), p_(p) {}

void FileDrops::watch(QWidget* window) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            if (droppedFiles(e->mimeData()).isEmpty()) {
                e->ignore();
            } else {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            }
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const QStringList files = droppedFiles(e->mimeData());
            if (files.isEmpty()) {
                e->ignore();
                return true;
            }
            e->setDropAction(Qt::CopyAction);
            e->accept();
            // The drop is answered at once; the pictures are added after it, so the
            // program the files came from is not kept waiting while they load.
            Program* p = &p_;
            QTimer::singleShot(0, this, [p, files] { openFiles(*p, files); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
    }
}

void connectHandlers(Program& p) {
    // Drops onto the main window and the list window.
    auto* drops = new FileDrops(p, &p);
    drops->watch(p.form1());
    drops->watch(p.form2());
}

}  // namespace av::app
