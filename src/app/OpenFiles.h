#pragma once
// Pictures handed to the program from outside: named on the command line (a file
// manager's "Open with") or dropped on the main window or the list window.
#include <QList>
#include <QStringList>
#include <QUrl>

class QMimeData;

namespace av {
class Program;
namespace app {

// Adds the files to the sheet as "選択決定" adds selected files, in the order given,
// with the same messages for files that cannot be read; the main window's lists first
// move to the folder of the first file.
void openFiles(Program& p, const QStringList& paths);

// The local files of a drop, in the order dropped; empty when the drop carries anything
// else (text, pictures as pixels, remote addresses), which is then ignored.
QStringList droppedFiles(const QMimeData* data);

}  // namespace app
}  // namespace av
