// "画像枠": a thin frame, or none, on the preview, the single picture and the templates
// from which later thumbnails and captions are made. Existing ones keep theirs.
#include "history/SheetHistory.h"
#include "list/Form2.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Connect.h"
#include "single/Form3.h"

namespace av::single {

namespace {
void switchFrames(Program& p, int i) {
    markOnly(p.form1()->menus.m711, i);
    const bool framed = i == 1;
    p.form1()->Imagex0->setBorder(framed);
    p.form2()->Imagex.templ()->setBorder(framed);
    p.form2()->Labelx.templ()->setBorder(framed);
    p.form3()->Image1->setBorder(framed);
}
}  // namespace

void connectFrameMenu(Program& p) {
    connectMenuArray(p, p.form1()->menus.m711, [](Program& p, int i) {
        // The templates of thumbnails and captions are the sheet's.
        history::recordMenuChange(p, p.form1()->menus.m711[i], QStringLiteral("画像枠"), {},
                                  [&] { switchFrames(p, i); });
    });
}

}  // namespace av::single
