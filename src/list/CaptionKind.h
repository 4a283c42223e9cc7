#pragma once
// The kind a caption's text was made from (1 file name ... 5 display number), kept on
// the caption itself: the caption kind of the menu changes later, the caption does not.
// Kept as the label's tag, which is read without a look-up by name: a restyle or a sort
// and their undo read it for ten thousand captions.
#include "common/AutoLabel.h"

namespace av::list {

inline void setCaptionKind(AutoLabel* caption, int kind) { caption->setTag(kind); }
// 0 for a caption whose kind was never recorded.
inline int captionKindOf(const AutoLabel* caption) { return caption->tag(); }

}  // namespace av::list
