/*
 * Takes thumbnails and captions out of Form2's two control arrays and later returns the same
 * controls, recording each one's number and whether it was shown. Numbers come from add or addAll
 * first. takeOff and putBack then alternate, and each reports the change in count to the sheet. A
 * number with no thumbnail or caption at takeOff adds nothing.
 */
#include "list/KeptControls.h"

#include "app/Program.h"
#include "history/SheetState.h"
#include "list/Form2.h"

namespace av::list {

KeptControls::KeptControls(Program& p) : p_(p), sheet_(p.form2()->Picture1) {}

KeptControls::~KeptControls() {
    // Only controls still off belong to this object; after putBack the arrays hold them again, so
    // nothing is deleted.
    if (!off_) return;
    // At the end the windows may be gone first, and the controls with them.
    if (sheet_) history::countKeptOff(sheet_, -count());
    // data() is null for a control already deleted with its window, and deleting null does
    // nothing.
    for (const Kept& k : thumbnails_) delete k.control.data();
    for (const Kept& k : captions_) delete k.control.data();
}

void KeptControls::addAll() {
    for (int n : history::numbersInUse(p_)) numbers_.push_back(n);
}

void KeptControls::takeOff() {
    Form2* f2 = p_.form2();
    thumbnails_.clear();
    captions_.clear();
    for (int n : numbers_) {
        if (ImageControl* t = f2->Imagex.take(n)) {
            thumbnails_.push_back({n, t, !t->isHidden()});
            t->hide();
            // A negative index marks the control as off; dropAt in ListWindow accepts only
            // thumbnails with a positive index that the array still holds.
            t->setIndex(-n);
        }
        if (AutoLabel* c = f2->Labelx.take(n)) {
            captions_.push_back({n, c, !c->isHidden()});
            c->hide();
            c->setIndex(-n);
        }
    }
    off_ = true;
    history::countKeptOff(sheet_, count());
}

void KeptControls::putBack() {
    Form2* f2 = p_.form2();
    for (const Kept& k : thumbnails_) {
        auto* t = static_cast<ImageControl*>(k.control.data());
        f2->Imagex.putBack(k.number, t);
        if (k.visible) t->show();
    }
    for (const Kept& k : captions_) {
        auto* c = static_cast<AutoLabel*>(k.control.data());
        f2->Labelx.putBack(k.number, c);
        if (k.visible) c->show();
    }
    off_ = false;
    history::countKeptOff(sheet_, -count());
    thumbnails_.clear();
    captions_.clear();
}

}  // namespace av::list
