/*
 * Computes where a dragged sheet lands. A press records the sheet's place and the grabbed point in
 * sheet coordinates. A drop turns the pointer into window coordinates and shifts the sheet so the
 * grabbed point lies under it.
 */
#include "list/SheetDrag.h"

namespace av::list {

namespace {
// Rounds to single precision and back.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }
}  // namespace

DragOrigin pressOnSheet(double sheetLeft, double sheetTop, double x, double y) { return {sheetLeft, sheetTop, x, y}; }

DragOrigin pressOnThumbnail(double sheetLeft, double sheetTop, double itemLeft, double itemTop, double x, double y) {
    return {sheetLeft, sheetTop, single(itemLeft + x), single(itemTop + y)};
}

std::optional<SheetPlace> sheetAfterDrop(const DragOrigin& o, const Drop& d) {
    double px = 0, py = 0;
    switch (d.on) {
        case DropOn::Window:
            px = d.x;
            py = d.y;
            break;
        case DropOn::Sheet:
            px = o.x0 + d.x;
            py = o.y0 + d.y;
            break;
        case DropOn::Thumbnail:
            // The offset plus the thumbnail's place gives sheet coordinates, and the sheet's left
            // and top give window ones.
            px = o.x0 + single(d.itemLeft + d.x);
            py = o.y0 + single(d.itemTop + d.y);
            break;
        case DropOn::Nothing:
            return std::nullopt;
    }
    // The grabbed point, in window coordinates, goes to the drop point.
    const double gx = o.x0 + o.x1, gy = o.y0 + o.y1;
    // Pressing at (100, 50) on a sheet at (0, 0) and dropping on the window at (300, 200) puts the
    // sheet at (200, 150).
    return SheetPlace{single(o.x0 + (px - gx)), single(o.y0 + (py - gy))};
}

}  // namespace av::list
