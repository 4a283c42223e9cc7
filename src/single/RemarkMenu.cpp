// "一枚画像表示備考": which remark labels the single-image window shows.
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Connect.h"
#include "single/Form3.h"

namespace av::single {

namespace {
void chooseRemarks(Program& p, int i) {
    markOnly(p.form1()->menus.m731, i);
    Form3* f3 = p.form3();
    // 0 none, 1 all, 2 the picture number only.
    const bool all = i == 1;
    const bool number = i == 1 || i == 2;
    for (AutoLabel* l : {f3->Label1, f3->Label2, f3->Label5, f3->Label6, f3->Label9}) l->setVisible(all);
    f3->Label3->setVisible(number);
}
}  // namespace

void connectRemarkMenu(Program& p) { connectMenuArray(p, p.form1()->menus.m731, chooseRemarks); }

}  // namespace av::single
