#include "metadata/SheetReorder.h"

#include <QFileInfo>
#include <map>

#include "app/Program.h"
#include "list/CaptionKind.h"
#include "list/CaptionText.h"
#include "list/FlowLayout.h"
#include "list/Form2.h"
#include "metadata/PlacingOrder.h"
#include "shell/Form1.h"

namespace av::metadata {

namespace {

constexpr int kNumberCaption = 5;

list::FlowRect rectOf(const ImageControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }

OrderKey keyOf(const ImageControl* thumb) {
    OrderKey k;
    if (const PicturePtr pic = thumb->picture()) {
        k.name = QFileInfo(pic->path()).fileName();
        k.taken = pic->metadata().taken;
        k.modified = pic->metadata().fileModified;
    }
    return k;
}

// Places thumbnails 1..count again from the top of the sheet, as the list builder places
// new ones; each caption moves with its thumbnail.
void layOutAgain(Program& p, int count) {
    AppState& s = p.state;
    Form2* f2 = p.form2();
    ImageControl* templ = f2->Imagex.templ();
    templ->setTop(s.layout.topmargin);
    s.maxtop = 0;
    s.yn = 0;
    for (int n = 1; n <= count; ++n) {
        ImageControl* thumb = f2->Imagex.at(n);
        const ImageControl* previous = n == 1 ? templ : f2->Imagex.at(n - 1);
        list::FlowInput in;
        in.previous = rectOf(previous);
        in.templ = rectOf(templ);
        in.maxtop = s.maxtop;
        in.yn = s.yn;
        in.sw = s.sw;
        in.xspace = s.layout.xspace;
        in.yspace = s.layout.yspace;
        in.boxWidth = static_cast<float>(thumb->Width());
        in.boxHeight = static_cast<float>(thumb->Height());
        in.boxHeightD = thumb->Height();
        in.kankaku = s.kankaku;
        const PicturePtr pic = thumb->picture();
        in.ratio = pic && pic->ratio() > 0 ? pic->ratio() : thumb->Width() > 0 ? thumb->Height() / thumb->Width() : 1.0;
        in.screenHeight = p.screenHeight();
        const list::FlowResult r = list::placeThumbnail(in);
        const double dx = r.rect.left - thumb->Left();
        const double dy = r.rect.top - thumb->Top();
        thumb->setGeometryTw(r.rect.left, r.rect.top, r.rect.width, r.rect.height);
        s.maxtop = r.maxtop;
        s.yn = r.yn;
        f2->Picture1->setHeight(r.sheetHeight);
        // Drawn in the new order, each caption above its thumbnail, as a new sheet is.
        thumb->raise();
        if (AutoLabel* caption = f2->Labelx.at(n)) {
            caption->Move(caption->Left() + dx, caption->Top() + dy);
            caption->raise();
        }
    }
    f2->keepEditorsOnTop();
}

}  // namespace

void sortSheetByDateTaken(Program& p) {
    Form2* f2 = p.form2();
    std::vector<int> numbers;
    std::vector<OrderKey> keys;
    for (const auto& [n, thumb] : f2->Imagex.elements()) {
        numbers.push_back(n);
        keys.push_back(keyOf(thumb));
    }
    if (numbers.empty()) return;

    std::map<int, int> newNumber;  // old display number -> new one
    const std::vector<int> order = placingOrder(PlacingOrder::ByDateTaken, keys);
    for (std::size_t i = 0; i < order.size(); ++i)
        newNumber[numbers[static_cast<std::size_t>(order[i])]] = static_cast<int>(i) + 1;
    // Captions of removed thumbnails cannot be there; any that is goes with no number.
    for (const auto& [n, caption] : f2->Labelx.elements())
        if (!newNumber.count(n)) newNumber[n] = static_cast<int>(newNumber.size()) + 1;
    const auto renumber = [&newNumber](int old) { return newNumber.at(old); };
    f2->Imagex.renumber(renumber);
    f2->Labelx.renumber(renumber);

    // A caption that shows its display number shows the new one.
    for (const auto& [n, caption] : f2->Labelx.elements())
        if (list::captionKindOf(caption) == kNumberCaption) caption->setCaption(list::numberText(n));

    const int count = static_cast<int>(numbers.size());
    p.state.maxid = static_cast<std::int16_t>(count);
    // The selection named a number that now belongs to another thumbnail.
    p.state.indexn2.clear();
    p.form1()->Label2->setCaption(QString());
    layOutAgain(p, count);
}

}  // namespace av::metadata
