#pragma once
// Connects every item of a menu array to one handler that receives the item's index.
#include <QAction>
#include <QVector>

#include "app/Program.h"

namespace av {

template <class F>
void connectMenuArray(Program& p, const QVector<QAction*>& group, F handler) {
    for (int i = 0; i < group.size(); ++i)
        QObject::connect(group[i], &QAction::triggered, &p, [&p, i, handler] { handler(p, i); });
}

}  // namespace av
