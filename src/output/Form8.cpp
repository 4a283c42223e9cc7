#include "output/Form8.h"

#include <QCloseEvent>

#include "common/Fonts.h"
#include "common/OuterSize.h"
#include "common/TwipControl.h"
#include "app/Program.h"

namespace av {

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text, double l, double t, double w, double h) {
    auto* lb = new QLabel(text, parent);
    lb->setObjectName(QLatin1String(name));
    // Text starts at the top left and wraps at the label's width, as on the form's design.
    lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lb->setWordWrap(true);
    placeTw(lb, l, t, w, h);
    return lb;
}
}  // namespace

Form8::Form8(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("保存ファイル名入力"));
    // No close box: the window ends through OK or its timer.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fonts::font(QStringLiteral("ＭＳ ゴシック"), 9.75));
    move(twips::toPx(60), twips::toPx(345));

    Label1 = label(this, "Label1", QStringLiteral("指定フォルダ"), 0, 120, 1575, 255);
    Label2 = label(this, "Label2", QString(), 1680, 120, 3015, 255);
    Label6 = label(this, "Label6", QStringLiteral("ファイル名リスト"), 240, 960, 1095, 375);
    File1 = new FileList(this, false);
    File1->setObjectName(QStringLiteral("File1"));
    placeTw(File1, 1560, 480, 2895, 1260);
    Label3 = label(this, "Label3", QStringLiteral("保存ファイル名"), 0, 1920, 1695, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTw(Text1, 1560, 1920, 2895, 285);
    Label4 = label(this, "Label4", QStringLiteral("例：  gr3.bmp"), 1560, 2280, 1695, 255);
    Label5 = label(
        this, "Label5",
        QStringLiteral("これから保存します。しばらく時間がかかりますが，このまましばらくお待ちください。・・・・・"),
        120, 2520, 3855, 615);
    Label5->setAutoFillBackground(true);
    QPalette cyan = Label5->palette();
    cyan.setColor(QPalette::Window, QColor(0, 255, 255));
    Label5->setPalette(cyan);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    placeTw(Command1, 4000, 2520, 495, 375);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(4000);

    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
    connect(Timer1, &QTimer::timeout, this, &QWidget::hide);
    connect(File1, &FileList::fileClicked, Text1, &QLineEdit::setText);
    // 4605 x 3135 twips outside, frame included; the window grows where the frame would
    // cut off OK and the wait notice (it ends at 3135).
    keepFixedOuterSizeTw(this, 4605, 3135);

    // Loading points the file list at the save folder (the root when the folder is "").
    const QString folder = program.state.savepath;
    File1->setPath(folder.isEmpty() ? QStringLiteral("/") : folder);
}

void Form8::showModal() { program.platform.execModal(this); }

void Form8::closeEvent(QCloseEvent* e) {
    // The window has no close box; a close request from the window system is refused.
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

}  // namespace av
