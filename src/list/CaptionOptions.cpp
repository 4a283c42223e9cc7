#include "list/CaptionOptions.h"

#include <cmath>

#include "colour/ColourPicker.h"
#include "common/Fonts.h"
#include "common/NumberRules.h"
#include "history/SheetHistory.h"
#include "list/EachCaption.h"
#include "list/Form2.h"
#include "list/MenuArray.h"
#include "output/Form6.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av {

namespace {
const QString kNoSuchFont = QStringLiteral("指定フォントがありませんでした。");
constexpr int kHideAll = 6;
// The largest point size a font accepts.
constexpr double kMaxPointSize = 2160;

// Steps of the sheet's history: each menu's change is one.
const history::Touches kEveryCaption{.captionLooks = true};

void headingOff(Program& p) {
    p.form2()->Label1->hide();
    p.state.albumflag = 0;
}

void captionKind(Program& p, int i) {
    Form1Menus& m = p.form1()->menus;
    markOnly(m.m11, i);
    p.state.labelno = static_cast<std::int16_t>(i);
    // Kinds 0 to 5 only choose the caption of thumbnails added from now on.
    if (i != kHideAll) return;
    forEachCaption(p, [](AutoLabel* c) { c->hide(); });
    p.state.labelno = 0;  // later thumbnails get no caption while "全見出し非表示" stays marked
    markOnly(m.al11, 0);
    headingOff(p);
}

void showAllCaptions(Program& p) {
    Form1Menus& m = p.form1()->menus;
    forEachCaption(p, [](AutoLabel* c) { c->show(); });
    if (m.m11[kHideAll]->isChecked()) {
        markOnly(m.m11, 1);
        p.state.labelno = 1;
    }
    p.form2()->Label1->show();
    p.state.albumflag = 1;
}

// Text, size and font of the album title from the title window. The text is taken even
// when the size or the font then fails; a failure is reported and nothing is undone.
void setHeadingContent(Program& p) {
    Form6* f6 = p.form6();
    f6->showModal();
    AutoLabel* title = p.form2()->Label1;
    title->setCaption(f6->Text1->text());

    const auto size = parseTypedNumber(f6->Combo1->currentText());
    const float pt = size ? static_cast<float>(*size) : 0.0f;
    if (!size || !std::isfinite(pt) || pt <= 0 || pt > kMaxPointSize) {
        p.platform.message(kNoSuchFont, QString(), Buttons::Ok);
        return;
    }
    title->setFontPointSize(pt);

    const QString name = f6->Combo2->currentText();
    if (!fonts::isAvailable(name)) {
        p.platform.message(kNoSuchFont, QString(), Buttons::Ok);
        return;
    }
    QFont f = title->labelFont();
    f.setFamily(name);
    title->setLabelFont(f);
}

void albumHeading(Program& p, int i) {
    Form1Menus& m = p.form1()->menus;
    if (i == 2) {
        setHeadingContent(p);
        return;
    }
    markOnly(m.al11, i);
    if (i == 0) {
        headingOff(p);
    } else {
        p.form2()->Label1->show();
        p.state.albumflag = 1;
    }
}

void captionBackground(Program& p, int i) {
    markOnly(p.form1()->menus.m121, i);
    if (i == 0) {
        p.state.midasicol = 1;
        // Opaque again in the colour each caption already has; the picker chooses a new one.
        forTemplateAndCaptions(p, [](AutoLabel* c) { c->setOpaque(true); });
        colour::openPicker(p);
    } else {
        forTemplateAndCaptions(p, [](AutoLabel* c) { c->setOpaque(false); });
        p.state.midasicol = 0;
    }
}

void captionFrame(Program& p, int i) {
    markOnly(p.form1()->menus.m131, i);
    forTemplateAndCaptions(p, [i](AutoLabel* c) { c->setBorder(i == 0); });
}

void captionFontSize(Program& p, int i) {
    markOnly(p.form1()->menus.m141, i);
    const double pt = i == 0 ? 10 : i == 1 ? 12 : 14;
    forTemplateAndCaptions(p, [pt](AutoLabel* c) { c->setFontPointSize(pt); });
}
}  // namespace

void connectCaptionOptions(Program& p) {
    Form1Menus& m = p.form1()->menus;
    connectMenuArray(p, m.m11, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.m11[i], QStringLiteral("見出しの種類"), kEveryCaption,
                                  [&] { captionKind(p, i); });
    });
    QObject::connect(m.m11x, &QAction::triggered, &p, [&p] {
        history::recordMenuChange(p, p.form1()->menus.m11x, QStringLiteral("全見出し呼出"), kEveryCaption,
                                  [&] { showAllCaptions(p); });
    });
    // "表示内容設定" is a command, not a choice: it never carries a check mark.
    m.al11[2]->setCheckable(false);
    connectMenuArray(p, m.al11, [](Program& p, int i) {
        const QString step = i == 2 ? QStringLiteral("アルバム見出しの内容") : QStringLiteral("アルバム見出しの表示");
        history::recordMenuChange(p, p.form1()->menus.al11[i], step, {}, [&] { albumHeading(p, i); });
    });
    connectMenuArray(p, m.m121, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.m121[i], QStringLiteral("見出しの背景"), kEveryCaption,
                                  [&] { captionBackground(p, i); });
    });
    connectMenuArray(p, m.m131, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.m131[i], QStringLiteral("見出し枠"), kEveryCaption,
                                  [&] { captionFrame(p, i); });
    });
    connectMenuArray(p, m.m141, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.m141[i], QStringLiteral("見出しの文字サイズ"), kEveryCaption,
                                  [&] { captionFontSize(p, i); });
    });
}

}  // namespace av
