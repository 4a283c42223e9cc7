#pragma once
// The process-wide cache of decoded pictures: full decodes of bitmaps and renderings of
// metafiles at the sizes asked for. It holds at most its budget of pixel bytes, dropping
// the least recently used entries first; a single image larger than the whole budget is
// handed back but not kept. Thread-safe: decodes run on worker threads while the
// user-interface thread reads. A decode already running for a key is waited for, never
// started twice.
#include <QImage>
#include <QSize>

#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <set>

namespace av::picture {

struct CacheKey {
    quint64 owner = 0;  // the picture's id
    QSize size;         // pixel size of the decode
    bool operator<(const CacheKey& o) const {
        if (owner != o.owner) return owner < o.owner;
        if (size.width() != o.size.width()) return size.width() < o.size.width();
        return size.height() < o.size.height();
    }
    bool operator==(const CacheKey& o) const { return owner == o.owner && size == o.size; }
};

class PictureCache {
public:
    static constexpr qint64 kDefaultBudget = 256LL * 1024 * 1024;

    static PictureCache& instance();

    void setBudget(qint64 bytes);
    qint64 budget() const;
    // Bytes of pixels held right now (never above the budget).
    qint64 usedBytes() const;
    int entryCount() const;

    bool contains(const CacheKey& key) const;
    // The cached image, or a null image; a hit makes the entry the most recent.
    QImage find(const CacheKey& key);
    void insert(const CacheKey& key, const QImage& image);

    // The cached image, else the one a running decode for the same key delivers, else
    // the result of `decode` run on this thread (and kept when it is not null).
    QImage obtain(const CacheKey& key, const std::function<QImage()>& decode);
    // Runs obtain() on a worker thread unless the key is cached or being decoded.
    // Returns whether a decode was started.
    bool prefetch(const CacheKey& key, std::function<QImage()> decode);
    bool isDecoding(const CacheKey& key) const;

    // Drops every entry of a picture (called when the picture goes away).
    void removeOwner(quint64 owner);
    void clear();
    // Waits until no prefetch started here is running (tests, shutdown).
    void waitForPrefetches();

    static qint64 bytesOf(const QImage& image) { return image.sizeInBytes(); }

private:
    PictureCache() = default;
    // With mutex_ held:
    void evictToFit(qint64 incoming);
    void insertLocked(const CacheKey& key, const QImage& image);

    struct Entry {
        CacheKey key;
        QImage image;
        qint64 bytes = 0;
    };
    mutable std::mutex mutex_;
    std::condition_variable decoded_;
    std::list<Entry> lru_;  // front = most recent
    std::map<CacheKey, std::list<Entry>::iterator> index_;
    std::set<CacheKey> decoding_;
    std::map<CacheKey, QImage> handOver_;  // results of decodes whose callers are waiting
    std::map<CacheKey, int> waiters_;
    int prefetchesRunning_ = 0;
    std::condition_variable prefetchesDone_;
    qint64 budget_ = kDefaultBudget;
    qint64 used_ = 0;
};

}  // namespace av::picture
