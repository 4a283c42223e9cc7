/*
 * Both PNG saves of "拡張" ask for a path in File1's folder, then write one picture through
 * writePngFile. A failed write is reported in a message box titled like the item. The single save
 * takes the picture of the single-image window. The list save first captures the sheet with
 * CaptureSheet and then writes the canvas of the list-output window.
 */
#include "formats/PngSave.h"

#include <QDir>
#include <QFileInfo>

#include "app/Program.h"
#include "common/Picture.h"
#include "formats/PngWriter.h"
#include "output/CaptureSheet.h"
#include "output/Form5.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "single/Form3.h"

namespace av::formats {

namespace {

const QString kSingleTitle = QStringLiteral("一枚画像をPNGで保存");
const QString kListTitle = QStringLiteral("一覧をPNGで保存");
const QString kFilter = QStringLiteral("PNG画像 (*.png);;すべてのファイル (*)");
const QString kNoPicture =
    QStringLiteral("一枚画像表示に画像がありません。画像を表示するかアルバム化してから保存してください。");
const QString kNoSheet = QStringLiteral("一覧画像が表示されていないため取り込めません。保存を中止します。");
const QString kSaveFailed =
    QStringLiteral("PNGファイルを保存できませんでした。前からあるファイルはそのまま残っています。\n%1\n%2");

// The file the user picks, ".png" added to a name without an ending; "" on cancel.
QString askPath(Program& p, const QString& title, const QString& suggestedName) {
    const QString suggested = QDir(p.form1()->File1->path()).filePath(suggestedName);
    QString path = p.platform.saveFileName(title, suggested, kFilter);
    // A name like "album" becomes "album.png", while "photo.jpg" keeps its ending and still gets
    // PNG bytes, because the writer always encodes as png.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    return path;
}

void write(Program& p, const QImage& image, const QString& path, const QString& title) {
    QString error;
    if (!writePngFile(image, path, &error)) p.platform.message(kSaveFailed.arg(path, error), title, Buttons::Ok);
}

}  // namespace

void saveSingleImagePng(Program& p) {
    const PicturePtr picture = p.form3()->Image1->picture();
    if (!picture) {
        p.platform.message(kNoPicture, kSingleTitle, Buttons::Ok);
        return;
    }
    const QString path = askPath(p, kSingleTitle, QStringLiteral("アルバム.png"));
    if (path.isEmpty()) return;
    // The picture at its own size, whatever size the window shows it at, as the BMP save.
    write(p, picture->fullImage(), path, kSingleTitle);
}

void saveListImagePng(Program& p) {
    // The path is asked before capturing, so a cancel captures nothing; a failed capture after the
    // dialog still ends the save with a message.
    const QString path = askPath(p, kListTitle, QStringLiteral("一覧.png"));
    if (path.isEmpty()) return;
    if (!CaptureSheet(p, false)) {
        p.platform.message(kNoSheet, kListTitle, Buttons::Ok);
        return;
    }
    write(p, p.form5()->canvasImage(), path, kListTitle);
}

}  // namespace av::formats
