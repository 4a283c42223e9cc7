// Draws one caption of the main window the way the program draws it (the same label
// control, size and colours) with a font family named on the command line, and saves
// the pixels as PNG. The end-to-end tests compare these with screenshots to tell real
// Japanese text from empty boxes or from a fallback font.
//
//   e2e_render_caption OUT.png FAMILY POINTS LEFT TOP WIDTH HEIGHT TEXT
#include <QApplication>
#include <QWidget>

#include "common/AutoLabel.h"
#include "common/Twips.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 9) {
        qWarning("usage: %s OUT.png FAMILY POINTS LEFT TOP WIDTH HEIGHT TEXT", argv[0]);
        return 2;
    }
    const QStringList a = app.arguments();
    av::twips::setPerPixel(15.0);
    QWidget window;
    window.resize(av::twips::toPx(a[4].toDouble() + a[6].toDouble()) + 10,
                  av::twips::toPx(a[5].toDouble() + a[7].toDouble()) + 10);
    auto* label = new av::AutoLabel(&window, false);
    label->setOpaque(false);
    label->setGeometryTw(a[4].toDouble(), a[5].toDouble(), a[6].toDouble(), a[7].toDouble());
    label->setCaption(a[8]);
    QFont f(a[2]);
    f.setPointSizeF(a[3].toDouble());
    label->setLabelFont(f);
    return label->grab().save(a[1]) ? 0 : 1;
}
