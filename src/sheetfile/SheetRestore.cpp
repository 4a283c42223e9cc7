#include "sheetfile/SheetRestore.h"

#include <QFont>
#include <numeric>
#include <QtConcurrent/QtConcurrentMap>

#include "app/Program.h"
#include "colour/ColourPicker.h"
#include "common/picture/RasterDecoder.h"
#include "list/CaptionKind.h"
#include "list/Form2.h"
#include "sheetfile/SheetCapture.h"
#include "sheetfile/SheetJson.h"
#include "sheetfile/SheetMarks.h"
#include "shell/Form1.h"
#include "single/Form3.h"

namespace av::sheetfile {

namespace {

// A box that makes the picture's small decode come out at `decoded` again, so that the
// thumbnail draws the same pixels it drew before. The box the list builder used is not
// known; fitting the natural size into the decoded size itself may round one side off by
// a pixel, so the boxes bound by one side only are tried too.
QSize boxForDecode(QSize natural, QSize decoded) {
    if (decoded.isEmpty()) return {};
    constexpr int kOpen = 1 << 20;
    for (const QSize box : {decoded, QSize(decoded.width(), kOpen), QSize(kOpen, decoded.height())})
        if (picture::fitWithin(natural, box) == decoded) return box;
    return decoded;
}

struct Loaded {
    QString path;
    PicturePtr picture;
};

void applyStyle(AutoLabel* l, const LabelStyle& s) {
    QFont f;
    f.fromString(s.font);
    l->setLabelFont(f);
    l->setForeColor(s.fore);
    if (s.back.isValid()) l->setBackColor(s.back);
    l->setOpaque(s.opaque);
    l->setBorder(s.border);
}

void applyLabel(AutoLabel* l, const Label& r) {
    applyStyle(l, r.style);
    l->setCaption(r.text);
    l->setGeometryTw(r.place.left, r.place.top, r.place.width, r.place.height);
    l->setVisible(r.visible);
}

void applyLayoutState(Program& p, const SheetRecord& r) {
    AppState& s = p.state;
    s.maxid = static_cast<std::int16_t>(r.maxid);
    s.yn = r.yn;
    s.maxtop = r.maxtop;
    s.sw = r.sw;
    s.labelno = static_cast<std::int16_t>(r.labelno);
    s.kankaku = static_cast<std::int16_t>(r.kankaku);
    s.albumflag = static_cast<std::int16_t>(r.albumflag);
    s.indexn2.clear();
    Form1* f1 = p.form1();
    f1->Label2->setCaption(QString());
    f1->Text1->setText(r.boxWidth);
    f1->Text2->setText(r.boxHeight);
    for (const MarkedMenu& m : markedMenus(f1->menus)) markOnly(*m.group, r.marks.at(m.name));
    // The picture frame mark also frames the preview and the single-image window.
    const bool framed = r.marks.at(QStringLiteral("pictureFrame")) == 1;
    f1->Imagex0->setBorder(framed);
    p.form3()->Image1->setBorder(framed);
}

}  // namespace

std::optional<QString> unusableInProgram(Program& p, const SheetRecord& r) {
    for (const MarkedMenu& m : markedMenus(p.form1()->menus)) {
        const auto it = r.marks.find(m.name);
        if (it == r.marks.end() || it->second >= m.group->size())
            return QStringLiteral("一覧ファイルの内容が正しくありません（menuMarks.%1）。").arg(m.name);
    }
    return std::nullopt;
}

QStringList restoreSheet(Program& p, const SheetRecord& r, const QString& sheetFolder) {
    // Read every picture first, two at a time, before the sheet changes.
    QList<Loaded> loads;
    for (const Thumbnail& t : r.thumbnails) loads.append({resolvedPicturePath(sheetFolder, t.file), nullptr});
    QList<QSize> boxes;
    for (const Thumbnail& t : r.thumbnails) boxes.append(boxForDecode(t.naturalSize, t.decodeSize));
    QList<int> order(loads.size());
    std::iota(order.begin(), order.end(), 0);
    QtConcurrent::blockingMap(order, [&loads, &boxes](int i) {
        QString error;
        loads[i].picture = Picture::load(loads[i].path, boxes[i], &error);
    });

    Form2* f2 = p.form2();
    f2->Imagex.unloadAll();
    f2->Labelx.unloadAll();
    f2->Picture1->clearDrawing();

    applyLayoutState(p, r);
    colour::applyBackground(p, r.background);
    f2->Picture1->setGeometryTw(r.sheet.left, r.sheet.top, r.sheet.width, r.sheet.height);
    applyStyle(f2->Labelx.templ(), r.captionTemplate);
    f2->Imagex.templ()->setBorder(r.thumbnailTemplateBorder);
    applyLabel(f2->Label1, r.title);

    QStringList missing;
    for (qsizetype i = 0; i < loads.size(); ++i) {
        const Thumbnail& t = r.thumbnails[static_cast<std::size_t>(i)];
        ImageControl* thumb = f2->Imagex.load(t.number);
        const PicturePtr& picture = loads[i].picture;
        thumb->setPicture(picture);
        thumb->setGeometryTw(t.place.left, t.place.top, t.place.width, t.place.height);
        // Without its picture the place would show nothing at all: framed, it shows where
        // the picture goes.
        thumb->setBorder(t.border || !picture);
        if (!picture) {
            rememberSource(thumb, loads[i].path, t.decodeSize, t.naturalSize, t.border);
            missing << loads[i].path;
        }
        thumb->show();
    }
    for (const Caption& c : r.captions) {
        AutoLabel* caption = f2->Labelx.load(c.number);
        applyLabel(caption, c.label);
        list::setCaptionKind(caption, c.kind);
    }
    for (const StackEntry& e : r.stacking) {
        switch (e.kind) {
            case StackEntry::Kind::Thumbnail:
                f2->Imagex.at(e.number)->raise();
                break;
            case StackEntry::Kind::Caption:
                f2->Labelx.at(e.number)->raise();
                break;
            case StackEntry::Kind::Title:
                f2->Label1->raise();
                break;
        }
    }
    f2->keepEditorsOnTop();
    return missing;
}

}  // namespace av::sheetfile
