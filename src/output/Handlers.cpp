// Output commands of the main window's "ファイル" menu: the album, the two BMP saves,
// the clipboard and printing.
#include "output/AlbumComposer.h"
#include "output/BmpSave.h"
#include "output/Clipboard.h"
#include "output/Printing.h"
#include "shell/Form1.h"
#include "app/Handlers.h"
#include "app/Program.h"

namespace av::output {

void connectHandlers(Program& p) {
    const Form1Menus& m = p.form1()->menus;
    QObject::connect(m.albam1, &QAction::triggered, &p, [&p] { composeAlbum(p); });
    QObject::connect(m.savebmp11, &QAction::triggered, &p, [&p] { saveSingleImageBmp(p); });
    QObject::connect(m.albumsave1, &QAction::triggered, &p, [&p] { saveListImageBmp(p); });
    for (int i = 0; i < m.clip11.size(); ++i)
        QObject::connect(m.clip11[i], &QAction::triggered, &p, [&p, i] { copyToClipboard(p, i); });
    QObject::connect(m.clip2, &QAction::triggered, &p, [&p] { pasteIntoSingleImage(p); });
    for (int i = 0; i < m.p11.size(); ++i)
        QObject::connect(m.p11[i], &QAction::triggered, &p, [&p, i] { printWindow(p, i); });
}

}  // namespace av::output
