#pragma once
// The size text takes in a font, remembered. Captions are sized by their text each time
// they are restyled (and again when a restyle is undone or redone); shaping the text is most
// of what restyling ten thousand captions costs, while the same texts come back in the same
// few fonts. Only for the user-interface thread.
#include <QFont>
#include <QSize>
#include <QString>

namespace av {

// Width of the widest line and the height of all lines ("\n" between lines), in pixels.
QSize textSize(const QFont& font, const QString& text);

}  // namespace av
