#pragma once
// The sheet as plain values that a step of the history keeps and puts back: the sheet's
// settings (place, colours, layout state, menu marks, templates, album title), the looks
// of every caption at once, single display numbers (thumbnail and caption), and the whole
// sheet. Pictures are kept as the shared picture objects the thumbnails hold, never copied.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "common/Picture.h"

namespace av {
class AutoLabel;
class ImageControl;
class Program;
namespace history {

// A place in twips.
struct Place {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
};

// How a caption or the album title looks, apart from its text and place.
struct LabelLook {
    QFont font;
    QColor fore, back;
    bool opaque = true;
    bool border = false;
    bool visible = false;
    bool operator==(const LabelLook&) const = default;
};

struct LabelState {
    QString text;
    Place place;
    LabelLook look;
    int kind = 0;  // what a caption's text was made from
    bool operator==(const LabelState&) const = default;
};

struct ThumbnailState {
    PicturePtr picture;  // shared with the sheet, not copied
    Place place;
    bool border = false;
    bool visible = false;
    // What a thumbnail without its picture remembers of its file (see sheetfile).
    QVariant ownBorder, sourceFile, decodeSize, naturalSize;
    bool operator==(const ThumbnailState&) const = default;
};

// One display number: its thumbnail and its caption, either of which may be absent, and
// where each lies in the stacking order of the sheet's children (-1 when absent).
struct ItemState {
    std::optional<ThumbnailState> thumbnail;
    std::optional<LabelState> caption;
    int thumbnailStack = -1, captionStack = -1;
    bool operator==(const ItemState&) const = default;
};

// Everything of the sheet but its thumbnails and captions.
struct SheetSettings {
    Place sheet;
    QColor sheetBack, windowBack, stripBack, singleBack;
    bool windowFilled = false;
    // Not midasicol: it is the colour picker's target, not part of the sheet.
    std::int16_t maxid = 0, labelno = 0, kankaku = 0, albumflag = 0;
    long yn = 0;
    double maxtop = 0, sw = 0;
    QString boxWidth, boxHeight;
    std::vector<int> marks;  // the checked item of each menu that shapes the sheet
    LabelState captionTemplate;
    Place thumbnailTemplatePlace;
    bool thumbnailTemplateBorder = false, previewBorder = false, singleBorder = false;
    LabelState title;
    bool operator==(const SheetSettings&) const = default;
};

// The looks of every caption in ascending numbers, as runs of equal looks: captions are
// restyled all together, so a sheet of ten thousand captions is mostly one run.
struct CaptionLooks {
    std::vector<std::pair<int, LabelLook>> runs;  // (how many captions, their look)
    bool operator==(const CaptionLooks&) const = default;
};

// Every thumbnail and caption and the stacking order of all the sheet's children.
struct WholeSheet {
    struct Entry {
        enum class Kind { Thumbnail, Caption, Other } kind = Kind::Other;
        int number = 0;
        QPointer<QWidget> other;  // a child that lives as long as the window (title, editors)
        bool operator==(const Entry&) const = default;
    };
    std::map<int, ItemState> items;  // stacking places unused: `order` holds them
    std::vector<Entry> order;        // bottom first
    bool operator==(const WholeSheet&) const = default;
};

// A thumbnail or caption a step keeps off the sheet (taken off by a clear that can be
// undone): a hidden child of the sheet numbered below 0 that counts for nothing, in the
// stacking places either.
bool isKeptOff(const QObject* child);
// How many controls steps keep off the sheet now (`delta` more or fewer): with none, the
// stacking places are the plain child positions, found without looking at each child.
void countKeptOff(QWidget* sheet, int delta);
// The stacking place of one child of the sheet among those that count.
int stackPlaceOf(Program& p, const QObject* child);

// One thumbnail or caption as it stands, and put as given (setting only what differs).
ThumbnailState thumbnailOf(const ImageControl& c);
void setThumbnail(ImageControl& c, const ThumbnailState& s);
LabelState labelOf(const AutoLabel& l);
void setLabel(AutoLabel& l, const LabelState& s);

SheetSettings captureSettings(Program& p);
void applySettings(Program& p, const SheetSettings& s);

CaptionLooks captureCaptionLooks(Program& p);
// The captions must be the ones the looks were taken from.
void applyCaptionLooks(Program& p, const CaptionLooks& looks);

// Display number n as it stands; `stack` maps the sheet's children to their stacking
// places (from stackPlaces), so that many numbers are taken in one pass.
ItemState captureItem(Program& p, int n, const QHash<const QObject*, int>& stack);
QHash<const QObject*, int> stackPlaces(Program& p);
// Puts the numbers back as given: absent ones removed, present ones made or changed and
// put back at their stacking places.
void applyItems(Program& p, const std::map<int, ItemState>& items);

// The stacking order of the sheet's children that count, bottom first: thumbnails and
// captions by their numbers, so that the controls there when it is put back are found.
std::vector<WholeSheet::Entry> captureStackingOrder(Program& p);
// Puts the sheet's children back in `order`, moving only those out of place (the ones off
// the longest run already in order): one move costs a pass over every child.
void applyStackingOrder(Program& p, const std::vector<WholeSheet::Entry>& order);

WholeSheet captureWholeSheet(Program& p);
void applyWholeSheet(Program& p, const WholeSheet& w);

// Display numbers that have a thumbnail or a caption, ascending.
std::vector<int> numbersInUse(Program& p);

}  // namespace history
}  // namespace av
