#include "common/picture/ThumbnailSource.h"

#include <QMutex>
#include <QMutexLocker>

namespace av::picture {

namespace {
// Loads run on worker threads while the user may switch the source on or off.
QMutex sourceLock;
std::shared_ptr<ThumbnailSource> installed;
}  // namespace

void setThumbnailSource(std::shared_ptr<ThumbnailSource> source) {
    QMutexLocker lock(&sourceLock);
    installed = std::move(source);
}

std::shared_ptr<ThumbnailSource> thumbnailSource() {
    QMutexLocker lock(&sourceLock);
    return installed;
}

RasterProbe probeForBox(const QString& path, QSize box, QSize alsoBox) {
    if (const auto source = thumbnailSource()) return source->probe(path, box, alsoBox);
    return probeRaster(path, box, alsoBox);
}

}  // namespace av::picture
