/*
 * Turns a size mode and the screen size into the window state and the image's place and width in
 * twips, and finds the top-left corner that centres an image on the screen.
 */
#include "single/ModeLayout.h"

#include "common/NumberRules.h"

namespace av::single {

ModeLayout modeLayout(int mode, QSizeF screen) {
    ModeLayout l;
    switch (mode) {
        case 0:
            l.maximised = false;
            l.window = QRectF(0, -300, screen.width(), screen.height());
            l.width = screen.width();
            break;
        case 2:
            l.stretch = false;
            l.centred = true;
            break;
        case 3:
            // Middle mode leaves a 1100-twip margin on each side, so a 15360-twip screen gives a
            // 13160-twip-wide image at left 1100.
            l.width = screen.width() - 2200;
            l.left = 1100;
            l.top = 850;
            break;
        case 4:
            l.width = screen.width() - 5000;
            l.left = 2500;
            l.top = 1500;
            break;
        default:  // 1 and 5
            l.width = screen.width();
            break;
    }
    return l;
}

QPointF centreOnScreen(QSizeF screen, QSizeF size) {
    // An image wider than the screen goes negative: a 16000-twip image on 15360 twips gives left
    // -320.
    return {roundHalfEven((screen.width() - size.width()) / 2.0),
            roundHalfEven((screen.height() - size.height()) / 2.0)};
}

}  // namespace av::single
