/*
 * Sets up combo boxes for free text and sets their text.
 */
#include "common/EditableList.h"

#include <QComboBox>

namespace av {

void makeFreeText(QComboBox* box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
}

void setBoxText(QComboBox* box, const QString& text) {
    const int item = box->findText(text);
    if (item >= 0) box->setCurrentIndex(item);
    // Comes after setCurrentIndex, which replaces the edit text with the item's.
    box->setEditText(text);
}

}  // namespace av
