/*
 * Keeps decoded pictures in one process-wide cache bounded by a byte budget, evicting the least
 * recently used first. lru_ holds entries newest first; index_ maps each key to its list node, so
 * a hit moves that node to the front without scanning, and used_ sums the entries' bytes. mutex_
 * guards every member. obtain() makes callers asking for the same key share one decode, and
 * prefetch() runs obtain() in the background, counted so that waitForPrefetches() can block until
 * none remain.
 */
#include "common/picture/PictureCache.h"

#include <QtConcurrent/QtConcurrentRun>

namespace av::picture {

PictureCache& PictureCache::instance() {
    static PictureCache cache;
    return cache;
}

void PictureCache::setBudget(qint64 bytes) {
    std::lock_guard lock(mutex_);
    // A negative budget counts as zero, which evicts everything; evictToFit(0) trims the cache to
    // the new budget at once.
    budget_ = qMax<qint64>(0, bytes);
    evictToFit(0);
}

qint64 PictureCache::budget() const {
    std::lock_guard lock(mutex_);
    return budget_;
}

qint64 PictureCache::usedBytes() const {
    std::lock_guard lock(mutex_);
    return used_;
}

int PictureCache::entryCount() const {
    std::lock_guard lock(mutex_);
    return int(lru_.size());
}

bool PictureCache::contains(const CacheKey& key) const {
    std::lock_guard lock(mutex_);
    return index_.count(key) > 0;
}

QImage PictureCache::find(const CacheKey& key) {
    std::lock_guard lock(mutex_);
    const auto it = index_.find(key);
    if (it == index_.end()) return {};
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
}

void PictureCache::evictToFit(qint64 incoming) {
    // Caller holds mutex_. Drops entries from the back until the incoming picture fits: with a
    // budget of 100, 90 used and 30 incoming, it evicts until at most 70 are used.
    while (!lru_.empty() && used_ + incoming > budget_) {
        used_ -= lru_.back().bytes;
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

void PictureCache::insert(const CacheKey& key, const QImage& image) {
    std::lock_guard lock(mutex_);
    insertLocked(key, image);
}

void PictureCache::insertLocked(const CacheKey& key, const QImage& image) {
    if (image.isNull()) return;
    const qint64 bytes = bytesOf(image);
    // Replacing a key first removes its old entry and bytes, so each key is listed once.
    if (const auto it = index_.find(key); it != index_.end()) {
        used_ -= it->second->bytes;
        lru_.erase(it->second);
        index_.erase(it);
    }
    if (bytes > budget_) return;  // would push everything else out and still not fit
    evictToFit(bytes);
    lru_.push_front(Entry{key, image, bytes});
    index_[key] = lru_.begin();
    used_ += bytes;
}

QImage PictureCache::obtain(const CacheKey& key, const std::function<QImage()>& decode) {
    std::unique_lock lock(mutex_);
    if (const auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->image;
    }
    // Another thread is decoding this key, so this one waits instead of decoding it twice;
    // waiters_ counts the threads waiting on it.
    if (decoding_.count(key)) {
        ++waiters_[key];
        decoded_.wait(lock, [&] { return decoding_.count(key) == 0; });
        QImage result;
        // The image comes from handOver_, not the cache, because insertLocked may refuse it or
        // evict it before this thread wakes. The last waiter to leave erases the hand-over copy.
        if (const auto h = handOver_.find(key); h != handOver_.end()) result = h->second;
        if (--waiters_[key] == 0) {
            waiters_.erase(key);
            handOver_.erase(key);
        }
        return result;
    }
    decoding_.insert(key);
    // The decode runs unlocked so other keys are served meanwhile; decoding_ keeps later callers
    // of this key waiting.
    lock.unlock();
    QImage image;
    try {
        image = decode();
    } catch (...) {  // an allocation that failed inside a decoder: treat as no picture
        image = QImage();
    }
    lock.lock();
    decoding_.erase(key);
    // The image is kept for hand-over only when someone waits, even a null one, which the waiters
    // then return.
    if (waiters_.count(key)) handOver_[key] = image;
    insertLocked(key, image);
    lock.unlock();
    // Notified after unlocking so that woken waiters can take mutex_ at once.
    decoded_.notify_all();
    return image;
}

bool PictureCache::isDecoding(const CacheKey& key) const {
    std::lock_guard lock(mutex_);
    return decoding_.count(key) > 0;
}

bool PictureCache::prefetch(const CacheKey& key, std::function<QImage()> decode) {
    {
        std::lock_guard lock(mutex_);
        // Nothing is started for a key that is already cached or being decoded, and the caller
        // gets false.
        if (index_.count(key) || decoding_.count(key)) return false;
        ++prefetchesRunning_;
    }
    (void)QtConcurrent::run([this, key, decode = std::move(decode)]() mutable {
        obtain(key, decode);
        // Let go of what the decode holds (its picture) before saying we are done: a
        // picture dropped meanwhile then takes its decode out of the cache right here.
        decode = nullptr;
        std::lock_guard lock(mutex_);
        --prefetchesRunning_;
        prefetchesDone_.notify_all();
    });
    return true;
}

void PictureCache::waitForPrefetches() {
    std::unique_lock lock(mutex_);
    prefetchesDone_.wait(lock, [&] { return prefetchesRunning_ == 0; });
}

void PictureCache::removeOwner(quint64 owner) {
    std::lock_guard lock(mutex_);
    // Relies on the key order putting all of one owner's keys together, none below this lowest
    // size, so the loop walks that owner's entries and stops at the next owner.
    auto it = index_.lower_bound(CacheKey{owner, QSize(INT_MIN, INT_MIN)});
    while (it != index_.end() && it->first.owner == owner) {
        used_ -= it->second->bytes;
        lru_.erase(it->second);
        it = index_.erase(it);
    }
}

void PictureCache::clear() {
    std::lock_guard lock(mutex_);
    // decoding_, waiters_ and handOver_ are left alone, so decodes still running insert their
    // results when they finish.
    lru_.clear();
    index_.clear();
    used_ = 0;
}

}  // namespace av::picture
