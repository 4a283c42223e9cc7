/*
 * Builds the hidden capture window and its borderless canvas box, and swaps the canvas picture,
 * sizing the box to match it.
 */
#include "output/Form5.h"

#include "common/Fonts.h"
#include "app/Program.h"

namespace av {

Form5::Form5(Program& p) : QWidget(nullptr), program(p) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("一覧画像アルバム化一時画像"));
    resize(twips::toPx(3930), twips::toPx(2355));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBorder(false);
    Picture1->setGeometryTw(240, 240, 2160, 1560);
}

void Form5::setCanvasImage(const QImage& image) {
    Picture1->clearDrawing();
    // Resize takes twips, so the image's pixel size is converted first.
    Picture1->Resize(twips::fromPx(image.width()), twips::fromPx(image.height()));
    Picture1->setDrawing(image);
}

}  // namespace av
