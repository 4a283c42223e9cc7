// Folder and file selection: the drive, directory and file lists follow one another.
#include "shell/FolderSelection.h"

#include <QDir>

#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "shell/Program.h"

namespace av {

QString BrowseFolder(Program& p, const QString& prompt) {
    return p.platform.browseFolder(prompt.isEmpty() ? QStringLiteral("フォルダを指定します。") : prompt);
}

void ChooseFolder(Program& p) {
    if (p.state.foldermode == 1) {
        p.state.imgpath = BrowseFolder(p, QStringLiteral("表示したい画像の入ったホルダーを選択してください。"));
        p.form1()->Label4->setCaption(p.state.imgpath);
    } else if (p.state.foldermode == 2) {
        p.state.savepath = BrowseFolder(p, QStringLiteral("保存したいホルダーを選択してください。"));
    }
}

void connectFolderSelection(Program& p) {
    Form1* f1 = p.form1();
    QObject::connect(f1->Dir1, &DirList::changed, f1, [f1](const QString& folder) {
        f1->File1->setPath(folder);
        f1->Label4->setCaption(folder == QLatin1String("/") ? QString() : folder);
    });
    QObject::connect(f1->Command10, &QPushButton::clicked, f1, [&p, f1] {
        p.state.foldermode = 1;
        ChooseFolder(p);
        if (f1->Dir1->path() != p.state.imgpath && f1->Dir1->setPath(p.state.imgpath)) emit f1->Dir1->changed(f1->Dir1->path());
        f1->File1->setPath(p.state.imgpath);
    });
    // At start the lists show the folder the program was started in.
    const QString start = p.startFolder();
    f1->Dir1->setPath(start);
    f1->File1->setPath(start);
}

}  // namespace av
