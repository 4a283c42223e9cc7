#include "sheetprint/PageBreaks.h"

#include <algorithm>

namespace av::sheetprint {

namespace {
// Places come from sums of twips; half a twip is far below a printed dot.
constexpr double kSlack = 0.5;
}  // namespace

Band withCaption(const Band& thumbnail, const Band& caption) {
    const double gap = std::max(caption.top - thumbnail.bottom, thumbnail.top - caption.bottom);
    if (caption.bottom <= caption.top || gap > kCaptionReach) return thumbnail;
    return {std::min(thumbnail.top, caption.top), std::max(thumbnail.bottom, caption.bottom)};
}

std::vector<double> pageTops(double sheetHeight, double pageHeight, const std::vector<Band>& items) {
    std::vector<double> tops{0.0};
    if (!(pageHeight > kSlack)) return tops;
    double top = 0.0;
    while (top + pageHeight < sheetHeight - kSlack) {
        double end = top + pageHeight;
        // Moving the end up to one item's top may cut another that ended below the old
        // end: look again until nothing is cut. Items that begin on this page's top are
        // taller than the page and cannot be kept whole.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Band& b : items) {
                if (b.top > top + kSlack && b.top < end - kSlack && b.bottom > end + kSlack) {
                    end = b.top;
                    moved = true;
                }
            }
        }
        tops.push_back(end);
        top = end;
    }
    return tops;
}

}  // namespace av::sheetprint
