#pragma once
// What the sheet tells about one of its thumbnails: its display number, its caption and
// whether it is the one picked (its number stands in the main window's "表示番号" box).
#include <QString>

namespace av {
class AutoLabel;
class Form2;
class ImageControl;
}  // namespace av

namespace av::a11y {

// The sheet a thumbnail stands on, or nullptr for any other image control (the preview,
// the single-image window's picture, the sheet's template).
Form2* sheetOf(const ImageControl* image);
// The caption a user reads for the thumbnail: loaded, shown and not empty; else nullptr.
AutoLabel* shownCaption(const ImageControl* image);
// The display number of the thumbnail picked last, or 0 when none is.
int pickedNumber(const Form2& sheet);
bool isPicked(const ImageControl* image);

// What a reader calls an image control: its caption, else its picture's file name.
QString imageName(const ImageControl* image);
// "表示番号 N" for a thumbnail of the sheet, empty for any other image control.
QString imageDescription(const ImageControl* image);

}  // namespace av::a11y
