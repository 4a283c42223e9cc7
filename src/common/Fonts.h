#pragma once
// The font names the program uses come from another desktop. Each is mapped to an
// installed Japanese family so that captions render as text, not as empty boxes.
#include <QFont>
#include <QString>
#include <QStringList>

namespace av::fonts {

// Installs the substitutions (call once after the application object exists).
void installSubstitutions();

// Text is hinted alike on every screen. Qt drops hinting altogether once a screen is scaled
// (150 %, 200 %), also when drawing into an image: the album drawn on such a screen would
// then differ from one drawn on a 100 % screen. Light (vertical) hinting is what the
// system's font configuration gives at 100 %.
void hintTextAlikeOnEveryScreen();
// The names the table maps.
QStringList mappedNames();
// A font name counts as available when it is installed or mapped by the table.
bool isAvailable(const QString& family);
// A font of that name and size (points), bold or not.
QFont font(const QString& family, double pointSize, bool bold = false);

}  // namespace av::fonts
