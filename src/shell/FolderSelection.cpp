// Folder and file selection: the drive, directory and file lists follow one another, and
// the folder dialog chooses a folder of pictures to show or a folder to save into.
#include "shell/FolderSelection.h"

#include <QDir>

#include "common/FileNames.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "shell/VolumePaths.h"

namespace av {

QString BrowseFolder(Program& p, const QString& prompt) {
    return p.platform.browseFolder(prompt.isEmpty() ? QStringLiteral("フォルダを指定します。") : prompt);
}

void ChooseFolder(Program& p) {
    Form1* f1 = p.form1();
    if (p.state.foldermode == 1) {
        // A cancel gives "", which empties the label; the lists stay where they are.
        p.state.imgpath = BrowseFolder(p, QStringLiteral("表示したい画像の入ったホルダーを選択してください。"));
        f1->Label4->setCaption(p.state.imgpath);
        // The drive list follows a folder on another volume; its change opens that volume
        // in the directory list at once. A folder on no listed volume leaves the drive.
        f1->Drive1->refreshVolumes();
        const QString volume = volumeOf(p.state.imgpath, f1->Drive1->volumes());
        if (!volume.isEmpty()) f1->Drive1->setDrive(volume);
    } else if (p.state.foldermode == 2) {
        // The save folder touches neither the lists, nor the folder label, nor imgpath.
        p.state.savepath = BrowseFolder(p, QStringLiteral("保存したいホルダーを選択してください。"));
    }
}

void connectFolderSelection(Program& p) {
    Form1* f1 = p.form1();

    // At start the lists show the folder the program was started in; the folder label
    // stays empty until the directory list first changes.
    const QString start = p.startFolder();
    f1->Drive1->setVolumeSource([&p] { return p.platform.volumes(); });
    f1->Drive1->setDrive(volumeOf(QDir(start).absolutePath(), f1->Drive1->volumes()));
    f1->Dir1->setPath(start);
    f1->File1->setPath(start);

    // Another volume: open it in the directory list. One that cannot be opened leaves the
    // directory and file lists where they were, without a message.
    QObject::connect(f1->Drive1, &DriveList::changed, f1, [f1](const QString& volume) {
        f1->Dir1->setPath(folderToOpenOnVolume(volume, QDir::currentPath(), f1->Drive1->volumes()));
    });
    // Another folder: list its pictures and show it in the label.
    QObject::connect(f1->Dir1, &DirList::changed, f1, [f1](const QString& folder) {
        f1->File1->setPath(folder);
        f1->Label4->setCaption(folderLabelText(filenames::shownName(f1->File1->path())));
    });
    // "フォルダー呼出"
    QObject::connect(f1->Command10, &QPushButton::clicked, f1, [&p, f1] {
        p.state.foldermode = 1;
        ChooseFolder(p);
        // After a cancel imgpath is empty and both lists keep their folder.
        if (p.state.imgpath.isEmpty()) return;
        f1->File1->setPath(p.state.imgpath);
        f1->Dir1->setPath(p.state.imgpath);
        // The label names the folder the lists show, in its own form, also when the
        // directory list did not change (the same folder again, the root, or a folder
        // that could not be opened).
        f1->Label4->setCaption(folderLabelText(filenames::shownName(f1->Dir1->path())));
    });
}

void showFolder(Program& p, const QString& folder) {
    Form1* f1 = p.form1();
    f1->Drive1->refreshVolumes();
    const QString volume = volumeOf(folder, f1->Drive1->volumes());
    if (!volume.isEmpty()) f1->Drive1->setDrive(volume);
    f1->File1->setPath(folder);
    f1->Dir1->setPath(folder);
    f1->Label4->setCaption(folderLabelText(filenames::shownName(f1->Dir1->path())));
}

}  // namespace av
