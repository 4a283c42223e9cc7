#pragma once
// Where a drag of the sheet puts it. The press records the sheet's place in the window
// and the press point on the sheet; the drop moves the sheet so that the point grabbed
// lies under the pointer again. Pure arithmetic in twips.
#include <optional>

namespace av::list {

struct DragOrigin {
    double x0 = 0, y0 = 0;  // sheet's left and top in the window at the press
    double x1 = 0, y1 = 0;  // press point in sheet coordinates
};

// A press on the sheet itself at (x, y) in sheet coordinates.
DragOrigin pressOnSheet(double sheetLeft, double sheetTop, double x, double y);
// A press on a thumbnail at (x, y) from its top-left corner.
DragOrigin pressOnThumbnail(double sheetLeft, double sheetTop, double itemLeft, double itemTop, double x, double y);

enum class DropOn {
    Window,     // the window's client area outside the sheet; x, y in window coordinates
    Sheet,      // the sheet; x, y in sheet coordinates
    Thumbnail,  // a thumbnail; x, y from its top-left corner, itemLeft/itemTop its place
    Nothing,    // a caption, the album title, an edit box, or outside the window
};

struct Drop {
    DropOn on = DropOn::Nothing;
    double x = 0, y = 0;
    double itemLeft = 0, itemTop = 0;
};

struct SheetPlace {
    double left = 0, top = 0;
};

// The sheet's new place, or nothing when the drop does not move it.
std::optional<SheetPlace> sheetAfterDrop(const DragOrigin& o, const Drop& d);

}  // namespace av::list
