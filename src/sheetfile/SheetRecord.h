#pragma once
// Everything a kept sheet holds, as plain values: what the sheet file stores and what
// opening it puts back. Places and sizes are in twips.
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace av::sheetfile {

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

// How a caption or the album title looks. An invalid background colour means the
// label has never been given one (it shows the window's own).
struct LabelStyle {
    QString font;  // Qt's font description: family, point size, ..., weight
    QColor fore;
    QColor back;
    bool opaque = true;
    bool border = false;
    bool operator==(const LabelStyle&) const = default;
};

struct Label {
    QString text;
    Rect place;
    LabelStyle style;
    bool visible = false;
    bool operator==(const Label&) const = default;
};

struct Thumbnail {
    int number = 0;
    QString file;  // as stored: relative to the sheet file's folder, or absolute
    Rect place;
    bool border = false;
    // The size the sheet's small decode had, and the picture's natural size, so that the
    // thumbnail is decoded at the same size again and draws the same pixels.
    QSize decodeSize;
    QSize naturalSize;
    bool operator==(const Thumbnail&) const = default;
};

struct Caption {
    int number = 0;
    int kind = 0;  // what the text was made from: 1 file name ... 5 display number, 7..11 photo metadata
    Label label;
    bool operator==(const Caption&) const = default;
};

// One entry of the stacking order of the sheet's children, bottom first.
struct StackEntry {
    enum class Kind { Thumbnail, Caption, Title } kind = Kind::Title;
    int number = 0;
    bool operator==(const StackEntry&) const = default;
};

struct SheetRecord {
    Rect sheet;  // the sheet's place in the list window and its size
    QColor background;
    // The layout state the next thumbnail is placed from.
    int maxid = 0;
    long yn = 0;
    double maxtop = 0;
    double sw = 0;
    int labelno = 0;
    int kankaku = 0;
    int albumflag = 0;
    QString boxWidth, boxHeight;  // the thumbnail box as typed in the main window
    // Check marks of the menus that shape new thumbnails: menu name -> checked item, -1 none.
    std::map<QString, int> marks;
    LabelStyle captionTemplate;
    bool thumbnailTemplateBorder = false;
    Label title;
    std::vector<Thumbnail> thumbnails;  // ascending numbers
    std::vector<Caption> captions;      // ascending numbers
    std::vector<StackEntry> stacking;
    bool operator==(const SheetRecord&) const = default;

    // Numbers 1..maxid that have no thumbnail (removed from the sheet).
    std::vector<int> removedNumbers() const;
};

}  // namespace av::sheetfile
