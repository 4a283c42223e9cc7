#pragma once
// An editable list box whose text is whatever the user types or picks: typing never
// completes the text from the items and Enter never adds the text to the items.
class QComboBox;
class QString;

namespace av {

void makeFreeText(QComboBox* box);

// Sets the box's text; when an item has that text it also becomes the current item, so
// that the opened list shows it highlighted.
void setBoxText(QComboBox* box, const QString& text);

}  // namespace av
