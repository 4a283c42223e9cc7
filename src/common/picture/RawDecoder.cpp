/*
 * Reads camera RAW files through libraw. Each OpenedRaw loads the whole file into memory, opens it
 * from that buffer and unpacks the embedded thumbnail, keeping it only when it is a JPEG of an
 * allowed size. readRawHeader reports the preview's size when there is one, else the half-size
 * developed size, together with the orientation taken from libraw's flip. decodeRaw opens the file
 * again and checks that it still gives a picture of the probed size. It then returns either the
 * JPEG preview decoded at the size asked for, or the developed raw data. Neither path turns the
 * picture: the caller applies the orientation.
 */
#include "common/picture/RawDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <libraw/libraw.h>

#include <memory>

#include "common/FileNames.h"
#include "common/picture/RasterDecoder.h"

namespace av::picture {

namespace {

// A camera's RAW file of today is well below this; libraw reads it whole from memory.
constexpr qint64 kLargestFile = 512LL * 1024 * 1024;
// Raw data is developed whole: larger pictures are refused before it is unpacked.
constexpr qint64 kMaxRawPixels = 4 * kMaxDecodePixels;

// Frees the image that libraw_dcraw_make_mem_image returns, so the early returns in developed() do
// not leak it.
struct Processed {
    void operator()(libraw_processed_image_t* p) const { libraw_dcraw_clear_mem(p); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, Processed>;

// libraw's flip: 0 none, 3 half a turn, 5 a quarter turn anticlockwise, 6 clockwise.
int orientationOfFlip(int flip) {
    // Maps libraw's flip to the EXIF value with the same turn: flip 5 becomes EXIF 8, and 0 or any
    // other value becomes 1, upright.
    switch (flip) {
        case 3:
            return 3;
        case 5:
            return 8;
        case 6:
            return 6;
        default:
            return 1;
    }
}

// One RAW file opened by libraw, with its preview unpacked when it has one.
class OpenedRaw {
public:
    explicit OpenedRaw(const QString& path) {
        QFile file;
        // raw_ is null when libraw_init fails. The size cap is checked before anything is read,
        // because the whole file goes into memory.
        if (!raw_ || !filenames::openForReading(file, path) || file.size() > kLargestFile) return;
        const qint64 size = file.size();
        bytes_ = file.readAll();
        // A short read or an empty file leaves the object unopened.
        if (bytes_.size() != size || size == 0) return;
        if (libraw_open_buffer(raw_.get(), bytes_.data(), size_t(size)) != LIBRAW_SUCCESS) return;
        orientation_ = orientationOfFlip(raw_->sizes.flip);
        // opened_ is set before the thumbnail is unpacked, so a file whose preview is missing or
        // unusable still opens and falls back to developing its raw data.
        opened_ = true;
        if (libraw_unpack_thumb(raw_.get()) != LIBRAW_SUCCESS) return;
        const libraw_thumbnail_t& t = raw_->thumbnail;
        // Only JPEG previews are used; a thumbnail in any other format leaves jpeg_ empty.
        if (t.tformat == LIBRAW_THUMBNAIL_JPEG && t.thumb && t.tlength > 0) {
            jpeg_ = QByteArray(t.thumb, qsizetype(t.tlength));
            QBuffer buffer(&jpeg_);
            buffer.open(QIODevice::ReadOnly);
            QImageReader r(&buffer, "jpeg");
            previewSize_ = r.size();
            const qint64 pixels = qint64(previewSize_.width()) * previewSize_.height();
            // Clearing jpeg_ makes hasPreview() false, so an unreadable or oversized preview is
            // treated as no preview at all.
            if (!previewSize_.isValid() || previewSize_.isEmpty() || pixels > kMaxRawPixels) jpeg_.clear();
        }
    }
    bool opened() const { return opened_; }
    int orientation() const { return orientation_; }
    bool hasPreview() const { return !jpeg_.isEmpty(); }
    QSize previewSize() const { return previewSize_; }
    // The raw data's own size once developed at half size (libraw's half_size).
    QSize developedSize() const {
        // Where libraw gives no image width or height, half of the full raw width or height is
        // used instead.
        return QSize(raw_->sizes.iwidth > 0 ? raw_->sizes.iwidth : raw_->sizes.width / 2,
                     raw_->sizes.iheight > 0 ? raw_->sizes.iheight : raw_->sizes.height / 2);
    }

    QImage preview(QSize size) {
        QBuffer buffer(&jpeg_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader r(&buffer, "jpeg");
        // The preview stays as stored; the caller turns it by orientation().
        r.setAutoTransform(false);
        if (size != previewSize_) r.setScaledSize(size);
        return r.read();
    }

    QImage developed() {
        const qint64 pixels = qint64(raw_->sizes.width) * raw_->sizes.height;
        // The cap applies to the full raw size and is checked before the costly unpack and
        // processing.
        if (pixels <= 0 || pixels > kMaxRawPixels) return {};
        raw_->params.half_size = 1;
        raw_->params.user_flip = 0;  // as stored: the raster decoder turns it
        if (libraw_unpack(raw_.get()) != LIBRAW_SUCCESS || libraw_dcraw_process(raw_.get()) != LIBRAW_SUCCESS)
            return {};
        int error = 0;
        const ProcessedImage img(libraw_dcraw_make_mem_image(raw_.get(), &error));
        if (!img || img->type != LIBRAW_IMAGE_BITMAP || img->colors != 3 || img->bits != 8) return {};
        // Rows are read as tightly packed three-byte pixels, so the buffer must hold at least
        // width × height × 3 bytes.
        if (qint64(img->width) * img->height * 3 > qint64(img->data_size)) return {};
        // view wraps libraw's memory without copying it; the conversion makes an owned copy before
        // img frees that memory on return.
        const QImage view(img->data, img->width, img->height, qsizetype(img->width) * 3, QImage::Format_RGB888);
        return view.convertToFormat(QImage::Format_RGB32);
    }

private:
    QByteArray bytes_, jpeg_;  // declared before libraw's data, which reads from them
    std::unique_ptr<libraw_data_t, decltype(&libraw_close)> raw_{libraw_init(0), &libraw_close};
    QSize previewSize_;
    int orientation_ = 1;
    bool opened_ = false;
};

}  // namespace

QStringList rawEndings() {
    return {QStringLiteral("3fr"), QStringLiteral("arw"), QStringLiteral("cr2"), QStringLiteral("cr3"),
            QStringLiteral("crw"), QStringLiteral("dcr"), QStringLiteral("dng"), QStringLiteral("erf"),
            QStringLiteral("iiq"), QStringLiteral("kdc"), QStringLiteral("mef"), QStringLiteral("mos"),
            QStringLiteral("mrw"), QStringLiteral("nef"), QStringLiteral("nrw"), QStringLiteral("orf"),
            QStringLiteral("pef"), QStringLiteral("raf"), QStringLiteral("rw2"), QStringLiteral("rwl"),
            QStringLiteral("sr2"), QStringLiteral("srf"), QStringLiteral("srw"), QStringLiteral("x3f")};
}

bool hasRawEnding(const QString& path) { return rawEndings().contains(QFileInfo(path).suffix().toLower()); }

RawHeader readRawHeader(const QString& path) {
    RawHeader h;
    OpenedRaw raw(path);
    if (!raw.opened()) return h;
    h.size = raw.hasPreview() ? raw.previewSize() : raw.developedSize();
    if (h.size.isEmpty()) return h;
    h.orientation = raw.orientation();
    h.ok = true;
    return h;
}

QImage decodeRaw(const QString& path, QSize storedSize, QSize size) {
    OpenedRaw raw(path);
    if (!raw.opened()) return {};
    if (raw.hasPreview()) {
        // A preview of a different size than was probed means the file has changed since
        // readRawHeader, so a null image is returned rather than a different picture.
        if (raw.previewSize() != storedSize) return {};
        return raw.preview(size).convertToFormat(QImage::Format_RGB32);
    }
    const QImage img = raw.developed();
    // Developed data is returned whole; `size` is not applied to it.
    return img.size() == storedSize ? img : QImage();
}

}  // namespace av::picture
