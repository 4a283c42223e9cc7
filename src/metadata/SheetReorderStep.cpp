#include "metadata/SheetReorderStep.h"

#include <algorithm>

#include "app/Program.h"
#include "list/Form2.h"

namespace av::metadata {

namespace {

history::Place placeOf(const TwipGeometry& g) { return {g.Left(), g.Top(), g.Width(), g.Height()}; }

void setPlace(TwipGeometry& g, const history::Place& r) {
    if (placeOf(g) != r) g.setGeometryTw(r.left, r.top, r.width, r.height);
}

}  // namespace

SheetReorderStep::SheetReorderStep(Program& p, const QString& text) : QUndoCommand(text), p_(p), before_(capture()) {}

SheetReorderStep::Side SheetReorderStep::capture() const {
    Form2* f2 = p_.form2();
    Side s;
    s.settings = history::captureSettings(p_);
    for (int n : history::numbersInUse(p_)) {
        Item item;
        item.number = n;
        if (const ImageControl* t = f2->Imagex.at(n)) item.thumbnail = placeOf(*t);
        if (const AutoLabel* c = f2->Labelx.at(n)) {
            item.caption = placeOf(*c);
            item.text = c->caption();
        }
        s.items.push_back(std::move(item));
    }
    s.order = history::captureStackingOrder(p_);
    return s;
}

bool SheetReorderStep::finish(const std::map<int, int>& renumbered) {
    after_ = capture();
    for (const auto& [from, to] : renumbered) {
        if (from == to) continue;
        forward_.emplace(from, to);
        backward_.emplace(to, from);
    }
    return !forward_.empty() || after_.settings != before_.settings || after_.items != before_.items ||
           after_.order != before_.order;
}

const SheetReorderStep::Item* SheetReorderStep::Side::item(int n) const {
    const auto it =
        std::lower_bound(items.begin(), items.end(), n, [](const Item& i, int number) { return i.number < number; });
    return it != items.end() && it->number == n ? &*it : nullptr;
}

void SheetReorderStep::apply(const std::map<int, int>& to, const std::map<int, int>& back, const Side& side) {
    Form2* f2 = p_.form2();
    // The controls that count, in their stacking order, each kind apart.
    std::vector<ImageControl*> thumbnails;
    std::vector<AutoLabel*> captions;
    std::vector<history::WholeSheet::Entry::Kind> kinds;
    for (QObject* child : f2->Picture1->children()) {
        if (!child->isWidgetType() || history::isKeptOff(child)) continue;
        auto* t = qobject_cast<ImageControl*>(child);
        auto* c = qobject_cast<AutoLabel*>(child);
        if (t && t->index() > 0) {
            thumbnails.push_back(t);
            kinds.push_back(history::WholeSheet::Entry::Kind::Thumbnail);
        } else if (c && c->index() > 0 && c != f2->Label1) {
            captions.push_back(c);
            kinds.push_back(history::WholeSheet::Entry::Kind::Caption);
        } else {
            kinds.push_back(history::WholeSheet::Entry::Kind::Other);
        }
    }
    std::vector<int> thumbnailNumbers, captionNumbers;  // what the side has there, in that order
    bool sameKinds = kinds.size() == side.order.size();
    for (std::size_t i = 0; i < side.order.size(); ++i) {
        const history::WholeSheet::Entry& e = side.order[i];
        if (e.kind == history::WholeSheet::Entry::Kind::Thumbnail) thumbnailNumbers.push_back(e.number);
        if (e.kind == history::WholeSheet::Entry::Kind::Caption) captionNumbers.push_back(e.number);
        sameKinds = sameKinds && kinds[i] == e.kind;
    }
    if (thumbnailNumbers.size() != thumbnails.size() || captionNumbers.size() != captions.size()) {
        moveControls(to, side);
        return;
    }
    // Each control stays where it lies in the stacking order and takes what its place there
    // holds on that side: moving ten thousand controls in the order costs a pass over every
    // child for each, handing over their contents does not. The number now holding what
    // number n is to hold:
    const auto holder = [&back](int n) {
        const auto it = back.find(n);
        return it == back.end() ? n : it->second;
    };
    // Where each control's contents go (the control in slot from[i] now holds what slot i is
    // to hold), worked out before anything changes.
    int top = 0;
    for (const ImageControl* t : thumbnails) top = std::max(top, t->index());
    for (const AutoLabel* c : captions) top = std::max(top, c->index());
    const auto sources = [&holder, top](const auto& controls, const std::vector<int>& numbers) {
        std::vector<int> slotOf(static_cast<std::size_t>(top) + 1, -1);
        for (std::size_t i = 0; i < controls.size(); ++i)
            slotOf[static_cast<std::size_t>(controls[i]->index())] = int(i);
        std::vector<int> from(numbers.size(), -1);
        std::vector<char> taken(numbers.size(), 0);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int h = holder(numbers[i]);
            const int slot = h > 0 && h <= top ? slotOf[static_cast<std::size_t>(h)] : -1;
            if (slot < 0 || taken[static_cast<std::size_t>(slot)]) return std::vector<int>();
            taken[static_cast<std::size_t>(slot)] = 1;
            from[i] = slot;
        }
        return from;
    };
    const std::vector<int> thumbnailFrom = sources(thumbnails, thumbnailNumbers);
    const std::vector<int> captionFrom = sources(captions, captionNumbers);
    if (thumbnailFrom.size() != thumbnails.size() || captionFrom.size() != captions.size()) {
        moveControls(to, side);
        return;
    }
    std::vector<history::ThumbnailState> thumbnailHeld;
    std::vector<history::LabelState> captionHeld;
    thumbnailHeld.reserve(thumbnails.size());
    captionHeld.reserve(captions.size());
    for (const ImageControl* t : thumbnails) thumbnailHeld.push_back(history::thumbnailOf(*t));
    for (const AutoLabel* c : captions) captionHeld.push_back(history::labelOf(*c));
    // Each slot's number: the numbers change hands among the controls of one kind.
    std::vector<int> newNumber(static_cast<std::size_t>(top) + 1, 0);
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
        newNumber[static_cast<std::size_t>(thumbnails[i]->index())] = thumbnailNumbers[i];
    f2->Imagex.renumber([&newNumber](int n) { return newNumber[static_cast<std::size_t>(n)]; });
    for (std::size_t i = 0; i < captions.size(); ++i)
        newNumber[static_cast<std::size_t>(captions[i]->index())] = captionNumbers[i];
    f2->Labelx.renumber([&newNumber](int n) { return newNumber[static_cast<std::size_t>(n)]; });
    // Each held content goes to one slot only: moved, not copied.
    for (std::size_t i = 0; i < thumbnails.size(); ++i) {
        history::ThumbnailState state = std::move(thumbnailHeld[static_cast<std::size_t>(thumbnailFrom[i])]);
        if (const Item* item = side.item(thumbnailNumbers[i]); item && item->thumbnail) state.place = *item->thumbnail;
        history::setThumbnail(*thumbnails[i], state);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        history::LabelState state = std::move(captionHeld[static_cast<std::size_t>(captionFrom[i])]);
        if (const Item* item = side.item(captionNumbers[i]); item && item->caption) {
            state.place = *item->caption;
            state.text = item->text;
        }
        history::setLabel(*captions[i], state);
    }
    // Thumbnails and captions that lie in another interleaving, or other children (the
    // title, the edit boxes) raised since, are moved.
    if (!sameKinds) history::applyStackingOrder(p_, side.order);
    history::applySettings(p_, side.settings);
}

void SheetReorderStep::moveControls(const std::map<int, int>& to, const Side& side) {
    Form2* f2 = p_.form2();
    if (!to.empty()) {
        const auto renumber = [&to](int n) {
            const auto it = to.find(n);
            return it == to.end() ? n : it->second;
        };
        f2->Imagex.renumber(renumber);
        f2->Labelx.renumber(renumber);
    }
    for (const Item& item : side.items) {
        if (item.thumbnail)
            if (ImageControl* t = f2->Imagex.at(item.number)) setPlace(*t, *item.thumbnail);
        if (item.caption)
            if (AutoLabel* c = f2->Labelx.at(item.number)) {
                // The text first: a label sized by its text is then set to the size it had.
                if (c->caption() != item.text) c->setCaption(item.text);
                setPlace(*c, *item.caption);
            }
    }
    history::applyStackingOrder(p_, side.order);
    history::applySettings(p_, side.settings);
}

void SheetReorderStep::undo() { apply(backward_, forward_, before_); }

void SheetReorderStep::redo() { apply(forward_, backward_, after_); }

}  // namespace av::metadata
