/*
 * Holds each picture's small decode either as pixels or as compact encoded bytes, all under one
 * mutex. keep stores exact pixels and puts the owner at the front of recent_. Whenever held pixel
 * bytes exceed the budget, evictToFit walks recent_ from the back, encodes exact images to compact
 * bytes first, and drops their pixels. exact and forScreen move an entry back to the front,
 * decoding its compact bytes into held pixels when needed, which can in turn evict others.
 */
#include "common/picture/ThumbnailStore.h"

#include <QBuffer>

namespace av::picture {

namespace {

// Quality of the compact form the screen draws from: at thumbnail size it cannot be
// told from the exact pixels, at about a tenth of their bytes.
constexpr int kCompactQuality = 90;

// Sets *exact to whether the bytes decode back to the same pixels; an empty result means encoding
// failed.
QByteArray encodeCompact(const QImage& image, bool* exact) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency: such pictures are kept lossless.
    *exact = image.hasAlphaChannel();
    if (!image.save(&buffer, *exact ? "PNG" : "JPEG", *exact ? -1 : kCompactQuality)) return {};
    return bytes;
}

}  // namespace

ThumbnailStore& ThumbnailStore::instance() {
    static ThumbnailStore store;
    return store;
}

void ThumbnailStore::setBudget(qint64 bytes) {
    std::lock_guard lock(mutex_);
    // A negative budget becomes 0, and lowering the budget evicts at once.
    budget_ = qMax<qint64>(0, bytes);
    evictToFit();
}

qint64 ThumbnailStore::budget() const {
    std::lock_guard lock(mutex_);
    return budget_;
}

qint64 ThumbnailStore::heldBytes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

qint64 ThumbnailStore::compactBytes() const {
    std::lock_guard lock(mutex_);
    return compact_;
}

// Releasing an entry with no image does nothing, so its iterator, valid only while an image is
// held, is never touched.
void ThumbnailStore::release(Entry& e) {
    if (e.image.isNull()) return;
    held_ -= e.image.sizeInBytes();
    recent_.erase(e.recent);
    e.image = QImage();
    e.exact = false;
}

// Any image already held for the entry is released first, so recent_ never lists an owner twice.
void ThumbnailStore::hold(quint64 owner, Entry& e, const QImage& image, bool exact) {
    release(e);
    e.image = image;
    e.exact = exact;
    recent_.push_front(owner);
    e.recent = recent_.begin();
    held_ += image.sizeInBytes();
    evictToFit();
}

void ThumbnailStore::evictToFit() {
    // From the least recent on; the newest image stays even when it alone is over the
    // budget: it is being drawn.
    auto it = recent_.end();
    while (held_ > budget_ && it != recent_.begin()) {
        --it;
        if (it == recent_.begin()) break;
        Entry& e = entries_.at(*it);
        // An image that is not exact was decoded from compact bytes, which are still kept. An
        // exact one is encoded once, and its bytes stay for later.
        if (e.exact && e.compact.isEmpty()) {
            e.compact = encodeCompact(e.image, &e.compactIsExact);
            compact_ += e.compact.size();
        }
        if (e.compact.isEmpty()) continue;  // cannot be made compact: keeps its pixels
        // release erases this element from recent_, so the next one is saved first; the following
        // --it then reaches the element before the erased one.
        const auto after = std::next(it);
        release(e);
        it = after;
    }
}

void ThumbnailStore::keep(quint64 owner, const QImage& exact) {
    if (exact.isNull()) return;
    std::lock_guard lock(mutex_);
    Entry& e = entries_[owner];
    // New exact pixels make any old compact bytes stale.
    compact_ -= e.compact.size();
    e.compact.clear();
    hold(owner, e, exact, true);
}

QImage ThumbnailStore::exact(quint64 owner) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(owner);
    if (it == entries_.end()) return {};
    Entry& e = it->second;
    if (e.exact) {
        recent_.splice(recent_.begin(), recent_, e.recent);
        return e.image;
    }
    // PNG bytes decode to the exact pixels, so they are held again as exact; JPEG bytes never
    // serve exact().
    if (e.compactIsExact && !e.compact.isEmpty()) {
        const QImage image = QImage::fromData(e.compact);
        if (!image.isNull()) hold(owner, e, image, true);
        return image;
    }
    return {};
}

QImage ThumbnailStore::forScreen(quint64 owner) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(owner);
    if (it == entries_.end()) return {};
    Entry& e = it->second;
    if (!e.image.isNull()) {
        recent_.splice(recent_.begin(), recent_, e.recent);
        return e.image;
    }
    const QImage image = QImage::fromData(e.compact);
    // The image is held with the exactness of its bytes, so a PNG-decoded image later serves
    // exact() directly. Empty compact bytes decode to null, and nothing is held.
    if (!image.isNull()) hold(owner, e, image, e.compactIsExact);
    return image;
}

void ThumbnailStore::remove(quint64 owner) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(owner);
    if (it == entries_.end()) return;
    release(it->second);
    compact_ -= it->second.compact.size();
    entries_.erase(it);
}

void ThumbnailStore::clear() {
    std::lock_guard lock(mutex_);
    // Everything is dropped at once, so the counters are reset directly instead of through
    // release.
    entries_.clear();
    recent_.clear();
    held_ = 0;
    compact_ = 0;
}

}  // namespace av::picture
