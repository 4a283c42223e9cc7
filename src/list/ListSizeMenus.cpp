/*
 * Connects the three menus of thumbnail box, sheet width and spacing mode. Each choice checks only
 * its own entry and is recorded as one step of the sheet's history. The box choice only writes
 * width and height into the main window's two size fields, which the builder reads on its next
 * run. The width choice resizes the sheet at once and stores its width in state.sw. The spacing
 * choice stores the entry index in state.kankaku, where 0 lets a thumbnail's width follow its
 * picture.
 */
#include "list/ListSizeMenus.h"

#include <array>

#include "history/SheetHistory.h"
#include "list/Form2.h"
#include "list/MenuArray.h"
#include "list/SheetWidth.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace av {

namespace {
// Box width and height of each entry of the thumbnail box menu; all are 4 : 3.
constexpr std::array<std::array<int, 2>, 8> kBoxes = {{
    {2000, 1500},
    {2400, 1800},
    {2800, 2100},
    {3200, 2400},
    {3600, 2700},
    {4800, 3600},
    {7200, 5400},
    {9600, 7200},
}};

void chooseBox(Program& p, int i) {
    Form1* f1 = p.form1();
    markOnly(f1->menus.m21, i);
    // The entry index selects the row directly, so it must lie in 0..7; entry 2, for example,
    // writes 2800 and 2100.
    const auto& box = kBoxes[static_cast<std::size_t>(i)];
    f1->Text1->setText(QString::number(box[0]));
    f1->Text2->setText(QString::number(box[1]));
}

void chooseSheetWidth(Program& p, int i) {
    markOnly(p.form1()->menus.scwid11, i);
    PictureBox* sheet = p.form2()->Picture1;
    sheet->setWidth(sheetWidthFor(i, p.screenWidth()));
    // sw is read back from the sheet after the resize rather than taken from sheetWidthFor.
    p.state.sw = sheet->Width();
}

void chooseSpacing(Program& p, int i) {
    markOnly(p.form1()->menus.m221, i);
    p.state.kankaku = static_cast<std::int16_t>(i);
}
}  // namespace

void connectListSizeMenus(Program& p) {
    const Form1Menus& m = p.form1()->menus;
    // Each choice is one step of the sheet's history.
    connectMenuArray(p, m.m21, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.m21[i], QStringLiteral("画像サイズ"), {},
                                  [&] { chooseBox(p, i); });
    });
    connectMenuArray(p, m.scwid11, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.scwid11[i], QStringLiteral("一覧表台紙幅"), {},
                                  [&] { chooseSheetWidth(p, i); });
    });
    connectMenuArray(p, m.m221, [](Program& p, int i) {
        history::recordMenuChange(p, p.form1()->menus.m221[i], QStringLiteral("横幅間隔"), {},
                                  [&] { chooseSpacing(p, i); });
    });
}

}  // namespace av
