/*
 * Sends accessibility events for the sheet's thumbnails: NameChanged when a caption's text changes
 * or the caption is shown or hidden, and state and selection events when the picked number
 * changes. The constructor hooks captions already made and those made later, and remembers the
 * picked number so that pickedChanged can tell the old pick from the new one.
 */
#include "a11y/Announcements.h"

#include <QAccessible>
#include <QEvent>

#include "a11y/SheetThumbnails.h"
#include "app/Program.h"
#include "common/Announce.h"
#include "list/Form2.h"
#include "shell/Form1.h"

namespace av::a11y {

Announcements::Announcements(Form2* sheet) : QObject(sheet), sheet_(sheet) {
    setObjectName(QStringLiteral("Announcements"));
    sheet->Labelx.addOnCreate([this](AutoLabel* c) { watchCaption(c); });
    for (const auto& [n, c] : sheet->Labelx.elements()) watchCaption(c);
    // Set before the connect below, so the first change is compared with the real starting pick.
    picked_ = pickedNumber(*sheet);
    connect(sheet->program.form1()->Label2, &AutoLabel::captionChanged, this, [this] { pickedChanged(); });
}

void Announcements::watchCaption(AutoLabel* caption) {
    connect(caption, &AutoLabel::captionChanged, this, [this, caption] { thumbnailRenamed(caption->index()); });
    // Shown and hidden by the caption commands, whether the sheet is on the screen or not.
    caption->installEventFilter(this);
}

bool Announcements::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
        thumbnailRenamed(static_cast<AutoLabel*>(watched)->index());
    return false;
}

void Announcements::thumbnailRenamed(int number) {
    // Number 0 and numbers with no thumbnail send nothing.
    if (ImageControl* thumbnail = sheet_->Imagex.at(number); thumbnail && number > 0) {
        QAccessibleEvent e(thumbnail, QAccessible::NameChanged);
        announce(e);
    }
}

void Announcements::pickedChanged() {
    const int now = pickedNumber(*sheet_);
    if (now == picked_) return;
    // Both the thumbnail losing the pick and the one gaining it are announced: going from 3 to 7
    // sends events for 3, then for 7.
    for (const int n : {picked_, now}) {
        ImageControl* thumbnail = n > 0 ? sheet_->Imagex.at(n) : nullptr;
        if (!thumbnail) continue;
        QAccessible::State selected;
        selected.selected = true;
        QAccessibleStateChangeEvent changed(thumbnail, selected);
        announce(changed);
        // The AT-SPI bridge passes a change of "selected" on from this event.
        QAccessibleEvent selection(thumbnail, QAccessible::Selection);
        announce(selection);
    }
    // Updated only after the loop, which still needs the old number.
    picked_ = now;
}

}  // namespace av::a11y
