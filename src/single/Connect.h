#pragma once
// Each handler file of the single-image view connects its own controls and menus.
#include <QAction>
#include <QVector>

namespace av {
class Program;
}

namespace av::single {
void connectEnlarge(Program& p);
void connectSizeModeMenu(Program& p);
void connectRemarkMenu(Program& p);
void connectFrameMenu(Program& p);
void connectImageMouse(Program& p);
void connectForm3Keys(Program& p);

// A menu array shares one handler that receives the item's index.
template <class Handler>
void connectMenuArray(Program& p, const QVector<QAction*>& items, Handler handler) {
    for (int i = 0; i < items.size(); ++i)
        QObject::connect(items[i], &QAction::triggered, items[i], [&p, i, handler] { handler(p, i); });
}
}  // namespace av::single
