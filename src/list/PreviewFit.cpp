/*
 * Fits a picture's height-to-width ratio inside the preview box and converts the size to twips.
 */
#include "list/PreviewFit.h"

namespace av::list {

PreviewSize previewFit(double ratio) {
    constexpr float kBoxHeight = 1.385f;
    constexpr float kBoxWidth = 1.85f;
    PreviewSize s;
    // Ratio 1.0 gives 1.385 x 1.385 units; ratio 0.5 gives 1.85 x 0.925. At 0.75 the width is
    // about 1.847 units.
    if (ratio >= 0.75) {
        s.heightUnits = kBoxHeight;
        s.widthUnits = static_cast<float>(static_cast<double>(kBoxHeight) / ratio);
    } else {
        s.widthUnits = kBoxWidth;
        s.heightUnits = static_cast<float>(static_cast<double>(kBoxWidth) * ratio);
    }
    s.widthTw = s.widthUnits * kMainUnitX;
    s.heightTw = s.heightUnits * kMainUnitY;
    return s;
}

}  // namespace av::list
