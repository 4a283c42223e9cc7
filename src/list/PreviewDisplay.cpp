/*
 * Sizes the preview by the preview fit when the picture's ratio allows, then hands the same
 * picture to the preview.
 */
#include "list/PreviewDisplay.h"

#include <cmath>

#include "list/PreviewFit.h"
#include "shell/Form1.h"

namespace av::list {

void showInPreview(Form1* f1, const PicturePtr& picture) {
    if (!picture) return;
    const double r = picture->ratio();
    // A ratio that is not a finite positive number skips the resize.
    if (r > 0 && std::isfinite(r)) {
        const PreviewSize s = previewFit(r);
        f1->Imagex0->Resize(s.widthTw, s.heightTw);
    }
    f1->Imagex0->setPicture(picture);
}

}  // namespace av::list
