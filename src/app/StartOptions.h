#pragma once
// What the command line asks for. A desktop's menu entry and its "Open with" start the
// program as `album-viewer --user-folder FILES...`; a person in a terminal types
// `album-viewer` in a folder that holds KELM01.INI, optionally with picture files.
#include <QStringList>

namespace av::app {

struct StartOptions {
    // Start in the per-user folder instead of the current folder.
    bool userFolder = false;
    // Picture files to put on the sheet once the program runs, in the order given, as
    // absolute paths (relative ones are taken from the current folder at start).
    QStringList files;
    // A command line that could not be understood, with the reason.
    QString error;
};

// Reads the arguments (without the program's own name, and after Qt has taken its own
// options). `--` ends the options; a file URI ("file:///…", as some file managers pass)
// counts as its local path.
StartOptions parseStartOptions(const QStringList& arguments, const QString& currentFolder);

}  // namespace av::app
