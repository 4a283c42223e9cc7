// "一枚表示画像サイズ": chooses the size mode and lays the window out for it with the
// picture the window holds now.
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Connect.h"
#include "single/Form3.h"
#include "single/NumberLabel.h"
#include "single/ShowRules.h"

namespace av::single {

namespace {
void chooseSizeMode(Program& p, int i) {
    Form1* f1 = p.form1();
    Form3* f3 = p.form3();
    markOnly(f1->menus.shows11, i);
    p.state.showsindex = static_cast<std::int16_t>(i);
    f3->Image1->hide();
    f3->setWindowTitle(QStringLiteral("１画像拡大表示"));
    applyModeLayout(p, i);
    captureBox(p);
    f3->Label3->setCaption(shownCaption(f1->Label2->caption()));
    f3->Image1->show();
}
}  // namespace

void connectSizeModeMenu(Program& p) { connectMenuArray(p, p.form1()->menus.shows11, chooseSizeMode); }

}  // namespace av::single
