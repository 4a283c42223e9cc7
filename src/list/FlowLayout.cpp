#include "list/FlowLayout.h"

namespace av::list {

namespace {
// Places and sizes of controls are single-precision values.
double single(double v) { return static_cast<double>(static_cast<float>(v)); }
}  // namespace

FlowResult placeThumbnail(const FlowInput& in) {
    FlowResult out;
    out.maxtop = in.maxtop;
    out.yn = in.yn;

    double width = in.boxWidth;
    const double height = in.boxHeight;
    // Fit to the picture: the box height stays, the width follows the proportions.
    if (in.kankaku == 0) width = single(static_cast<double>(in.boxHeight) / in.ratio);

    // After the previous thumbnail in its row...
    double left = single(single(in.previous.left + in.previous.width) + in.xspace);
    // ...unless the right edge would pass the sheet's width: then a new row.
    if (left + width > in.sw) {
        left = single(single(in.templ.left + in.templ.width) + in.xspace);
        ++out.yn;
        out.newRow = true;
    }

    // The previous thumbnail's bottom edge joins the running maximum now; the new one
    // counts when the next is placed.
    const double prevBottom = single(in.previous.top + in.previous.height);
    if (prevBottom >= out.maxtop) out.maxtop = prevBottom;

    const double top = out.newRow ? single(out.maxtop + in.yspace) : in.previous.top;

    // The sheet follows the last thumbnail: tall enough below it once the rows run past
    // the screen, otherwise a little less than the screen.
    if (top + 8000 > in.screenHeight)
        out.sheetHeight = single(top + 1000 + in.boxHeightD);
    else
        out.sheetHeight = single(in.screenHeight - 1000);

    out.rect = {left, top, width, height};
    return out;
}

}  // namespace av::list
