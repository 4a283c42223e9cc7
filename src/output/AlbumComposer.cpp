/*
 * Makes the album. captureAlbum asks for a title in the title window, puts it on the list sheet
 * through placeTitle, asks for confirmation and captures the sheet into the album window's canvas;
 * composeAlbum then shows that canvas in the single-image window. An empty title hides the sheet's
 * title label instead of placing it. A bad size, a missing font or a failed capture shows the same
 * failure message and returns false, while a cancel at the confirmation stops with no message.
 */
#include "output/AlbumComposer.h"

#include "common/Fonts.h"
#include "common/WindowStates.h"
#include "list/Form2.h"
#include "output/AlbumRules.h"
#include "output/CaptureSheet.h"
#include "output/WindowSteps.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "app/Program.h"
#include "single/Form3.h"

namespace av {

namespace {

const QString kIntro = QStringLiteral(
    "これから一覧画像をアルバム化（一枚画像表示に）します。アルバム題名等を入力できます。なお，日本語入力FEPツールバー"
    "が"
    "画像の上にあると，その部分は空白になりますので，予め日本語入力FEPツールバーはタスクバー内に隠すことをお勧めします"
    "。");
const QString kConfirm = QStringLiteral(
    "このアルバム題名でOKですか。また，日本語入力IMEが表示される場合は，その部分の画像が取り込めません。このまま先に進"
    "みますか。"
    "アルバム化は数分程度かかることもありますのでOKをクリック後，そのまま完了までお待ちください。");
const QString kDone = QStringLiteral(" 一覧画像がアルバム化（一枚画像）されて一枚画像表示されました。");
const QString kFailure = QStringLiteral("指定フォントがないか。一覧画像が表示されていない等のエラーがありました。");

}  // namespace

bool placeTitle(Program& p, const QString& title, const QString& sizeText, const QString& fontName) {
    Form2* f2 = p.form2();
    AutoLabel* label = f2->Label1;
    label->setCaption(title);
    const auto size = titleFontSize(sizeText);
    if (!size) return false;
    label->setFontPointSize(*size);
    if (!fonts::isAvailable(fontName)) return false;
    QFont f = label->labelFont();
    f.setFamily(fontName);
    label->setLabelFont(f);
    // Centring uses the label's width as it stands after the size and family are applied.
    label->setLeft(centredEdge(f2->outerWidth(), label->Width()));
    yieldEvents(2);
    label->show();
    return true;
}

namespace {

// Shows the album at its own size, centred on the screen, in the maximised single-image window.
void showAlbum(Program& p, const QImage& album) {
    Form3* f3 = p.form3();
    ImageControl* image = f3->Image1;
    image->setPicture(Picture::fromImage(album));
    yieldEvents(2);
    image->update();
    yieldEvents(2);
    windows::setState(f3, (f3->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    image->setStretch(false);
    yieldEvents(2);
    // Image and screen measures are centred alike, e.g. a 19200 screen width and a 9000 image
    // width put the left edge at 5100.
    image->Move(centredEdge(p.screenWidth(), image->Width()), centredEdge(p.screenHeight(), image->Height()));
    f3->Label3->Move(image->Left(), image->Top() - 200);
    f3->update();
    // The capture activated the list window; the album comes in front of it.
    f3->show();
    f3->raise();
    f3->activateWindow();
}

}  // namespace

bool captureAlbum(Program& p) {
    p.platform.message(kIntro, QString(), Buttons::Ok);

    Form2* f2 = p.form2();
    AutoLabel* label = f2->Label1;
    Form6* f6 = p.form6();
    // The title window opens with the sheet's current title, so a later album offers the previous
    // title again.
    f6->Text1->setText(label->caption());
    f6->showModal();
    const QString title = f6->Text1->text();

    if (!title.isEmpty()) {
        if (!placeTitle(p, title, f6->Combo1->currentText(), f6->Combo2->currentText())) {
            p.platform.message(kFailure, QString(), Buttons::Ok);
            return false;
        }
    } else {
        label->hide();
    }

    raiseShown(f2);
    if (p.platform.message(kConfirm, QStringLiteral("確認"), Buttons::OkCancel) != Answer::Ok) return false;

    yieldEvents(2);
    raiseShown(f2);
    if (!CaptureSheet(p, false)) {
        p.platform.message(kFailure, QString(), Buttons::Ok);
        return false;
    }
    // With albumflag 0 the title is hidden again after the capture, so it appears only in the
    // captured album.
    if (p.state.albumflag == 0) label->hide();
    return true;
}

void composeAlbum(Program& p) {
    // captureAlbum has already shown any failure message, so a false result simply stops here.
    if (!captureAlbum(p)) return;
    yieldEvents(2);
    showAlbum(p, p.form5()->canvasImage());
    p.platform.message(kDone, QString(), Buttons::Ok);
}

}  // namespace av
