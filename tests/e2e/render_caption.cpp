// Draws one text the way the program's labels draw it (the same label control, colours
// and font handling) and saves the pixels as PNG. The end-to-end tests look for these
// drawings in screenshots, to tell real Japanese text from empty boxes or from a
// fallback font, and to read a message on the screen.
//
//   e2e_render_caption OUT.png FAMILY POINTS LEFT TOP WIDTH HEIGHT TEXT
//
// FAMILY "-" keeps the application's default font (that of message boxes), POINTS 0
// keeps its size; WIDTH 0 sizes the label to its text. Places and sizes are in twips.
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
    const double width = a[6].toDouble();
    QWidget window;
    auto* label = new av::AutoLabel(&window, width <= 0);
    label->setOpaque(false);
    QFont f = QApplication::font();
    if (a[2] != QLatin1String("-")) f = QFont(a[2]);
    if (a[3].toDouble() > 0) f.setPointSizeF(a[3].toDouble());
    label->setGeometryTw(a[4].toDouble(), a[5].toDouble(), width, a[7].toDouble());
    label->setLabelFont(f);
    label->setCaption(a[8]);
    return label->grab().save(a[1]) ? 0 : 1;
}
