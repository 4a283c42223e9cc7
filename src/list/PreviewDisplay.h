#pragma once
// Shows a picture in the main window's preview, sized to its proportions.
#include "common/Picture.h"

namespace av {
class Form1;
namespace list {

// Sizes the preview by the preview fit (its left and top stay) and gives it the picture
// itself, shared, not loaded again. A picture without a usable size keeps the preview's
// size and is shown all the same.
void showInPreview(Form1* f1, const PicturePtr& picture);

}  // namespace list
}  // namespace av
