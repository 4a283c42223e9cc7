#pragma once
// The kind a caption's text was made from (1 file name ... 5 display number), kept on
// the caption itself: the caption kind of the menu changes later, the caption does not.
#include <QObject>
#include <QVariant>

namespace av::list {

inline void setCaptionKind(QObject* caption, int kind) { caption->setProperty("avCaptionKind", kind); }
// 0 for a caption whose kind was never recorded.
inline int captionKindOf(const QObject* caption) { return caption->property("avCaptionKind").toInt(); }

}  // namespace av::list
