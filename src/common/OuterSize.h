#pragma once
// Sizes a top-level window by its outer size in twips, the window manager's frame
// included, as window sizes are designed. The frame is known only once the window is on
// the screen; before that the frame counts as nothing.
class QWidget;

namespace av {

void setOuterSizeTw(QWidget* window, double width, double height);

}  // namespace av
