// The detailed settings window: defaults into the boxes, OK puts the box texts into
// effect, "値保存" writes the values in effect to KELM01.INI.
#include "shell/DetailedSettings.h"

#include <QLineEdit>

#include "common/EditableList.h"
#include "common/NumberRules.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "app/Program.h"
#include "shell/SettingsFile.h"

namespace av {

namespace {
// Box names in the same order as the texts and values, used only to name the bad box in the error
// message.
const QString kBoxNames[5] = {QStringLiteral("上余白"), QStringLiteral("横間隔"), QStringLiteral("縦間隔"),
                              QStringLiteral("横位置"), QStringLiteral("高位置")};
}

std::optional<LayoutSettings> layoutFromTexts(const LayoutSettings& current, const QString texts[5], int* badBox) {
    LayoutSettings s = current;
    // Pointers into the copy in box order, so texts[i] lands in field i; the label strings of
    // `current` carry over unchanged.
    std::int16_t* values[5] = {&s.topmargin, &s.xspace, &s.yspace, &s.midasix, &s.midasiy};
    for (int i = 0; i < 5; ++i) {
        const auto v = parseTypedInt16(texts[i]);
        if (!v) {
            // Stops at the first bad box. Values parsed before it went only into the copy, so
            // nothing is half applied; badBox may be null.
            if (badBox) *badBox = i;
            return std::nullopt;
        }
        *values[i] = *v;
    }
    return s;
}

void connectDetailedSettings(Program& p) {
    Form1* f1 = p.form1();
    Form7* f7 = p.form7();
    // Showing, raising and activating brings an already open window to the front.
    QObject::connect(f1->menus.deteil1, &QAction::triggered, f7, [f7] {
        f7->show();
        f7->raise();
        f7->activateWindow();
    });
    QObject::connect(f7->Command2, &QPushButton::clicked, f7, [f7] {
        for (int i = 0; i < 5; ++i) setBoxText(f7->box(i), QString::fromLatin1(kDefaultBoxTexts[i]));
    });
    QObject::connect(f7->Command3, &QPushButton::clicked, f7, [&p] {
        QString error;
        // Saves the values in effect, not the box texts, so edits not yet confirmed with OK are
        // not written.
        if (!saveSettings(p.state.layout, p.currentFolder(), &error)) {
            p.platform.message(QStringLiteral("設定ファイル KELM01.INI を保存できませんでした。") + QLatin1Char('\n') +
                                   error + QLatin1Char('\n') + QStringLiteral("以前のファイルはそのまま残っています。"),
                               QStringLiteral("メッセージ"), Buttons::Ok);
        }
    });
    QObject::connect(f7->Command1, &QPushButton::clicked, f7, [&p, f7] {
        QString texts[5];
        for (int i = 0; i < 5; ++i) texts[i] = f7->box(i)->currentText();
        int bad = -1;
        const auto s = layoutFromTexts(p.state.layout, texts, &bad);
        if (!s) {
            // Nothing takes effect; the window stays open so the user can mend the box.
            p.platform.message(QStringLiteral("「%1」の値「%2」は -32768 から 32767 までの数値ではありません。")
                                       .arg(kBoxNames[bad], texts[bad]) +
                                   QLatin1Char('\n') + QStringLiteral("値は変更されていません。"),
                               QStringLiteral("メッセージ"), Buttons::Ok);
            f7->box(bad)->setFocus();
            if (auto* edit = f7->box(bad)->lineEdit()) edit->selectAll();
            return;
        }
        f7->hide();
        // Reached only when all five texts parse, so the five values are replaced together.
        p.state.layout = *s;
    });
}

}  // namespace av
