#include "shell/Form7.h"

#include <QCloseEvent>
#include <QPainter>

#include "common/EditableList.h"
#include "common/Fonts.h"
#include "common/TwipControl.h"

namespace av {

namespace {
// A label whose caption, when wider than the label, breaks at its last blank that fits
// and goes on in the next line, as the labels of this window are drawn on the desktop
// they were designed for: "  -280" stands on its second line, beside the box below.
class WrappingLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics fm(font());
        int y = 0;
        for (const QString& line : lines(fm)) {
            p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignLeft | Qt::AlignTop, line);
            y += fm.height();
        }
    }

private:
    QStringList lines(const QFontMetrics& fm) const {
        QStringList out;
        QString rest = text();
        while (fm.horizontalAdvance(rest) > width()) {
            int cut = -1;
            for (int i = 0; i < rest.size(); ++i)
                if (rest[i] == QLatin1Char(' ') && fm.horizontalAdvance(rest.left(i)) <= width()) cut = i;
            if (cut < 0) break;  // no blank to break at: the caption is cut at the edge
            out << rest.left(cut);
            rest = rest.mid(cut);
            while (rest.startsWith(QLatin1Char(' '))) rest.remove(0, 1);
        }
        out << rest;
        return out;
    }
};

QLabel* label(QWidget* parent, const char* name, const QString& caption, double l, double t, double w, double h) {
    auto* lb = new WrappingLabel(caption, parent);
    lb->setObjectName(QLatin1String(name));
    lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeTw(lb, l, t, w, h);
    return lb;
}

QComboBox* combo(QWidget* parent, const char* name, double l, double t, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    makeFreeText(c);
    c->addItems(items);  // Load: the lists are filled, the texts are not set here
    c->setEditText(QString());
    placeTw(c, l, t, 975, 315);
    return c;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, double l, double t, double w) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeTw(b, l, t, w, 375);
    return b;
}
}  // namespace

Form7::Form7(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("詳細設定"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(fonts::font(QStringLiteral("ＭＳ ゴシック"), 9.75));
    setFixedSize(twips::toPx(3240), twips::toPx(4215));

    Frame1 = new QGroupBox(QStringLiteral("一覧画像レイアウト仕様"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTw(Frame1, 120, 120, 3015, 2055);
    Label1 = label(Frame1, "Label1", QStringLiteral("上余白"), 120, 360, 855, 495);
    Combo1 = combo(Frame1, "Combo1", 1200, 360, {"400", "500", "720", "900", "1200", "1500", "1800", "2100", "2500"});
    Label6 = label(Frame1, "Label6", QStringLiteral("720"), 2280, 360, 495, 495);
    Label2 = label(Frame1, "Label2", QStringLiteral("横間隔"), 120, 960, 855, 375);
    Combo2 =
        combo(Frame1, "Combo2", 1200, 840, {"0", "30", "50", "80", "120", "160", "200", "250", "350", "500", "700"});
    Label7 = label(Frame1, "Label7", QStringLiteral("120"), 2280, 960, 495, 375);
    Label3 = label(Frame1, "Label3", QStringLiteral("縦間隔"), 120, 1560, 855, 375);
    Combo3 = combo(Frame1, "Combo3", 1200, 1440, {"200", "250", "300", "350", "450", "600", "800", "1200"});
    Label8 = label(Frame1, "Label8", QStringLiteral("350"), 2280, 1560, 495, 375);

    Frame2 = new QGroupBox(QStringLiteral("一覧見出レイアウト仕様"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    placeTw(Frame2, 120, 2280, 3015, 1335);
    Label4 = label(Frame2, "Label4", QStringLiteral("横位置"), 120, 360, 855, 375);
    Combo4 = combo(Frame2, "Combo4", 1200, 360, {"-100", "-50", "0", "50", "100", "150", "200", "300", "400"});
    Label9 = label(Frame2, "Label9", QStringLiteral("0"), 2400, 480, 450, 375);
    Label5 = label(Frame2, "Label5", QStringLiteral("高位置"), 120, 840, 735, 375);
    Combo5 =
        combo(Frame2, "Combo5", 1200, 840, {"-400", "-360", "-320", "-280", "-240", "-150", "0", "50", "80", "120"});
    Label10 = label(Frame2, "Label10", QStringLiteral("  -280"), 2280, 720, 450, 375);

    Command2 = button(this, "Command2", QStringLiteral("初期値呼出"), 120, 3720, 1215);
    Command3 = button(this, "Command3", QStringLiteral("値保存"), 1335, 3720, 975);
    Command1 = button(this, "Command1", QStringLiteral("ＯＫ"), 2310, 3720, 735);
}

QComboBox* Form7::box(int i) const {
    QComboBox* boxes[] = {Combo1, Combo2, Combo3, Combo4, Combo5};
    return (i >= 0 && i < 5) ? boxes[i] : nullptr;
}

void Form7::closeEvent(QCloseEvent* e) {
    // The close box only hides the window: its boxes keep their texts and nothing
    // takes effect, and the next "詳細設定" shows the same window.
    e->ignore();
    hide();
}

}  // namespace av
