#pragma once
// Sizing the main window's preview to a picture's proportions inside its box of
// 1.85 x 1.385 units of the main window's own scale (2664 x 1995 twips).
namespace av::list {

// One unit of the main window's scale in twips, across and down.
inline constexpr double kMainUnitX = 1440.199;
inline constexpr double kMainUnitY = 1439.927;

struct PreviewSize {
    double widthUnits = 0, heightUnits = 0;  // in the main window's scale
    double widthTw = 0, heightTw = 0;        // the same in twips
};

// ratio = picture height / width, > 0. Tall pictures (ratio >= 0.75) fill the height,
// wide ones the width.
PreviewSize previewFit(double ratio);

}  // namespace av::list
