/*
 * Lays out the album title window in twips and keeps its choices until a title-bar close resets
 * them. The constructor fills both lists, then fillAsLoaded sets the size "16" and the font
 * "標準ゴシック" and copies the list window's title text and back colour into the text box. closeEvent
 * calls fillAsLoaded again, while OK only hides the window, so what the user chose survives to the
 * next showing.
 */
#include "output/Form6.h"

#include <QCloseEvent>

#include "common/EditableList.h"
#include "common/Fonts.h"
#include "common/OuterSize.h"
#include "common/TwipControl.h"
#include "list/Form2.h"
#include "app/Program.h"

namespace av {

namespace {
const QString kGothic = QStringLiteral("ＭＳ ゴシック");
}

Form6::Form6(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("アルバム題名入力"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fonts::font(QStringLiteral("ＭＳ Ｐゴシック"), 9.75));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(fonts::font(kGothic, 15.75, true));
    placeTw(Text1, 240, 120, 3855, 495);
    Label3 = new QLabel(QStringLiteral("フォント集類"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(fonts::font(kGothic, 9.75));
    placeTw(Label3, 240, 720, 1575, 255);
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    makeFreeText(Combo2);
    Combo2->setFont(fonts::font(kGothic, 9.75));
    placeTw(Combo2, 1800, 720, 2295, 315);
    Label2 = new QLabel(QStringLiteral("フォントサイズ"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fonts::font(kGothic, 9.75));
    placeTw(Label2, 240, 1200, 1575, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    makeFreeText(Combo1);
    Combo1->setFont(fonts::font(kGothic, 9.75));
    placeTw(Combo1, 1800, 1200, 1455, 315);
    Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(fonts::font(kGothic, 9.75));
    placeTw(Command1, 3360, 1200, 735, 375);
    // Hiding is what ends execModal's loop; nothing is reset on this path.
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);

    // Loading fills the lists once; the window is then only shown and hidden.
    Combo1->addItems({"12", "14", "16", "18", "20", "24", "28", "32", "36", "40", "50"});
    Combo2->addItems({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("標準ゴシック"),
                      QStringLiteral("標準明朝"), QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ 明朝"),
                      QStringLiteral("HGP創英角ｺﾞｼｯｸUB"), QStringLiteral("HGP創英角ﾎﾟｯﾌﾟ体"),
                      QStringLiteral("HG正楷書体-PRO"), QStringLiteral("HG丸ｺﾞｼｯｸM-PRO")});
    fillAsLoaded();
    // 4350 x 1755 twips outside, frame included; the window grows where the frame would
    // cut off the size box and OK (they end at 1575).
    keepFixedOuterSizeTw(this, 4350, 1755);
}

void Form6::fillAsLoaded() {
    setBoxText(Combo1, QStringLiteral("16"));
    setBoxText(Combo2, QStringLiteral("標準ゴシック"));
    // This reads the list window's Label1, so the list window must exist before this window is
    // built and whenever it is closed.
    AutoLabel* title = program.form2()->Label1;
    QPalette pal = Text1->palette();
    // The typed title shows on the title label's own background colour.
    pal.setColor(QPalette::Base, title->backColor());
    Text1->setPalette(pal);
    Text1->setText(title->caption());
}

void Form6::closeEvent(QCloseEvent* e) {
    // The reset runs before the base handler, so the window already holds the loaded values when
    // it next appears.
    fillAsLoaded();
    QWidget::closeEvent(e);
}

// Blocks in the platform's modal loop until the window is hidden by OK or closed.
void Form6::showModal() { program.platform.execModal(this); }

}  // namespace av
