#pragma once
// Where the sheet's bitmaps keep their small decodes. A sheet of ten thousand photos
// would hold 750 MB of thumbnail pixels, so only the most recently drawn ones are kept
// whole, up to a budget of pixel bytes; the others are kept compact (JPEG bytes, or PNG
// bytes for pictures with transparency, which then stay exact). The screen draws from
// the compact form; whoever needs the exact pixels (the album, printing) decodes the
// file again when they are not held. Thread-safe: pictures are loaded on worker threads.
#include <QByteArray>
#include <QImage>

#include <list>
#include <map>
#include <mutex>

namespace av::picture {

class ThumbnailStore {
public:
    // About 1,300 thumbnails of 160 x 120 kept whole.
    static constexpr qint64 kDefaultBudget = 96LL * 1024 * 1024;

    static ThumbnailStore& instance();

    void setBudget(qint64 bytes);
    qint64 budget() const;
    // Pixel bytes held right now (whole and shown-from-compact images), never above the budget.
    qint64 heldBytes() const;
    // Bytes of the compact forms.
    qint64 compactBytes() const;

    // Keeps the exact small decode of picture `owner` as the most recent one.
    void keep(quint64 owner, const QImage& exact);
    // The exact pixels when they are held (they become the most recent), else null.
    QImage exact(quint64 owner);
    // What the screen shows: the exact pixels when held, else the compact form decoded
    // (held for the next paint); null when nothing is kept for `owner`.
    QImage forScreen(quint64 owner);
    // Forgets picture `owner` (called when the picture goes away).
    void remove(quint64 owner);
    void clear();

private:
    ThumbnailStore() = default;
    struct Entry {
        QImage image;        // null while only the compact form is kept
        bool exact = false;  // `image` holds the exact pixels
        bool compactIsExact = false;
        QByteArray compact;
        std::list<quint64>::iterator recent;  // valid while `image` is held
    };
    // With mutex_ held:
    void hold(quint64 owner, Entry& e, const QImage& image, bool exact);
    void release(Entry& e);
    void evictToFit();

    mutable std::mutex mutex_;
    std::map<quint64, Entry> entries_;
    std::list<quint64> recent_;  // owners holding an image, front = most recent
    qint64 budget_ = kDefaultBudget;
    qint64 held_ = 0;
    qint64 compact_ = 0;
};

}  // namespace av::picture
