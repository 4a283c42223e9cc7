#pragma once
// The sheet's small pictures taken from, and given to, the desktop's thumbnail cache.
//
// A photo whose thumbnail is in the cache, fresh (same file URI, modification time and
// size) and at least as large as the sheet's box in device pixels, is shown at once: the
// cached picture scaled down to the size the decode would have had stands in (its pixels
// differ slightly from that decode) until ExactThumbnails has decoded the exact one in the
// background. A photo without one is decoded once, at the cache's size and at the sheet's
// from the same read; the sheet gets the exact picture, and the cache's is written on a
// thread of its own, so neither the user-interface thread nor the decoding threads wait for
// the disk. Pictures that need no reduction, icons and metafiles are read from their files
// as before.
//
// Entries are read only when they are regular files and written only as new files renamed
// over their names (CacheEntryFile): what else is found in the cache is ignored and replaced.
//
// A photo without an entry whose file carries a preview of its own that serves the box (a
// phone's HEIF thumbnail item, PreviewStandIns) shows that preview as the stand-in; no entry is
// made from it.
//
// Files that are not pictures get a fail entry and are not read again while unchanged.
// A cache that cannot be read or written changes nothing the user sees.
#include <QString>
#include <QThreadPool>
#include <atomic>

#include "common/picture/ThumbnailSource.h"
#include "thumbcache/DesktopThumbnails.h"

namespace av::thumbcache {

class ThumbnailCache : public picture::ThumbnailSource {
public:
    // The cache under `root` (the thumbnails folder).
    explicit ThumbnailCache(QString root = defaultCacheRoot());
    // Waits for the writes asked for (never more than kMostWaitingBytes of pictures).
    ~ThumbnailCache() override;

    // Writes asked for while this many bytes of pictures wait are dropped (the next run
    // makes them), so that a folder of thousands of photos opened faster than the disk takes
    // their thumbnails does not hold thousands of pictures in memory.
    static constexpr qint64 kMostWaitingBytes = 32LL * 1024 * 1024;

    picture::RasterProbe probe(const QString& path, QSize box, QSize alsoBox) override;

    // Waits until every write asked for so far has ended.
    void waitForWrites();

    QString root() const { return root_; }
    // Pictures served from the cache, and entries written, since the start.
    int hits() const { return hits_.load(); }
    int written() const { return written_.load(); }

private:
    QImage smallPicture(const FileStamp& stamp, const picture::RasterSource& src, QSize small, bool* standIn);
    // Writes an entry for the picture file `source` on the writer's thread, unless the file
    // has changed since it was stamped.
    void writeLater(const QString& source, const FileStamp& stamp, qint64 bytes, std::function<bool()> write);

    QString root_;
    QThreadPool writer_;
    std::atomic<qint64> waitingBytes_{0};
    std::atomic<int> hits_{0};
    std::atomic<int> written_{0};
};

}  // namespace av::thumbcache
