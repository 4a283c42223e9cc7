#include "common/Picture.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <tuple>

#include "common/DevicePixels.h"
#include "common/FileNames.h"
#include "common/picture/PictureCache.h"
#include "common/picture/RasterDecoder.h"
#include "common/picture/ThumbnailSource.h"
#include "common/picture/ThumbnailStore.h"
#include "common/picture/WmfRecords.h"
#include "common/picture/WmfRenderer.h"

namespace av {

namespace {

using picture::CacheKey;
using picture::PictureCache;

// libjpeg keeps every coefficient of a progressive JPEG while it decodes, even for a
// scaled decode: 4 GB for the 749-megapixel test photo. Capping its working memory makes
// such a file fail at once instead (libjpeg reads the cap when each decoder starts). Set
// before main() runs, while no other thread can read the environment.
const bool kJpegMemoryCapped = [] {
    if (qEnvironmentVariableIsEmpty("JPEGMEM")) qputenv("JPEGMEM", "256M");
    return true;
}();

// Metafiles larger than this are not clip art.
constexpr qint64 kMaxMetafileBytes = 64LL * 1024 * 1024;

std::atomic<quint64> nextPictureId{1};
std::atomic<int> exactScopes{0};

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

}  // namespace

ExactPixels::ExactPixels() { ++exactScopes; }
ExactPixels::~ExactPixels() { --exactScopes; }
bool ExactPixels::active() { return exactScopes.load() > 0; }

Picture::Picture() : id_(nextPictureId.fetch_add(1)) { (void)kJpegMemoryCapped; }

Picture::~Picture() {
    PictureCache::instance().removeOwner(id_);
    if (kind_ == Kind::Bitmap) picture::ThumbnailStore::instance().remove(id_);
}

void Picture::keepSmall(const QImage& image) {
    thumbSize_ = image.size();
    if (kind_ == Kind::Bitmap)
        picture::ThumbnailStore::instance().keep(id_, image);
    else
        thumb_ = image;
}

QImage Picture::smallExact() const {
    if (kind_ != Kind::Bitmap) return thumb_;
    picture::ThumbnailStore& store = picture::ThumbnailStore::instance();
    const QImage held = store.exact(id_);
    if (!held.isNull()) return held;
    // Given up for its compact form: decoded from the file again as it was at load.
    const QImage again =
        PictureCache::instance().obtain(CacheKey{id_, thumbSize_}, [this] { return decodeSmall(thumbSize_); });
    return again.isNull() ? store.forScreen(id_) : again;
}

QImage Picture::small() const {
    if (kind_ != Kind::Bitmap || ExactPixels::active()) return smallExact();
    const QImage shown = picture::ThumbnailStore::instance().forScreen(id_);
    return shown.isNull() ? smallExact() : shown;
}

PicturePtr Picture::load(const QString& path, QString* error) { return load(path, QSize(), error); }

PicturePtr Picture::load(const QString& path, QSize thumbBox, QString* error) {
    return load(path, thumbBox, 1.0, error);
}

PicturePtr Picture::load(const QString& path, QSize thumbBox, double deviceRatio, QString* error) {
    if (!thumbBox.isValid() || thumbBox.isEmpty()) thumbBox = kDefaultThumbBox;
    if (!(deviceRatio > 0) || !std::isfinite(deviceRatio)) deviceRatio = 1.0;
    const QSize logicalBox = thumbBox;
    thumbBox = device::scaledBox(logicalBox, deviceRatio);
    QFile file;
    if (!filenames::openForReading(file, path)) {
        setError(error, picture::cannotOpenText());
        return nullptr;
    }
    const QByteArray head = file.peek(64);

    if (picture::looksLikeWmf(head)) {
        if (file.size() > kMaxMetafileBytes) {
            setError(error, QStringLiteral("WMFファイルが大きすぎます。"));
            return nullptr;
        }
        const QByteArray bytes = file.readAll();
        const picture::WmfInfo info = picture::probeWmf(bytes);
        if (!info.ok) {
            setError(error, info.error);
            return nullptr;
        }
        if (info.naturalSize.isEmpty()) {
            setError(error, picture::zeroSizeText());
            return nullptr;
        }
        auto p = PicturePtr(new Picture());
        p->kind_ = Kind::Metafile;
        p->path_ = path;
        p->metafile_ = bytes;
        p->metadata_.fileModified = QFileInfo(path).lastModified();
        p->pixelSize_ = info.naturalSize;
        p->fullSize_ = picture::capToDecodeLimit(info.naturalSize);
        p->keepSmall(picture::renderWmf(bytes, picture::fitWithin(info.naturalSize, thumbBox)));
        p->thumbBox_ = logicalBox;
        p->thumbRatio_ = deviceRatio;
        if (p->thumb_.isNull()) {
            setError(error, QStringLiteral("WMFを描けません。"));
            return nullptr;
        }
        return p;
    }
    file.close();

    // On a scaled screen the small decode a load at ratio 1 keeps is made as well (see below).
    const bool scaled = !device::sameRatio(deviceRatio, 1.0);
    const picture::RasterProbe probe = picture::probeForBox(path, thumbBox, scaled ? logicalBox : QSize());
    if (!probe.ok) {
        setError(error, QFileInfo(path).suffix().compare(QLatin1String("wmf"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("WMFではありません。")
                            : probe.error);
        return nullptr;
    }
    const picture::RasterSource& src = probe.source;
    if (src.naturalSize.isEmpty() || probe.small.isNull()) {
        setError(error, picture::zeroSizeText());
        return nullptr;
    }
    auto p = PicturePtr(new Picture());
    p->kind_ = (src.format == "ico" || src.format == "cur") ? Kind::Icon : Kind::Bitmap;
    p->path_ = path;
    p->pixelSize_ = src.naturalSize;
    p->thumbStandIn_ = probe.smallIsStandIn;
    p->thumbBox_ = logicalBox;
    p->thumbRatio_ = deviceRatio;
    p->format_ = src.format;
    p->imageIndex_ = src.imageIndex;
    p->orientation_ = src.orientation;
    p->storedSize_ = src.storedSize;
    p->iccProfile_ = src.iccProfile;
    p->cmyk_ = src.cmyk;
    p->invertedCmyk_ = src.invertedCmyk;
    p->colourManaged_ = src.colourManaged;
    p->fullSize_ = picture::fullDecodeSize(src);
    p->keepSmall(probe.small);
    p->metadata_ = picture::readPhotoMetadata(path);
    // Every file made from the sheet (the album) is drawn at one pixel per logical pixel,
    // from the small decode a load at ratio 1 keeps. Made here as well, on the worker
    // thread that loads the picture (for most photos from the same scaled JPEG decode), it
    // spares the album decoding every thumbnail again when it is made. A stand-in from the
    // desktop's thumbnail cache is left to the album, which decodes the file then.
    if (scaled && !probe.smallIsStandIn) {
        const QSize atOne = p->smallSizeAt(1.0);
        if (atOne != p->thumbSize_ && atOne != p->fullSize_)
            p->thumbAtOne_ = probe.alsoSmall.size() == atOne ? probe.alsoSmall : p->decodeSmall(atOne);
    }
    return p;
}

PicturePtr Picture::fromImage(const QImage& image) {
    if (image.isNull() || image.width() == 0 || image.height() == 0) return nullptr;
    auto p = PicturePtr(new Picture());
    p->kind_ = Kind::Memory;
    p->memory_ = image;
    p->pixelSize_ = image.size();
    p->fullSize_ = image.size();
    return p;
}

QSize Picture::himetricSize() const {
    auto hm = [](int px) { return static_cast<int>(std::lround(px * 2540.0 / 96.0)); };
    return QSize(hm(pixelSize_.width()), hm(pixelSize_.height()));
}

double Picture::ratio() const {
    const QSize h = himetricSize();
    if (h.width() == 0) return 0.0;
    return static_cast<double>(h.height()) / static_cast<double>(h.width());
}

QImage Picture::decodeFull() const { return decodeSmall(fullSize_); }

picture::RasterSource Picture::rasterSource() const {
    picture::RasterSource src;
    src.path = path_;
    src.format = format_;
    src.imageIndex = imageIndex_;
    src.orientation = orientation_;
    src.storedSize = storedSize_;
    src.iccProfile = iccProfile_;
    src.cmyk = cmyk_;
    src.invertedCmyk = invertedCmyk_;
    src.colourManaged = colourManaged_;
    src.naturalSize = pixelSize_;
    return src;
}

QImage Picture::decodeSmall(QSize size) const { return picture::decodeRaster(rasterSource(), size); }

QImage Picture::renderAt(QSize size) const {
    if (size == thumbSize_) return thumb_;
    const QImage img = PictureCache::instance().obtain(CacheKey{id_, size},
                                                       [this, size] { return picture::renderWmf(metafile_, size); });
    return img.isNull() ? thumb_ : img;
}

QImage Picture::imageForSize(QSize target) const {
    if (target.isEmpty()) return {};
    switch (kind_) {
        case Kind::Memory:
            return memory_;
        case Kind::Metafile:
            return renderAt(picture::capToDecodeLimit(target));
        case Kind::Bitmap:
        case Kind::Icon:
            // One pixel of slack: a control whose size was rounded from twips may come out a
            // pixel larger than the decode made for it.
            if (!thumbSize_.isEmpty() && thumbSize_.width() + 1 >= target.width() &&
                thumbSize_.height() + 1 >= target.height())
                return small();
            return fullImage();
    }
    return {};
}

QSize Picture::smallSizeAt(double ratio) const {
    return picture::fitWithin(pixelSize_, device::scaledBox(thumbBox_, ratio));
}

QSize Picture::otherRatioSmallSize(QSize target, double ratio) const {
    const bool bitmap = kind_ == Kind::Bitmap || kind_ == Kind::Icon;
    if (!bitmap || thumbSize_.isEmpty() || device::sameRatio(ratio, thumbRatio_) || target.isEmpty()) return {};
    const QSize small = smallSizeAt(ratio);
    const bool serves = small.width() + 1 >= target.width() && small.height() + 1 >= target.height();
    if (!serves || small == thumbSize_ || small == fullSize_) return {};
    return small;
}

QSize Picture::smallDecodeFor(QSize target, double ratio) const {
    const QSize other = otherRatioSmallSize(target, ratio);
    if (!other.isEmpty()) return other;
    // A saved output draws what the file decodes to at the kept picture's size.
    const bool serves =
        !thumbSize_.isEmpty() && thumbSize_.width() + 1 >= target.width() && thumbSize_.height() + 1 >= target.height();
    if (thumbStandIn_ && ExactPixels::active() && serves) return thumbSize_;
    return {};
}

QImage Picture::imageForDevice(QSize target, double ratio) const {
    // Decoded just as a load at this ratio decodes its small picture (libjpeg's scaled
    // decode), not scaled from the one made for the other ratio.
    const QSize small = smallDecodeFor(target, ratio);
    if (small.isEmpty()) return imageForSize(target);
    if (small == thumbAtOne_.size() && device::sameRatio(ratio, 1.0)) return thumbAtOne_;
    const QImage img =
        PictureCache::instance().obtain(CacheKey{id_, small}, [this, small] { return decodeSmall(small); });
    return img.isNull() ? this->small() : img;
}

void Picture::prefetchForDevice(QSize target, double ratio) const {
    QSize small = smallDecodeFor(target, ratio);
    if (!small.isEmpty() && small == thumbAtOne_.size() && device::sameRatio(ratio, 1.0)) return;
    if (small.isEmpty()) {
        // The kept small decode serves: when only its compact form is held, the exact one
        // is decoded from the file again.
        const bool servedBySmall = !thumbSize_.isEmpty() && thumbSize_.width() + 1 >= target.width() &&
                                   thumbSize_.height() + 1 >= target.height();
        if (kind_ != Kind::Bitmap || !servedBySmall || !picture::ThumbnailStore::instance().exact(id_).isNull()) return;
        small = thumbSize_;
    }
    std::shared_ptr<const Picture> self = weak_from_this().lock();
    if (!self) return;
    PictureCache::instance().prefetch(CacheKey{id_, small}, [self, small] { return self->decodeSmall(small); });
}

Picture::ExactSmall Picture::decodeExactSmall() const {
    const picture::RasterSource src = rasterSource();
    ExactSmall exact;
    // The same decodes a load without a stand-in makes (see load()).
    const QSize atOne = smallSizeAt(1.0);
    if (!device::sameRatio(thumbRatio_, 1.0) && atOne != thumbSize_ && atOne != fullSize_)
        std::tie(exact.small, exact.atOne) = picture::decodeRasterTwice(src, thumbSize_, atOne);
    else
        exact.small = picture::decodeRaster(src, thumbSize_);
    return exact;
}

void Picture::takeExactSmall(const ExactSmall& exact) {
    if (!thumbStandIn_.load()) return;
    if (exact.small.size() == thumbSize_ && !exact.small.isNull()) {
        keepSmall(exact.small);
        if (!exact.atOne.isNull()) thumbAtOne_ = exact.atOne;
    }
    thumbStandIn_ = false;
}

QImage Picture::fullImage() const {
    if (kind_ == Kind::Memory) return memory_;
    if (thumbSize_ == fullSize_) return smallExact();  // the small decode is the whole picture
    if (kind_ == Kind::Metafile) return renderAt(fullSize_);
    const QImage img = PictureCache::instance().obtain(CacheKey{id_, fullSize_}, [this] { return decodeFull(); });
    // The file has vanished, or holds another picture now: show what was read at load.
    return img.isNull() ? small() : img;
}

QImage Picture::thumbnail() const { return kind_ == Kind::Memory ? memory_ : smallExact(); }

void Picture::prefetchFull() const {
    if (fullIsReady()) return;
    std::shared_ptr<const Picture> self = weak_from_this().lock();
    if (!self) return;
    // The task holds the picture until it has stored its decode, so that the picture's
    // going away afterwards also takes the decode out of the cache.
    PictureCache::instance().prefetch(CacheKey{id_, fullSize_}, [self] {
        return self->kind_ == Kind::Metafile ? picture::renderWmf(self->metafile_, self->fullSize_)
                                             : self->decodeFull();
    });
}

bool Picture::fullIsReady() const {
    if (kind_ == Kind::Memory || thumbSize_ == fullSize_) return true;
    return PictureCache::instance().contains(CacheKey{id_, fullSize_});
}

}  // namespace av
