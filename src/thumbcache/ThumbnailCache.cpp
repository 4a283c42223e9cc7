#include "thumbcache/ThumbnailCache.h"

#include <QFileInfo>
#include <QThread>
#include <tuple>

#include "common/picture/PreviewStandIns.h"

namespace av::thumbcache {

namespace {

bool covers(QSize have, QSize want) { return have.width() >= want.width() && have.height() >= want.height(); }

QImage scaledTo(const QImage& image, QSize size) {
    return image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

ThumbnailCache::ThumbnailCache(QString root) : root_(std::move(root)) {
    // One writer: the disk is the bottleneck, and the decoding threads keep the cores.
    writer_.setMaxThreadCount(1);
    writer_.setThreadPriority(QThread::LowPriority);
}

ThumbnailCache::~ThumbnailCache() { writer_.waitForDone(); }

void ThumbnailCache::waitForWrites() { writer_.waitForDone(); }

picture::RasterProbe ThumbnailCache::probe(const QString& path, QSize box, QSize alsoBox) {
    const FileStamp stamp = stampOf(path);
    if (stamp.valid()) {
        const QString failed = readFailure(failPath(root_, stamp.uri), stamp);
        if (!failed.isEmpty()) {
            picture::RasterProbe refused;
            refused.error = failed;
            return refused;
        }
    }
    picture::RasterProbe probe = picture::probeRaster(
        path, box, alsoBox, [this, &stamp](const picture::RasterSource& src, QSize small, bool* standIn) {
            return smallPicture(stamp, src, small, standIn);
        });
    // A file that could be opened but is not a picture this program reads. Files that could
    // not be opened are not recorded: their rights may change without a new modification time.
    if (!probe.ok && stamp.valid() && probe.error != picture::cannotOpenText() && QFileInfo(path).isReadable()) {
        const QString reason = probe.error, entry = failPath(root_, stamp.uri);
        writeLater(path, stamp, 0, [entry, stamp, reason] { return writeFailure(entry, stamp, reason); });
    }
    return probe;
}

QImage ThumbnailCache::smallPicture(const FileStamp& stamp, const picture::RasterSource& src, QSize small,
                                    bool* standIn) {
    const QSize natural = src.naturalSize;
    // A picture that needs no reduction is its own thumbnail.
    if (!stamp.valid() || covers(small, natural)) return picture::decodeRaster(src, small);

    // The smallest size kept that is at least as large as the sheet's picture.
    const ThumbSize* keep = nullptr;
    for (const ThumbSize& size : kThumbSizes) {
        const int side = static_cast<int>(size);
        if (!covers(picture::fitWithin(natural, QSize(side, side)), small)) continue;
        if (!keep) keep = &size;
        const QImage cached = readThumbnail(entryPath(root_, size, stamp.uri), stamp, natural);
        if (!cached.isNull() && covers(cached.size(), small)) {
            ++hits_;
            *standIn = true;
            return scaledTo(cached, small);
        }
    }
    // A preview the file carries stands in as an entry would. No entry is made from it: entries
    // hold decodes of the picture itself.
    const QImage preview = picture::previewStandIn(src, small);
    if (!preview.isNull()) {
        *standIn = true;
        return preview;
    }
    if (!keep) return picture::decodeRaster(src, small);  // larger than any size kept

    // The entry and the sheet's picture both decoded (a JPEG whose scaled decode serves both
    // sizes is read once): the sheet's picture is the exact one, no stand-in.
    const int side = static_cast<int>(*keep);
    const QSize entrySize = picture::fitWithin(natural, QSize(side, side));
    QImage decoded, exact;
    if (entrySize == small)
        exact = decoded = picture::decodeRaster(src, small);
    else
        std::tie(decoded, exact) = picture::decodeRasterTwice(src, entrySize, small);
    if (decoded.isNull() || exact.isNull()) return {};
    const QString entry = entryPath(root_, *keep, stamp.uri);
    writeLater(src.path, stamp, decoded.sizeInBytes(),
               [entry, decoded, stamp, natural] { return writeThumbnail(entry, decoded, stamp, natural); });
    return exact;
}

void ThumbnailCache::writeLater(const QString& source, const FileStamp& stamp, qint64 bytes,
                                std::function<bool()> write) {
    if (waitingBytes_.fetch_add(bytes) >= kMostWaitingBytes) {
        waitingBytes_ -= bytes;
        return;
    }
    writer_.start([this, source, stamp, bytes, write = std::move(write)] {
        // A file changed while it was decoded would get a thumbnail of its new pixels under its
        // old time, or the reverse: such a thumbnail is not written.
        if (stampOf(source) == stamp && write()) ++written_;
        waitingBytes_ -= bytes;
    });
}

}  // namespace av::thumbcache
