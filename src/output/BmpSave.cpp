#include "output/BmpSave.h"

#include <QImage>

#include "list/Form2.h"
#include "output/AlbumRules.h"
#include "output/CaptureSheet.h"
#include "output/Form5.h"
#include "output/Form8.h"
#include "output/WindowSteps.h"
#include "shell/FolderSelection.h"
#include "app/Program.h"
#include "single/Form3.h"

namespace av {

namespace {

const QString kExample = QStringLiteral("   ファイル名指定例  gr3.bmp  ");
const QString kSingleNotice =
    QStringLiteral(
        "一枚画像表示の画像をBMP形式で保存します。 保存先のフォルダーを指定した後にファイル名を入力してださい。") +
    QLatin1Char('\n') + kExample;
const QString kListNotice =
    QStringLiteral("一覧画像表示をBMP形式で保存します。 保存先のフォルダーを指定した後にファイル名を入力してださい。") +
    QLatin1Char('\n') + kExample + QLatin1Char('\n') +
    QStringLiteral(
        "なお，日本語入力FEPツールバーが画像の上にあると，その部分は空白になりますので，日本語入力FEPツールバー "
        "をタスクバーに入れることをお勧めします。 ");
const QString kCancelled = QStringLiteral("保存を取止めます。");
const QString kOverwrite = QStringLiteral("すでに同じ名前があります。上書きしますか。");
const QString kDone = QStringLiteral(
    "  "
    "に保存が完了しました。大きなファイルですので，汎用のファイル変換ソフト等で，小さなファイルに変換されることをお勧め"
    "します。");
const QString kBadFile = QStringLiteral("保存フィルの指定が不正です。保存を中止します。");
const QString kNoSheet = QStringLiteral("一覧画像が表示されていないため取り込めません。保存を中止します。");

void say(Program& p, const QString& text) { p.platform.message(text, QString(), Buttons::Ok); }

// Asks for the folder and the name. Returns the full path, or "" when the user gave up
// (the message has been shown).
QString askSavePath(Program& p, const QString& notice) {
    say(p, notice);
    p.state.foldermode = 2;
    ChooseFolder(p);
    if (p.state.savepath.isEmpty()) {
        say(p, kCancelled);
        return QString();
    }
    p.state.savepath = shortenSaveFolder(p.state.savepath);
    for (;;) {
        Form8* f8 = p.form8();
        f8->Label2->setText(p.state.savepath);
        f8->Label5->hide();
        f8->showModal();
        const QString name = f8->Text1->text();
        if (name.isEmpty()) {
            say(p, kCancelled);
            return QString();
        }
        // Only the name of the file selected in the list counts as present.
        if (name != f8->File1->fileName() ||
            p.platform.message(kOverwrite, QStringLiteral("確認"), Buttons::OkCancel) == Answer::Ok)
            return savePathFor(p.state.savepath, name);
        p.unloadForm8();
    }
}

// Shows the list save's wait notice: no OK button, hidden by the window's timer.
void showWaitNotice(Program& p) {
    Form8* f8 = p.form8();
    f8->Label5->show();
    f8->Command1->hide();
    f8->Timer1->start();
    f8->showModal();
    f8->Timer1->stop();
    raiseShown(p.form2());
}

void write(Program& p, const QImage& image, const QString& path, bool yieldAfter) {
    QString error;
    if (image.isNull() || !p.platform.saveBmp(image, path, &error)) {
        say(p, kBadFile);
        return;
    }
    if (yieldAfter) yieldEvents(2);
    say(p, path + kDone);
}

}  // namespace

void saveSingleImageBmp(Program& p) {
    const QString path = askSavePath(p, kSingleNotice);
    if (path.isEmpty()) return;
    // The picture at its own size, whatever size the window shows it at. Icons and
    // metafiles are written as the pixels they are drawn with at their natural size.
    const PicturePtr picture = p.form3()->Image1->picture();
    write(p, picture ? picture->fullImage() : QImage(), path, false);
}

void saveListImageBmp(Program& p) {
    const QString path = askSavePath(p, kListNotice);
    if (path.isEmpty()) return;
    showWaitNotice(p);
    const bool captured = CaptureSheet(p, true);
    p.form5()->Picture1->update();
    yieldEvents(2);
    p.unloadForm8();
    if (!captured) {
        say(p, kNoSheet);
        return;
    }
    write(p, p.form5()->canvasImage(), path, true);
}

}  // namespace av
