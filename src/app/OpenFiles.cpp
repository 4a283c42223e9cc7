#include "app/OpenFiles.h"

#include <QFileInfo>
#include <QMimeData>

#include "list/ListBuilder.h"
#include "shell/FolderSelection.h"
#include "app/Program.h"

namespace av::app {

void openFiles(Program& p, const QStringList& paths) {
    if (paths.isEmpty() || p.ended()) return;
    list::ListBuilder* builder = list::ListBuilder::of(p);
    // A run already going (its dialogs let events through) takes nothing more, as a
    // second click of "選択決定" starts nothing.
    if (!builder || builder->running()) return;
    const QString folder = QFileInfo(paths.first()).absolutePath();
    if (QFileInfo(folder).isDir()) showFolder(p, folder);
    builder->addFiles(paths);
}

QStringList droppedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) return {};
        files << url.toLocalFile();
    }
    return files;
}

}  // namespace av::app
