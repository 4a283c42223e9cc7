#pragma once
// Where a sheet taller than a page is split into pages. Places are in twips from the
// sheet's top.
#include <vector>

namespace av::sheetprint {

// The top and bottom of something on the sheet (a thumbnail, a caption, the title) that a
// page must show whole.
struct Band {
    double top = 0;
    double bottom = 0;
};

// A caption lying this near above or below its thumbnail goes with it onto one page.
inline constexpr double kCaptionReach = 720.0;

// The band a thumbnail and its caption take together when the caption lies within
// kCaptionReach of the picture, else the thumbnail's own band.
Band withCaption(const Band& thumbnail, const Band& caption);

// The tops of the sheet's pages: the first at 0, each next one where the page before it
// runs out of room after `pageHeight`, moved up to the top of anything that page's end would
// cut, so that a row of thumbnails crossing the end starts the next page whole. Something
// that begins at a page's top and is taller than a page is cut where the page ends. Page i
// shows the sheet from its top to the next page's top (the last one to `sheetHeight`); a
// sheet of no height still makes one page.
std::vector<double> pageTops(double sheetHeight, double pageHeight, const std::vector<Band>& items);

}  // namespace av::sheetprint
