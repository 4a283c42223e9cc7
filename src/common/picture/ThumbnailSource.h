#pragma once
// Where a bitmap's small picture for the sheet may come from besides decoding the file: an
// addition (the desktop's thumbnail cache) installs a source here for the program's run.
// Without one, every picture is probed and decoded from its file.
#include <QSize>
#include <QString>
#include <memory>

#include "common/picture/RasterDecoder.h"

namespace av::picture {

class ThumbnailSource {
public:
    virtual ~ThumbnailSource() = default;
    // What probeRaster(path, box, alsoBox) gives, possibly with a stand-in small picture
    // (RasterProbe::smallIsStandIn) or a refusal remembered from an earlier run. Called on
    // worker threads.
    virtual RasterProbe probe(const QString& path, QSize box, QSize alsoBox) = 0;
};

// Installs `source` (nullptr: none) for every load from now on.
void setThumbnailSource(std::shared_ptr<ThumbnailSource> source);
std::shared_ptr<ThumbnailSource> thumbnailSource();

// Probes a bitmap for a box of device pixels through the installed source, if any.
RasterProbe probeForBox(const QString& path, QSize box, QSize alsoBox = QSize());

}  // namespace av::picture
