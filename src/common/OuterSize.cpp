#include "common/OuterSize.h"

#include <QWidget>
#include <algorithm>

#include "common/Twips.h"

namespace av {

void setOuterSizeTw(QWidget* window, double width, double height) {
    const QRect frame = window->frameGeometry(), client = window->geometry();
    const int extraW = frame.width() - client.width(), extraH = frame.height() - client.height();
    window->resize(std::max(1, twips::toPx(width) - extraW), std::max(1, twips::toPx(height) - extraH));
}

}  // namespace av
