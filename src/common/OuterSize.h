#pragma once
// Sizes a top-level window by its outer size in twips, the window manager's frame
// included, as window sizes are designed. The frame is known only once the window is on
// the screen; before that the frame counts as nothing.
#include <QSize>

class QWidget;

namespace av {

void setOuterSizeTw(QWidget* window, double width, double height);

// The inside of a window whose outer size is `outer` in a frame that adds `frame` (both
// in pixels). Where the frame would cut off a control that the design places wholly
// inside the window, the inside grows just enough to show it; a control that already
// reaches past the designed size does not make the window any larger.
QSize insideForOuter(const QWidget* window, QSize outer, QSize frame);

// Keeps a fixed-size window at this outer size: sized at once as though it had no frame,
// and again whenever the window manager's frame becomes known or changes.
void keepFixedOuterSizeTw(QWidget* window, double width, double height);

}  // namespace av
