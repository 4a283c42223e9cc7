/*
 * Takes and puts back the parts of the list window's sheet that a history step keeps: settings,
 * caption looks, single thumbnails and captions with their stacking places, and the whole sheet.
 * Each setter writes only what differs, so putting back a state that already stands costs little
 * and sizes nothing again. Stacking places count only the sheet's children that are not kept off.
 * A count stored on the sheet tells whether any are kept off, so the common case reads a child's
 * index directly.
 */
#include "history/SheetState.h"

#include <QPalette>
#include <algorithm>

#include "app/Program.h"
#include "list/CaptionKind.h"
#include "list/Form2.h"
#include "sheetfile/SheetMarks.h"
#include "shell/Form1.h"
#include "single/Form3.h"

namespace av::history {

namespace {

// How many controls steps keep off the sheet, held by the sheet.
const char* const kKeptOff = "avKeptOff";
// No property reads as 0, which means every child counts.
bool anyKeptOff(const QWidget* sheet) { return sheet->property(kKeptOff).toInt() > 0; }

const char* const kOwnBorder = "avOwnBorder";
const char* const kSourceFile = "avSourceFile";
const char* const kDecodeSize = "avDecodeSize";
const char* const kNaturalSize = "avNaturalSize";

// Places are in twips, read and written through TwipGeometry.
Place placeOf(const TwipGeometry& g) { return {g.Left(), g.Top(), g.Width(), g.Height()}; }
void setPlace(TwipGeometry& g, const Place& r) { g.setGeometryTw(r.left, r.top, r.width, r.height); }

LabelLook lookOf(const AutoLabel& l) {
    return {l.labelFont(), l.foreColor(), l.backColor(), l.opaque(), l.border(), !l.isHidden()};
}

// Only what differs is set: restyling ten thousand captions that already look right costs
// nothing, and each setter sizes the label again.
void setLook(AutoLabel& l, const LabelLook& k) {
    if (l.labelFont() != k.font) l.setLabelFont(k.font);
    if (l.foreColor() != k.fore) l.setForeColor(k.fore);
    if (l.backColor() != k.back) l.setBackColor(k.back);
    if (l.opaque() != k.opaque) l.setOpaque(k.opaque);
    if (l.border() != k.border) l.setBorder(k.border);
    // isHidden equal to visible means the shown state differs from the one wanted: either hidden
    // but meant to show, or shown but meant to hide.
    if (l.isHidden() == k.visible) l.setVisible(k.visible);
}

// Puts `w` at stacking place `place` among the siblings that count (the place it had when
// the siblings that are there now stood as they do).
void putAtStackPlace(QWidget* w, int place) {
    // Example: siblings A, B, w, C and place 2 with none kept off: w is already at index 2, so
    // nothing moves. With place 0, A is the first counted sibling at or past 0, so w goes just
    // under A.
    const QObjectList& kids = w->parentWidget()->children();
    const bool skip = anyKeptOff(w->parentWidget());
    // While any child is kept off, the raw index cannot be compared with a place, so the walk
    // below always runs.
    if (!skip && kids.indexOf(w) == place) return;
    // The sibling that must lie just above it: the one at `place` once `w` is left out.
    int at = 0;
    for (QObject* kid : kids) {
        if (kid == w || (skip && isKeptOff(kid))) continue;
        if (at++ < place) continue;
        if (auto* above = qobject_cast<QWidget*>(kid)) {
            w->stackUnder(above);
            return;
        }
    }
    // No counted sibling lies at or past the place, so w belongs on top.
    w->raise();
}

}  // namespace

LabelState labelOf(const AutoLabel& l) { return {l.caption(), placeOf(l), lookOf(l), list::captionKindOf(&l)}; }

void setLabel(AutoLabel& l, const LabelState& s) {
    setLook(l, s.look);
    if (l.caption() != s.text) l.setCaption(s.text);
    // The place last: a label sized by its text is set to the size it had.
    if (placeOf(l) != s.place) setPlace(l, s.place);
    if (list::captionKindOf(&l) != s.kind) list::setCaptionKind(&l, s.kind);
}

ThumbnailState thumbnailOf(const ImageControl& c) {
    // The four property slots start invalid, meaning not set.
    ThumbnailState s{c.picture(), placeOf(c), c.border(), !c.isHidden(), {}, {}, {}, {}};
    // Most thumbnails have their picture and none of these: looking each name up costs more
    // than the rest of the thumbnail together.
    if (c.dynamicPropertyNames().isEmpty()) return s;
    s.ownBorder = c.property(kOwnBorder);
    s.sourceFile = c.property(kSourceFile);
    s.decodeSize = c.property(kDecodeSize);
    s.naturalSize = c.property(kNaturalSize);
    return s;
}

void setThumbnail(ImageControl& c, const ThumbnailState& s) {
    if (c.picture() != s.picture) c.setPicture(s.picture);
    if (placeOf(c) != s.place) setPlace(c, s.place);
    if (c.border() != s.border) c.setBorder(s.border);
    const bool noneGiven =
        !s.ownBorder.isValid() && !s.sourceFile.isValid() && !s.decodeSize.isValid() && !s.naturalSize.isValid();
    // Skipped only when there is nothing to set and nothing to clear. Otherwise all four are
    // written, and an invalid QVariant removes a property the state lacks.
    if (!noneGiven || !c.dynamicPropertyNames().isEmpty()) {
        c.setProperty(kOwnBorder, s.ownBorder);
        c.setProperty(kSourceFile, s.sourceFile);
        c.setProperty(kDecodeSize, s.decodeSize);
        c.setProperty(kNaturalSize, s.naturalSize);
    }
    // The same test as in setLook: the shown state is changed only when it differs.
    if (c.isHidden() == s.visible) c.setVisible(s.visible);
}

// The count lives as a dynamic property on the sheet, so anyKeptOff can read it without a separate
// field.
void countKeptOff(QWidget* sheet, int delta) {
    sheet->setProperty(kKeptOff, sheet->property(kKeptOff).toInt() + delta);
}

bool isKeptOff(const QObject* child) {
    // Kept controls are hidden: a shown child is passed at once.
    if (!child->isWidgetType() || !static_cast<const QWidget*>(child)->isHidden()) return false;
    // A hidden thumbnail or caption counts as kept off only with a negative index; a hidden one
    // with index 0 or more still holds its place.
    if (const auto* t = qobject_cast<const ImageControl*>(child)) return t->index() < 0;
    if (const auto* c = qobject_cast<const AutoLabel*>(child)) return c->index() < 0;
    return false;
}

int stackPlaceOf(Program& p, const QObject* child) {
    const QWidget* sheet = p.form2()->Picture1;
    // With no child kept off, the place is the raw child index; a child that is not there gives
    // -1.
    if (!anyKeptOff(sheet)) return static_cast<int>(sheet->children().indexOf(const_cast<QObject*>(child)));
    int place = 0;
    for (const QObject* kid : sheet->children()) {
        if (kid == child) return place;
        // Example: with children A (kept off), B and C, B is place 0 and C is place 1.
        if (!isKeptOff(kid)) ++place;
    }
    return -1;
}

SheetSettings captureSettings(Program& p) {
    const AppState& st = p.state;
    Form1* f1 = p.form1();
    Form2* f2 = p.form2();
    SheetSettings s;
    s.sheet = placeOf(*f2->Picture1);
    s.sheetBack = f2->Picture1->backColor();
    s.windowBack = f2->palette().color(QPalette::Window);
    s.windowFilled = f2->autoFillBackground();
    s.stripBack = f1->Label11->backColor();
    s.singleBack = p.form3()->backColor();
    s.maxid = st.maxid;
    s.labelno = st.labelno;
    s.kankaku = st.kankaku;
    s.albumflag = st.albumflag;
    s.yn = st.yn;
    s.maxtop = st.maxtop;
    s.sw = st.sw;
    s.boxWidth = f1->Text1->text();
    s.boxHeight = f1->Text2->text();
    // One checked index per marked menu group, in markedMenus order; applySettings matches them by
    // position.
    for (const sheetfile::MarkedMenu& m : sheetfile::markedMenus(f1->menus)) s.marks.push_back(checkedIndex(*m.group));
    s.captionTemplate = labelOf(*f2->Labelx.templ());
    s.thumbnailTemplatePlace = placeOf(*f2->Imagex.templ());
    s.thumbnailTemplateBorder = f2->Imagex.templ()->border();
    s.previewBorder = f1->Imagex0->border();
    s.singleBorder = p.form3()->Image1->border();
    s.title = labelOf(*f2->Label1);
    return s;
}

void applySettings(Program& p, const SheetSettings& s) {
    AppState& st = p.state;
    Form1* f1 = p.form1();
    Form2* f2 = p.form2();
    if (placeOf(*f2->Picture1) != s.sheet) setPlace(*f2->Picture1, s.sheet);
    if (f2->Picture1->backColor() != s.sheetBack) f2->Picture1->setBackColor(s.sheetBack);
    // Compared first, so an unchanged colour sets no new palette.
    if (f2->palette().color(QPalette::Window) != s.windowBack) {
        QPalette pal = f2->palette();
        pal.setColor(QPalette::Window, s.windowBack);
        f2->setPalette(pal);
    }
    f2->setAutoFillBackground(s.windowFilled);
    if (f1->Label11->backColor() != s.stripBack) f1->Label11->setBackColor(s.stripBack);
    if (p.form3()->backColor() != s.singleBack) p.form3()->setBackColor(s.singleBack);
    // These AppState values are plain numbers and flags and are written every time.
    st.maxid = s.maxid;
    st.labelno = s.labelno;
    st.kankaku = s.kankaku;
    st.albumflag = s.albumflag;
    st.yn = s.yn;
    st.maxtop = s.maxtop;
    st.sw = s.sw;
    if (f1->Text1->text() != s.boxWidth) f1->Text1->setText(s.boxWidth);
    if (f1->Text2->text() != s.boxHeight) f1->Text2->setText(s.boxHeight);
    const std::vector<sheetfile::MarkedMenu> menus = sheetfile::markedMenus(f1->menus);
    // Only as many groups as both lists have: a state taken with fewer marked menus leaves the
    // extra groups as they are.
    for (std::size_t i = 0; i < menus.size() && i < s.marks.size(); ++i)
        if (checkedIndex(*menus[i].group) != s.marks[i]) markOnly(*menus[i].group, s.marks[i]);
    setLabel(*f2->Labelx.templ(), s.captionTemplate);
    if (placeOf(*f2->Imagex.templ()) != s.thumbnailTemplatePlace)
        setPlace(*f2->Imagex.templ(), s.thumbnailTemplatePlace);
    if (f2->Imagex.templ()->border() != s.thumbnailTemplateBorder)
        f2->Imagex.templ()->setBorder(s.thumbnailTemplateBorder);
    if (f1->Imagex0->border() != s.previewBorder) f1->Imagex0->setBorder(s.previewBorder);
    if (p.form3()->Image1->border() != s.singleBorder) p.form3()->Image1->setBorder(s.singleBorder);
    setLabel(*f2->Label1, s.title);
}

CaptionLooks captureCaptionLooks(Program& p) {
    CaptionLooks looks;
    for (const auto& [n, c] : p.form2()->Labelx.elements()) {
        LabelLook k = lookOf(*c);
        // Looks are stored as runs over the captions in element order, so 10000 captions that all
        // look alike make one run of count 10000.
        if (!looks.runs.empty() && looks.runs.back().second == k)
            ++looks.runs.back().first;
        else
            looks.runs.emplace_back(1, std::move(k));
    }
    return looks;
}

void applyCaptionLooks(Program& p, const CaptionLooks& looks) {
    std::size_t run = 0;
    int used = 0;
    for (const auto& [n, c] : p.form2()->Labelx.elements()) {
        // Skips finished runs, including any of count zero, and once all runs are used the
        // remaining captions keep their look. Example: runs (2,a),(1,b) over captions 1, 4, 5 and
        // 9 give a, a, b and leave 9 alone.
        while (run < looks.runs.size() && used == looks.runs[run].first) {
            ++run;
            used = 0;
        }
        if (run == looks.runs.size()) return;
        setLook(*c, looks.runs[run].second);
        ++used;
    }
}

QHash<const QObject*, int> stackPlaces(Program& p) {
    QHash<const QObject*, int> places;
    const QObjectList& kids = p.form2()->Picture1->children();
    places.reserve(kids.size());
    // With none kept off, every child gets its raw index, the same place that stackPlaceOf reads.
    const bool skip = anyKeptOff(p.form2()->Picture1);
    int place = 0;
    for (const QObject* kid : kids)
        if (!skip || !isKeptOff(kid)) places.insert(kid, place++);
    return places;
}

ItemState captureItem(Program& p, int n, const QHash<const QObject*, int>& stack) {
    Form2* f2 = p.form2();
    ItemState s;
    // Numbers of 0 and below never yield a thumbnail or caption, so their state stays empty.
    if (const ImageControl* t = f2->Imagex.at(n); t && n > 0) {
        s.thumbnail = thumbnailOf(*t);
        // A control missing from the given map gets -1, which applyItems takes as "leave its place
        // alone"; captureWholeSheet passes an empty map, so all of its places are -1.
        s.thumbnailStack = stack.value(t, -1);
    }
    if (const AutoLabel* c = f2->Labelx.at(n); c && n > 0) {
        s.caption = labelOf(*c);
        s.captionStack = stack.value(c, -1);
    }
    return s;
}

void applyItems(Program& p, const std::map<int, ItemState>& items) {
    Form2* f2 = p.form2();
    // The ones to go first, so that the stacking places count the siblings that stay.
    for (const auto& [n, s] : items) {
        // An item state without a thumbnail or caption means that control was not there, so it is
        // unloaded.
        if (!s.thumbnail) f2->Imagex.unload(n);
        if (!s.caption) f2->Labelx.unload(n);
    }
    std::vector<std::pair<int, QWidget*>> placed;
    for (const auto& [n, s] : items) {
        if (s.thumbnail) {
            ImageControl* t = f2->Imagex.load(n);
            setThumbnail(*t, *s.thumbnail);
            placed.emplace_back(s.thumbnailStack, t);
        }
        if (s.caption) {
            AutoLabel* c = f2->Labelx.load(n);
            setLabel(*c, *s.caption);
            placed.emplace_back(s.captionStack, c);
        }
    }
    // New children come on top; the edit boxes stay above the rest as everywhere.
    f2->keepEditorsOnTop();
    // Sorted lowest place first, so each control is stacked after the ones that must lie below it;
    // the -1 entries sort first and are passed over.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const QHash<const QObject*, int> now = stackPlaces(p);
    const bool allInPlace = std::all_of(
        placed.begin(), placed.end(), [&now](const auto& e) { return e.first < 0 || now.value(e.second) == e.first; });
    // When every restored control already stands at its place, no stacking call is made.
    if (allInPlace) return;
    for (const auto& [place, w] : placed)
        if (place >= 0) putAtStackPlace(w, place);
}

// Entries run bottom to top in the sheet's child order. Label1 and the controls with index 0 or
// less are kept as pointers under Other, and kept-off children are left out.
std::vector<WholeSheet::Entry> captureStackingOrder(Program& p) {
    Form2* f2 = p.form2();
    std::vector<WholeSheet::Entry> order;
    for (QObject* child : f2->Picture1->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || isKeptOff(widget)) continue;
        auto* t = qobject_cast<ImageControl*>(widget);
        auto* c = qobject_cast<AutoLabel*>(widget);
        if (t && t->index() > 0)
            order.push_back({WholeSheet::Entry::Kind::Thumbnail, t->index(), nullptr});
        else if (c && c->index() > 0 && c != f2->Label1)
            order.push_back({WholeSheet::Entry::Kind::Caption, c->index(), nullptr});
        else
            order.push_back({WholeSheet::Entry::Kind::Other, 0, widget});
    }
    return order;
}

void applyStackingOrder(Program& p, const std::vector<WholeSheet::Entry>& order) {
    Form2* f2 = p.form2();
    std::vector<QWidget*> wanted;
    wanted.reserve(order.size());
    for (const WholeSheet::Entry& e : order) {
        QWidget* w = e.kind == WholeSheet::Entry::Kind::Thumbnail ? f2->Imagex.at(e.number)
                     : e.kind == WholeSheet::Entry::Kind::Caption ? f2->Labelx.at(e.number)
                                                                  : e.other.data();
        // An Other whose pointer reads null, or a number with no loaded control or not above 0, is
        // dropped from the wanted order.
        if (w && (e.kind == WholeSheet::Entry::Kind::Other || e.number > 0)) wanted.push_back(w);
    }
    const int count = static_cast<int>(wanted.size());
    // Zero or one widget has no order to put right.
    if (count < 2) return;
    // Where each stands now.
    const QObjectList& kids = f2->Picture1->children();
    QHash<const QObject*, int> now;
    now.reserve(kids.size());
    // Raw child indices: a lower index lies lower in the stack.
    for (int i = 0; i < kids.size(); ++i) now.insert(kids[i], i);
    // The longest run of them already in order stays (patience sorting).
    std::vector<int> tails, tailAt, previous(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const int at = now.value(wanted[static_cast<std::size_t>(i)], -1);
        // tails[k] holds the smallest current index that ends an in-order run of length k+1.
        // lower_bound keeps each run strictly increasing, and -1 for a widget not among the
        // children sorts first.
        const auto it = std::lower_bound(tails.begin(), tails.end(), at);
        const auto k = static_cast<std::size_t>(it - tails.begin());
        // previous links each widget to the one before it in its best run, which is traced back
        // below.
        if (k > 0) previous[static_cast<std::size_t>(i)] = tailAt[k - 1];
        if (it == tails.end()) {
            tails.push_back(at);
            tailAt.push_back(i);
        } else {
            *it = at;
            tailAt[k] = i;
        }
    }
    std::vector<char> stays(static_cast<std::size_t>(count), 0);
    // Example: wanted A, B and C standing at indices 5, 1 and 3: the run B, C stays, and only A is
    // moved, going under B.
    for (int i = tailAt.back(); i >= 0; i = previous[static_cast<std::size_t>(i)])
        stays[static_cast<std::size_t>(i)] = 1;
    // The others from the top down, each under the one that must lie above it (which is in
    // its place among those above it by then).
    for (int i = count - 1; i >= 0; --i) {
        if (stays[static_cast<std::size_t>(i)]) continue;
        QWidget* w = wanted[static_cast<std::size_t>(i)];
        // The top one, if it must move, is raised; every other moved widget goes just under its
        // successor in the wanted order.
        if (i + 1 < count)
            w->stackUnder(wanted[static_cast<std::size_t>(i) + 1]);
        else
            w->raise();
    }
}

WholeSheet captureWholeSheet(Program& p) {
    WholeSheet w;
    // An empty map gives every captured control place -1; the order taken below carries the
    // stacking instead.
    const QHash<const QObject*, int> none;
    for (int n : numbersInUse(p)) w.items.emplace(n, captureItem(p, n, none));
    w.order = captureStackingOrder(p);
    return w;
}

void applyWholeSheet(Program& p, const WholeSheet& w) {
    Form2* f2 = p.form2();
    // Every thumbnail and caption is unloaded first. Only those named in the order are then made
    // again, so an item whose number has no order entry is not restored.
    f2->Imagex.unloadAll();
    f2->Labelx.unloadAll();
    // Made in stacking order, each new child comes on top of those before it.
    for (const WholeSheet::Entry& e : w.order) {
        switch (e.kind) {
            case WholeSheet::Entry::Kind::Thumbnail: {
                const auto it = w.items.find(e.number);
                if (it == w.items.end() || !it->second.thumbnail) break;
                ImageControl* t = f2->Imagex.load(e.number);
                setThumbnail(*t, *it->second.thumbnail);
                break;
            }
            case WholeSheet::Entry::Kind::Caption: {
                const auto it = w.items.find(e.number);
                if (it == w.items.end() || !it->second.caption) break;
                AutoLabel* c = f2->Labelx.load(e.number);
                setLabel(*c, *it->second.caption);
                break;
            }
            case WholeSheet::Entry::Kind::Other:
                // Raising Other widgets in the same pass keeps them between the reloaded controls,
                // as they were when captured.
                if (e.other) e.other->raise();
                break;
        }
    }
}

std::vector<int> numbersInUse(Program& p) {
    Form2* f2 = p.form2();
    std::vector<int> numbers;
    // A number that has both a thumbnail and a caption appears once after sort and unique, and the
    // list is ascending.
    for (const auto& [n, t] : f2->Imagex.elements()) numbers.push_back(n);
    for (const auto& [n, c] : f2->Labelx.elements()) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace av::history
