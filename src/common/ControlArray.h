#pragma once
// A control array: element 0 is the template; loading element n creates a copy of the
// template's settings as they are at that moment (hidden until shown); unloaded numbers
// leave gaps.
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace av {

template <class T>
class ControlArray {
public:
    // A new element is made with the template's parent; the array copies the template's
    // settings into it, wires it through `setOnCreate` and then hands it to each function
    // of `addOnCreate`, in the order added.
    explicit ControlArray(T* templ) : templ_(templ) { templ_->setIndex(0); }

    // The window's own wiring of a new element; a later call replaces it.
    void setOnCreate(std::function<void(T*)> f) { onCreate_ = std::move(f); }
    // Others that watch new elements too (what a screen reader is told of them).
    void addOnCreate(std::function<void(T*)> f) { watchers_.push_back(std::move(f)); }

    T* templ() const { return templ_; }
    bool exists(int n) const { return n == 0 || items_.count(n) > 0; }
    T* at(int n) const {
        if (n == 0) return templ_;
        auto it = items_.find(n);
        return it == items_.end() ? nullptr : it->second;
    }
    // Creates element n (n > 0) from the template; returns the existing one if loaded.
    T* load(int n) {
        if (n <= 0) return nullptr;
        if (auto* e = at(n)) return e;
        T* e = new T(templ_->parentWidget());
        e->setIndex(n);
        e->copySettingsFrom(*templ_);
        e->hide();
        items_[n] = e;
        if (onCreate_) onCreate_(e);
        for (const auto& f : watchers_) f(e);
        return e;
    }
    // Destroys element n (never the template); false when it does not exist.
    bool unload(int n) {
        auto it = items_.find(n);
        if (n <= 0 || it == items_.end()) return false;
        delete it->second;
        items_.erase(it);
        return true;
    }
    // Takes element n out of the array without destroying it (a history that can put it
    // back keeps it); null when it does not exist.
    T* take(int n) {
        auto it = items_.find(n);
        if (n <= 0 || it == items_.end()) return nullptr;
        T* e = it->second;
        items_.erase(it);
        return e;
    }
    // Puts an element taken out back as number n (free), with all its settings.
    void putBack(int n, T* e) {
        e->setIndex(n);
        items_[n] = e;
    }
    // Gives every loaded element the number `newNumber(old)` (distinct, above 0): the
    // elements themselves, with all their settings, stay.
    void renumber(const std::function<int(int)>& newNumber) {
        std::map<int, T*> renumbered;
        for (auto& [n, e] : items_) {
            const int m = newNumber(n);
            e->setIndex(m);
            renumbered[m] = e;
        }
        items_.swap(renumbered);
    }
    void unloadAll() {
        for (auto& [n, e] : items_) delete e;
        items_.clear();
    }
    // Loaded elements 1..n in ascending order.
    const std::map<int, T*>& elements() const { return items_; }
    std::size_t count() const { return items_.size(); }

private:
    T* templ_;
    std::map<int, T*> items_;
    std::function<void(T*)> onCreate_;
    std::vector<std::function<void(T*)>> watchers_;
};

}  // namespace av
