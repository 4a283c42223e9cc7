// "１画像拡大": shows the selected thumbnail's picture in the single-image window, sized
// by the current size mode.
#include <QPushButton>

#include "common/NumberRules.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Connect.h"
#include "single/Form3.h"
#include "single/NumberLabel.h"
#include "single/ShowRules.h"

namespace av::single {

namespace {

const QString kSelectFirst = QStringLiteral("拡大表示したい画像をダブルクリックして") + QChar(10) +
                             QStringLiteral("選択してから「１画像拡大」を実行してください。");

void enlarge(Program& p) {
    AppState& s = p.state;
    // The selection always names a thumbnail that exists; should it ever not, the user
    // is asked to pick one rather than shown nothing.
    const auto n = s.indexn2.isEmpty() ? std::nullopt : parseInt16(s.indexn2);
    const PicturePtr picture = n ? showablePicture(p, *n) : nullptr;
    if (!picture) {
        p.platform.message(kSelectFirst, QStringLiteral("メッセージ"), Buttons::Ok);
        return;
    }

    Form1* f1 = p.form1();
    Form3* f3 = p.form3();
    f3->setWindowTitle(QStringLiteral("１画像拡大表示"));
    f3->Image1->hide();
    maximise(f3);
    minimiseMainWindows(p);

    const int mode = s.showsindex;
    if (mode == 5) freeSizeRefresh(p);
    if (mode == 0) applyModeLayout(p, 0, false);
    if (mode == 2) actualSizePlacement(p, picture, true);

    placeNumberLabel(p);
    f3->Label3->setCaption(shownCaption(f1->Label2->caption()));

    if (mode != 2) {
        f3->Image1->setPicture(picture);
        if (mode == 0) captureBox(p);
        fitToDisplayBox(p, *picture);
    }

    f3->show();
    f3->raise();
    f3->activateWindow();
    f3->Image1->show();
    prefetchNeighbours(p, *n);
}

}  // namespace

void connectEnlarge(Program& p) {
    QObject::connect(p.form1()->Command8, &QPushButton::clicked, &p, [&p] { enlarge(p); });
}

}  // namespace av::single
