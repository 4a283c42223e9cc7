#include "common/picture/RasterDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "common/FileNames.h"
#include "common/picture/CmykJpeg.h"
#include "common/picture/ColourProfile.h"
#include "common/picture/EmbeddedProfile.h"
#include "common/picture/DeepTiffDecoder.h"
#include "common/picture/ExifOrientation.h"
#include "common/picture/HeifDecoder.h"
#include "common/picture/IcnsClaims.h"
#include "common/picture/JxlDecoder.h"
#include "common/picture/PngDecoder.h"
#include "common/picture/PreviewStandIns.h"
#include "common/picture/RawDecoder.h"
#include "common/picture/TgaDecoder.h"
#include "common/picture/WebpDecoder.h"
#include "common/picture/EmbeddedOrientation.h"

namespace av::picture {

namespace {

// A reader of one picture file. A JPEG of ordinary size is read into memory first:
// handed the file, Qt's reader gives libjpeg 4 KB at a time, and libjpeg decodes the
// last 3 KB of every piece on its slower path; from one buffer it stays on the fast one
// (a photo's thumbnail takes about 5 % less processor time, nearly all of it libjpeg's).
class PictureReader {
public:
    PictureReader(const QString& path, const QByteArray& format) {
        constexpr qint64 kLargestReadWhole = 64 * 1024 * 1024;
        // Opened by the bytes of its name (see FileNames.h), which Qt's own opening may lose.
        if (!filenames::openForReading(file_, path)) return;
        if (format == "jpeg" && file_.size() <= kLargestReadWhole) {
            bytes_ = file_.readAll();
            buffer_.setBuffer(&bytes_);
            if (!file_.error() && buffer_.open(QIODevice::ReadOnly)) {
                file_.close();
                reader_.setDevice(&buffer_);
                reader_.setFormat(format);
                return;
            }
            file_.seek(0);
        }
        reader_.setDevice(&file_);
        reader_.setFormat(format);
    }
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;
    QImageReader* operator->() { return &reader_; }

private:
    QFile file_;
    QByteArray bytes_;
    QBuffer buffer_;
    QImageReader reader_;  // declared last: it reads from the buffer above
};

int exifFromQt(QImageIOHandler::Transformations t) {
    switch (int(t)) {
        case QImageIOHandler::TransformationMirror:
            return 2;
        case QImageIOHandler::TransformationRotate180:
            return 3;
        case QImageIOHandler::TransformationFlip:
            return 4;
        case QImageIOHandler::TransformationFlipAndRotate90:
            return 5;
        case QImageIOHandler::TransformationRotate90:
            return 6;
        case QImageIOHandler::TransformationMirrorAndRotate90:
            return 7;
        case QImageIOHandler::TransformationRotate270:
            return 8;
        default:
            return 1;
    }
}

// False for a file whose header claims more than the file can hold, checked before an image
// plugin that believes such claims is given it.
bool headerClaimsHold(const QString& path) {
    QFile file;
    if (!filenames::openForReading(file, path)) return false;
    if (looksLikeIcns(file.peek(4))) return icnsClaimsHold(file, file.size());
    return true;
}

// Enough of a WebP file for libwebp to tell its size and kind.
constexpr qint64 kWebpHeaderBytes = 4096;

int distinctColours(const QImage& img, int cap) {
    QSet<QRgb> seen;
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            seen.insert(line[x]);
            if (seen.size() >= cap) return cap;
        }
    }
    return int(seen.size());
}

// An icon file holds one picture per size and colour depth; the largest one shows best,
// and among pictures of the same size the one with the most colours.
bool pickIconEntry(QImageReader& r, QImage* best, int* bestIndex) {
    const int count = std::clamp(r.imageCount(), 1, 256);
    qint64 bestArea = -1;
    int bestColours = -1;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !r.jumpToImage(i)) break;
        const QImage img = r.read();
        if (img.isNull() || img.width() == 0 || img.height() == 0) continue;
        const qint64 area = qint64(img.width()) * img.height();
        if (area < bestArea) continue;
        const int colours = distinctColours(img, 257);
        if (area == bestArea && colours <= bestColours) continue;
        bestArea = area;
        bestColours = colours;
        *best = img;
        *bestIndex = i;
    }
    return bestArea > 0;
}

// Pictures of 16 bits per channel (TIFF scans, some PNGs) or of floating-point channels
// are kept at 8 bits per channel, as the screen shows them: half the memory, and the
// decode-pixel limit means the same bytes for every format.
QImage toEightBitChannels(const QImage& img) {
    if (img.depth() <= 32) return img;
    if (!img.hasAlphaChannel()) return img.convertToFormat(QImage::Format_RGB32);
    const bool premultiplied = img.pixelFormat().premultiplied() == QPixelFormat::Premultiplied;
    return img.convertToFormat(premultiplied ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
}

// Qt's JPEG reader, asked for a size, has libjpeg decode at the smallest n/8 scale that
// is at least that size (n = 1..8) and scales that smoothly to the size.
int jpegEighths(QSize stored, QSize wanted) {
    const double f = std::min(double(stored.width()) / wanted.width(), double(stored.height()) / wanted.height());
    return std::clamp(static_cast<int>(std::ceil(8 / f)), 1, 8);
}

// What decodeRaster() makes at `size` from the picture libjpeg decoded.
QImage finishScaled(const QImage& decoded, const RasterSource& src, QSize size) {
    const QSize stored = swapsAxes(src.orientation) ? size.transposed() : size;
    QImage img =
        decoded.size() == stored ? decoded : decoded.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = applyOrientation(img, src.orientation);
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return src.colourManaged ? convertToSrgb(img, src.iccProfile) : img;
}

// The picture libjpeg decodes for both sizes, when that is one and the same and asking for
// exactly its size makes Qt decode it unscaled; else a null image.
QImage sharedJpegDecode(const RasterSource& src, QSize a, QSize b) {
    const QSize s = src.storedSize;
    if (src.format != "jpeg" || src.cmyk || src.imageIndex != 0 || !s.isValid() || s.isEmpty() || a.isEmpty() ||
        b.isEmpty())
        return {};
    const bool swap = swapsAxes(src.orientation);
    const int n = jpegEighths(s, swap ? a.transposed() : a);
    if (n == 8 || n != jpegEighths(s, swap ? b.transposed() : b)) return {};
    if ((s.width() * n) % 8 != 0 || (s.height() * n) % 8 != 0) return {};
    const QSize decoded(s.width() * n / 8, s.height() * n / 8);
    if (jpegEighths(s, decoded) != n) return {};
    PictureReader r(src.path, src.format);
    r->setAutoTransform(false);
    if (r->size() != s) return {};
    r->setScaledSize(decoded);
    const QImage img = r->read();
    return img.size() == decoded ? img : QImage();
}

}  // namespace

QSize fitWithin(QSize natural, QSize box) {
    if (!box.isValid() || box.isEmpty()) return natural;
    if (natural.width() <= box.width() && natural.height() <= box.height()) return natural;
    const double k = std::min(double(box.width()) / natural.width(), double(box.height()) / natural.height());
    return QSize(std::max(1, int(std::lround(natural.width() * k))),
                 std::max(1, int(std::lround(natural.height() * k))));
}

QSize capToDecodeLimit(QSize s) {
    const qint64 area = qint64(s.width()) * s.height();
    if (area <= kMaxDecodePixels) return s;
    const double k = std::sqrt(double(kMaxDecodePixels) / double(area));
    return QSize(std::max(1, int(s.width() * k)), std::max(1, int(s.height() * k)));
}

QStringList ownDecoderEndings() {
    return QStringList{QStringLiteral("avif"), QStringLiteral("heic"), QStringLiteral("heif"),
                       QStringLiteral("jxl"),  QStringLiteral("tga"),  QStringLiteral("webp")} +
           rawEndings();
}

QImage applyOrientation(const QImage& img, int orientation) {
    switch (orientation) {
        case 2:
            return img.mirrored(true, false);
        case 3:
            return img.mirrored(true, true);
        case 4:
            return img.mirrored(false, true);
        case 5:
            return img.transformed(QTransform().rotate(90)).mirrored(true, false);
        case 6:
            return img.transformed(QTransform().rotate(90));
        case 7:
            return img.transformed(QTransform().rotate(90)).mirrored(false, true);
        case 8:
            return img.transformed(QTransform().rotate(270));
        default:
            return img;
    }
}

QSize fullDecodeSize(const RasterSource& src) {
    const QSize n = src.naturalSize;
    const qint64 area = qint64(n.width()) * n.height();
    if (area <= kMaxDecodePixels) return n;
    if (src.format == "jpeg") {
        // libjpeg scales by n/8 while decoding; ask for such a step so that no larger
        // intermediate picture is made.
        for (int eighths = 7; eighths >= 1; --eighths) {
            const QSize s((n.width() * eighths + 7) / 8, (n.height() * eighths + 7) / 8);
            if (qint64(s.width()) * s.height() <= kMaxDecodePixels) return s;
        }
    }
    return capToDecodeLimit(n);
}

namespace {

// Formats decoded through a library of their own rather than Qt's readers, and the one
// place their pictures pass before the rest of the program sees them.
bool isOwnFormat(const QByteArray& format) {
    return format == "tga" || format == "webp-still" || format == "heif" || format == "jxl" || format == "raw" ||
           format == "tiff-deep";
}

enum class OwnFormat { Read, Refused, Other };

// Fills in the format, stored size and orientation of a picture whose format is read through
// a library of its own, from its header checked against the file and the decode-pixel cap.
// `Other` for a file of another format, left to Qt's readers.
OwnFormat probeOwnFormat(RasterSource* src) {
    const QString& path = src->path;
    if (hasTgaEnding(path)) {  // a TGA header reads as a cursor's: known by the name
        QFile file;
        const TgaHeader tga =
            filenames::openForReading(file, path) ? readTgaHeader(file.peek(18), file.size()) : TgaHeader();
        if (!tga.ok) return OwnFormat::Refused;
        src->format = "tga";
        src->storedSize = tga.size;
        return OwnFormat::Read;
    }
    if (hasRawEnding(path)) {  // mostly TIFF inside: known by the name
        const RawHeader raw = readRawHeader(path);
        if (!raw.ok) return OwnFormat::Refused;
        src->format = "raw";
        src->orientation = raw.orientation;
        src->storedSize = raw.size;
        return OwnFormat::Read;
    }
    QFile file;
    if (!filenames::openForReading(file, path)) return OwnFormat::Other;
    const QByteArray head = file.peek(64);
    if (looksLikeWebp(head)) {
        const WebpHeader webp = readWebpHeader(file.peek(kWebpHeaderBytes));
        if (!webp.ok) return OwnFormat::Other;  // animations: Qt's reader gives their first frame
        src->format = "webp-still";
        // Both read from the start of the file already open here.
        src->orientation = embeddedOrientation(file, "webp");
        src->iccProfile = file.seek(0) ? embeddedProfile(file, "webp") : QByteArray();
        src->storedSize = webp.size;
        return OwnFormat::Read;
    }
    if (looksLikeHeif(head)) {
        const HeifHeader heif = readHeifHeader(path);
        if (!heif.ok) return OwnFormat::Refused;
        src->format = "heif";
        src->orientation = heif.orientation;
        src->storedSize = heif.size;
        return OwnFormat::Read;
    }
    if (looksLikeTiff(head)) {
        const DeepTiffHeader tiff = readDeepTiffHeader(path);
        if (tiff.refused) return OwnFormat::Refused;
        if (!tiff.ours) return OwnFormat::Other;  // Qt's reader: 8-bit scans, pages of other kinds
        src->format = "tiff-deep";
        src->orientation = tiff.orientation;
        src->storedSize = tiff.size;
        return OwnFormat::Read;
    }
    if (looksLikeJxl(head)) {
        const JxlHeader jxl = readJxlHeader(path);
        if (!jxl.ok) return OwnFormat::Refused;
        src->format = "jxl";
        src->orientation = jxl.orientation;
        src->storedSize = jxl.size;
        return OwnFormat::Read;
    }
    return OwnFormat::Other;
}

// A picture of such a format, made as decodeRaster() makes the others: the library decodes
// the stored picture (scaled while decoding where it can), then it is turned upright. Every
// decoder gives 8-bit pixels and, where the file has one, its colour profile, applied here
// as the last step.
QImage decodeOwnFormat(const RasterSource& src, QSize size) {
    const QSize stored = swapsAxes(src.orientation) ? size.transposed() : size;
    QImage img;
    QByteArray icc;
    if (src.format == "tga") {
        img = decodeTga(src.path);
        if (img.size() != src.storedSize) return {};
    } else if (src.format == "webp-still") {
        img = decodeWebp(src.path, src.storedSize, stored);
        icc = src.iccProfile;
    } else if (src.format == "heif") {
        img = decodeHeif(src.path, src.storedSize, stored, &icc);
    } else if (src.format == "jxl") {
        img = decodeJxl(src.path, src.storedSize, &icc, stored);
    } else if (src.format == "raw") {
        img = decodeRaw(src.path, src.storedSize, stored);
    } else if (src.format == "tiff-deep") {
        img = decodeDeepTiff(src.path, src.storedSize, stored);
    }
    if (img.isNull()) return {};
    if (img.size() != stored) img = img.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = applyOrientation(img, src.orientation);
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return src.colourManaged ? convertToSrgb(img, icc) : img;
}

// A CMYK JPEG decoded at `size` through its profile; null when it cannot be (the caller then
// reads it as Qt does). Inks are not averaged by libjpeg's scaling: the colour of mixed inks
// is not the mix of their colours, and edges between inks would take colours of neither. The
// picture is decoded whole (scaled only above the decode-pixel limit) and scaled as sRGB.
QImage decodeCmykRaster(const RasterSource& src, QSize size) {
    const QSize stored = swapsAxes(src.orientation) ? size.transposed() : size;
    const qint64 pixels = qint64(src.storedSize.width()) * src.storedSize.height();
    const int eighths = pixels <= kMaxDecodePixels ? 8 : jpegEighths(src.storedSize, stored);
    const QImage decoded = decodeCmykJpeg(src.path, src.storedSize, eighths, src.iccProfile, src.invertedCmyk);
    if (decoded.isNull()) return {};
    QImage img =
        decoded.size() == stored ? decoded : decoded.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = applyOrientation(img, src.orientation);
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

// A PNG shrunk while it is read, at each size (upright) as decodeRaster() makes it; empty
// when that reading does not apply or the file is broken, which Qt's reader then reports as it
// did. A picture at its stored size is read through Qt's reader: a tenth faster at that size
// than adding rows one by one, and of the format it shows (grey stays grey).
QList<QImage> shrunkPng(const RasterSource& src, const QList<QSize>& sizes) {
    if (src.format != "png" || src.imageIndex != 0) return {};
    QList<QSize> stored;
    for (const QSize& s : sizes) {
        stored.append(swapsAxes(src.orientation) ? s.transposed() : s);
        if (stored.back() == src.storedSize) return {};
    }
    QList<QImage> images = decodePngShrunk(src.path, src.storedSize, stored);
    for (qsizetype i = 0; i < images.size(); ++i) {
        QImage img = applyOrientation(images[i], src.orientation);
        if (img.size() != sizes[i]) img = img.scaled(sizes[i], Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        images[i] = src.colourManaged ? convertToSrgb(img, src.iccProfile) : img;
    }
    return images;
}

}  // namespace

QImage decodeRaster(const RasterSource& src, QSize size) {
    if (size.isEmpty()) return {};
    if (const QList<QImage> png = shrunkPng(src, {size}); !png.isEmpty()) return png.front();
    if (isOwnFormat(src.format)) return decodeOwnFormat(src, size);
    if (src.cmyk && src.colourManaged) {
        const QImage img = decodeCmykRaster(src, size);
        if (!img.isNull()) return img;
    }
    if (!headerClaimsHold(src.path)) return {};
    PictureReader r(src.path, src.format);
    r->setAutoTransform(false);
    if (src.imageIndex > 0 && !r->jumpToImage(src.imageIndex)) return {};
    // A file replaced by another picture since it was loaded is not this picture any more.
    if (src.imageIndex == 0 && r->size().isValid() && src.storedSize.isValid() && r->size() != src.storedSize)
        return {};
    const QSize stored = swapsAxes(src.orientation) ? size.transposed() : size;
    if (src.storedSize.isValid() && stored != src.storedSize) r->setScaledSize(stored);
    QImage img = r->read();
    // A PNG whose whole decode Qt's allocation limit refuses is read row by row at its size
    // (under the decode-pixel limit), as its thumbnail was.
    if (img.isNull() && src.format == "png" && stored == src.storedSize) {
        const QList<QImage> whole = decodePngShrunk(src.path, src.storedSize, {stored});
        if (!whole.isEmpty()) img = whole.front();
    }
    if (img.isNull()) return {};
    img = applyOrientation(toEightBitChannels(img), src.orientation);
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return src.colourManaged ? convertToSrgb(img, src.iccProfile) : img;
}

std::pair<QImage, QImage> decodeRasterTwice(const RasterSource& src, QSize a, QSize b) {
    const QImage shared = sharedJpegDecode(src, a, b);
    if (!shared.isNull()) return {finishScaled(shared, src, a), finishScaled(shared, src, b)};
    if (!a.isEmpty() && !b.isEmpty()) {
        if (const QList<QImage> png = shrunkPng(src, {a, b}); !png.isEmpty()) return {png[0], png[1]};
    }
    return {decodeRaster(src, a), decodeRaster(src, b)};
}

namespace {
// The small pictures of a probe whose source is known, as probeRaster() describes them.
RasterProbe& finishProbe(RasterProbe& p, QSize box, QSize alsoBox, const SmallPictureMaker& makeSmall);
}  // namespace

RasterProbe probeRaster(const QString& path, QSize box, QSize alsoBox, const SmallPictureMaker& makeSmall) {
    RasterProbe p;
    QFile file;
    if (!filenames::openForReading(file, path)) {
        p.error = cannotOpenText();
        return p;
    }
    RasterSource& src = p.source;
    src.path = path;
    src.colourManaged = colourManagement();
    switch (probeOwnFormat(&src)) {
        case OwnFormat::Read:
            src.naturalSize = swapsAxes(src.orientation) ? src.storedSize.transposed() : src.storedSize;
            return finishProbe(p, box, alsoBox, makeSmall);
        case OwnFormat::Refused:
            p.error = notAPictureText();
            return p;
        case OwnFormat::Other:
            break;
    }
    if (!headerClaimsHold(path)) {
        p.error = notAPictureText();
        return p;
    }
    QImageReader r(&file);
    r.setAutoTransform(false);
    if (file.size() == 0 || !r.canRead()) {
        p.error = notAPictureText();
        return p;
    }
    src.format = r.format().toLower();
    if (src.format == "ico" || src.format == "cur") {
        QImage icon;
        if (!pickIconEntry(r, &icon, &src.imageIndex)) {
            p.error = notAPictureText();
            return p;
        }
        src.storedSize = src.naturalSize = icon.size();
        const QSize s = fitWithin(icon.size(), box);
        p.small = s == icon.size() ? icon : icon.scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.ok = true;
        return p;
    }
    if (src.format == "jpeg") {
        const JpegHeader jpeg = readJpegHeaderFromFile(path);
        src.orientation = jpeg.orientation;
        src.iccProfile = jpeg.iccProfile;
        src.cmyk = jpeg.components == 4;
        src.invertedCmyk = jpeg.adobe;
    } else {
        src.iccProfile = embeddedProfile(path, src.format);
    }
    if (src.orientation == 1) src.orientation = exifFromQt(r.transformation());
    if (src.orientation == 1) src.orientation = embeddedOrientation(path, src.format);
    src.storedSize = r.size();
    if (src.storedSize.isValid() && (src.storedSize.width() <= 0 || src.storedSize.height() <= 0)) {
        p.error = zeroSizeText();
        return p;
    }
    if (!src.storedSize.isValid()) {  // the format tells its size only by decoding
        const QImage whole = r.read();
        if (whole.isNull()) {
            p.error = notAPictureText();
            return p;
        }
        src.storedSize = whole.size();
    }
    src.naturalSize = swapsAxes(src.orientation) ? src.storedSize.transposed() : src.storedSize;
    return finishProbe(p, box, alsoBox, makeSmall);
}

namespace {
RasterProbe& finishProbe(RasterProbe& p, QSize box, QSize alsoBox, const SmallPictureMaker& makeSmall) {
    const RasterSource& src = p.source;
    const QSize small = fitWithin(src.naturalSize, box);
    const QSize also = alsoBox.isValid() ? fitWithin(src.naturalSize, alsoBox) : small;
    if (makeSmall)
        p.small = makeSmall(src, small, &p.smallIsStandIn);
    else if (!(p.small = previewStandIn(src, small)).isNull())
        p.smallIsStandIn = true;
    else if (also != small)
        std::tie(p.small, p.alsoSmall) = decodeRasterTwice(src, small, also);
    else
        p.small = decodeRaster(src, small);
    if (p.small.isNull()) {
        p.error = notAPictureText();
        return p;
    }
    p.ok = true;
    return p;
}
}  // namespace

}  // namespace av::picture
