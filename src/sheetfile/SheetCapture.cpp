/*
 * Turns the list window into a SheetRecord for saving. It records the sheet's place and colour,
 * the AppState counters, the two size boxes and the checked item of each marked menu group. It
 * also records the caption and thumbnail templates, the title, every thumbnail and caption, and
 * the order in which the sheet's children are drawn. rememberSource keeps a thumbnail's source
 * file, sizes and border as dynamic properties. thumbnailOf falls back on these when the control
 * holds no picture with a path.
 */
#include "sheetfile/SheetCapture.h"

#include "app/Program.h"
#include "list/CaptionKind.h"
#include "list/Form2.h"
#include "sheetfile/SheetJson.h"
#include "sheetfile/SheetMarks.h"
#include "shell/Form1.h"

namespace av::sheetfile {

namespace {

Rect rectOf(const TwipGeometry& g) { return {g.Left(), g.Top(), g.Width(), g.Height()}; }

LabelStyle styleOf(const AutoLabel& l) {
    return {l.labelFont().toString(), l.foreColor(), l.backColor(), l.opaque(), l.border()};
}

// Visibility is judged against the parent, so a label still counts as visible while the list
// window itself is hidden.
Label labelOf(const AutoLabel& l) { return {l.caption(), rectOf(l), styleOf(l), l.isVisibleTo(l.parentWidget())}; }

Thumbnail thumbnailOf(int n, const ImageControl& c, const QString& sheetFolder) {
    Thumbnail t;
    t.number = n;
    t.place = rectOf(c);
    t.border = c.border();
    QString path = c.property("avSourceFile").toString();
    t.decodeSize = c.property("avDecodeSize").toSize();
    t.naturalSize = c.property("avNaturalSize").toSize();
    // A loaded picture's own path and sizes take precedence over the remembered properties.
    if (const PicturePtr pic = c.picture(); pic && !pic->path().isEmpty()) {
        path = pic->path();
        t.decodeSize = pic->thumbnailSize();
        t.naturalSize = pic->pixelSize();
    } else if (c.property("avOwnBorder").isValid()) {
        t.border = c.property("avOwnBorder").toBool();  // the frame shown in its place is not its own
    }
    t.file = storedPicturePath(sheetFolder, path);
    return t;
}

}  // namespace

void rememberSource(ImageControl* thumb, const QString& path, QSize decodeSize, QSize naturalSize, bool border) {
    thumb->setProperty("avOwnBorder", border);
    thumb->setProperty("avSourceFile", path);
    thumb->setProperty("avDecodeSize", decodeSize);
    thumb->setProperty("avNaturalSize", naturalSize);
}

SheetRecord captureSheet(Program& p, const QString& sheetFolder) {
    const AppState& s = p.state;
    Form1* f1 = p.form1();
    Form2* f2 = p.form2();
    SheetRecord r;
    r.sheet = rectOf(*f2->Picture1);
    r.background = f2->Picture1->backColor();
    r.maxid = s.maxid;
    r.yn = s.yn;
    r.maxtop = s.maxtop;
    r.sw = s.sw;
    r.labelno = s.labelno;
    r.kankaku = s.kankaku;
    r.albumflag = s.albumflag;
    r.boxWidth = f1->Text1->text();
    r.boxHeight = f1->Text2->text();
    for (const MarkedMenu& m : markedMenus(f1->menus)) r.marks[m.name] = checkedIndex(*m.group);
    r.captionTemplate = styleOf(*f2->Labelx.templ());
    r.thumbnailTemplateBorder = f2->Imagex.templ()->border();
    r.title = labelOf(*f2->Label1);

    // Thumbnails and captions keep their numbers, which the stacking entries below refer to.
    for (const auto& [n, c] : f2->Imagex.elements()) r.thumbnails.push_back(thumbnailOf(n, *c, sheetFolder));
    for (const auto& [n, l] : f2->Labelx.elements()) r.captions.push_back({n, list::captionKindOf(l), labelOf(*l)});

    // The order the sheet's children are drawn in, bottom first.
    for (QObject* child : f2->Picture1->children()) {
        if (child == f2->Label1) {
            r.stacking.push_back({StackEntry::Kind::Title, 0});
        } else if (auto* img = qobject_cast<ImageControl*>(child); img && img->index() > 0) {
            r.stacking.push_back({StackEntry::Kind::Thumbnail, img->index()});
        } else if (auto* cap = qobject_cast<AutoLabel*>(child); cap && cap != f2->Label1 && cap->index() > 0) {
            r.stacking.push_back({StackEntry::Kind::Caption, cap->index()});
        }
    }
    return r;
}

}  // namespace av::sheetfile
