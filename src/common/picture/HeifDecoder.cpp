#include "common/picture/HeifDecoder.h"

#include <QFile>
#include <QtEndian>

#include <libheif/heif.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "common/FileNames.h"
#include "common/picture/ColourProfile.h"
#include "common/picture/ExifOrientation.h"
#include "common/picture/OneProcessor.h"
#include "common/picture/RasterDecoder.h"
#include "common/picture/WholeDecodeBudget.h"
#include "common/picture/YCbCrShrink.h"

namespace av::picture {

namespace {

// libheif decodes a picture whole: larger ones are refused before anything is decoded.
constexpr qint64 kMaxHeifPixels = 2 * kMaxDecodePixels;
constexpr qint64 kLargestFile = 256LL * 1024 * 1024;

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(&heif_image_release)>;

quint32 be32(const QByteArray& b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }

// The boxes inside `bytes[from, to)`, each as its type and the range of its contents.
struct Box {
    QByteArray type;
    qsizetype begin, end;
};
std::vector<Box> boxesIn(const QByteArray& bytes, qsizetype from, qsizetype to) {
    std::vector<Box> boxes;
    for (qsizetype at = from; at + 8 <= to && boxes.size() < 1000;) {
        qint64 size = be32(bytes, at);
        qsizetype header = 8;
        if (size == 1) {
            if (at + 16 > to) break;
            size = qint64(qFromBigEndian<quint64>(bytes.constData() + at + 8));
            header = 16;
        } else if (size == 0) {
            size = to - at;
        }
        if (size < header || size > to - at) break;
        boxes.push_back({bytes.mid(at + 4, 4), at + header, at + qsizetype(size)});
        at += qsizetype(size);
    }
    return boxes;
}
const Box* find(const std::vector<Box>& boxes, const char* type) {
    for (const Box& b : boxes)
        if (b.type == type) return &b;
    return nullptr;
}

// True when the file's item properties turn or mirror a picture (irot of a quarter turn or
// more, imir): libheif applies these itself.
bool containerTransforms(const QByteArray& bytes) {
    const std::vector<Box> top = boxesIn(bytes, 0, bytes.size());
    const Box* meta = find(top, "meta");
    if (!meta || meta->end - meta->begin < 4) return false;
    const std::vector<Box> inMeta = boxesIn(bytes, meta->begin + 4, meta->end);  // after version and flags
    const Box* iprp = find(inMeta, "iprp");
    if (!iprp) return false;
    const std::vector<Box> inIprp = boxesIn(bytes, iprp->begin, iprp->end);
    const Box* ipco = find(inIprp, "ipco");
    if (!ipco) return false;
    for (const Box& p : boxesIn(bytes, ipco->begin, ipco->end)) {
        if (p.type == "imir") return true;
        if (p.type == "irot" && p.end > p.begin && (quint8(bytes[p.begin]) & 3) != 0) return true;
    }
    return false;
}

// The Exif orientation of the primary image's Exif block (1 when it has none).
int exifBlockOrientation(const heif_image_handle* handle) {
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) != 1) return 1;
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 4 || size > 1024 * 1024) return 1;
    QByteArray block(qsizetype(size), '\0');
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok) return 1;
    // The block starts with the offset of the TIFF header behind it.
    const quint32 offset = be32(block, 0);
    if (offset > size - 4) return 1;
    return exifOrientation(QByteArray("Exif\0\0", 6) + block.mid(4 + offset));
}

struct Opened {
    QByteArray bytes;
    Context context{nullptr, &heif_context_free};
    Handle primary{nullptr, &heif_image_handle_release};
};

bool open(const QString& path, Opened* o) {
    QFile file;
    if (!filenames::openForReading(file, path) || file.size() > kLargestFile || !looksLikeHeif(file.peek(64)))
        return false;
    const qint64 size = file.size();
    o->bytes = file.readAll();
    if (o->bytes.size() != size) return false;
    o->context.reset(heif_context_alloc());
    if (!o->context) return false;
    heif_context_set_maximum_image_size_limit(o->context.get(), 32768);
    if (heif_context_read_from_memory_without_copy(o->context.get(), o->bytes.constData(), size_t(size), nullptr)
            .code != heif_error_Ok)
        return false;
    heif_image_handle* h = nullptr;
    if (heif_context_get_primary_image_handle(o->context.get(), &h).code != heif_error_Ok || !h) return false;
    o->primary.reset(h);
    const qint64 w = heif_image_handle_get_width(h), hh = heif_image_handle_get_height(h);
    return w > 0 && hh > 0 && w * hh <= kMaxHeifPixels;
}

QByteArray nclxProfile(const heif_image_handle* handle, const heif_image* image);

// The luma weights of red and blue of an nclx matrix as libheif's own conversion to RGB takes
// them (BT.601's for none, unspecified or unknown ones); false for matrices libheif reads
// otherwise (RGB stored as it is, YCgCo, ICtCp, ...), which are left to it.
bool matrixWeights(const heif_color_profile_nclx* nclx, float* kr, float* kb) {
    *kr = 0.299f;
    *kb = 0.114f;
    if (!nclx) return true;
    switch (nclx->matrix_coefficients) {
        case heif_matrix_coefficients_RGB_GBR:
        case heif_matrix_coefficients_YCgCo:
        case heif_matrix_coefficients_SMPTE_ST_2085:
        case heif_matrix_coefficients_ICtCp:
            return false;
        case heif_matrix_coefficients_ITU_R_BT_709_5:
            *kr = 0.2126f, *kb = 0.0722f;
            return true;
        case heif_matrix_coefficients_US_FCC_T47:
            *kr = 0.30f, *kb = 0.11f;
            return true;
        case heif_matrix_coefficients_SMPTE_240M:
            *kr = 0.212f, *kb = 0.087f;
            return true;
        case heif_matrix_coefficients_ITU_R_BT_2020_2_non_constant_luminance:
        case heif_matrix_coefficients_ITU_R_BT_2020_2_constant_luminance:
            *kr = 0.2627f, *kb = 0.0593f;
            return true;
        case heif_matrix_coefficients_chromaticity_derived_non_constant_luminance:
        case heif_matrix_coefficients_chromaticity_derived_constant_luminance: {
            // The luminances of the primaries: Y of each in XYZ for a white of Y = 1.
            const double rx = nclx->color_primary_red_x, ry = nclx->color_primary_red_y;
            const double gx = nclx->color_primary_green_x, gy = nclx->color_primary_green_y;
            const double bx = nclx->color_primary_blue_x, by = nclx->color_primary_blue_y;
            const double wx = nclx->color_primary_white_x, wy = nclx->color_primary_white_y;
            const double zr = 1 - rx - ry, zg = 1 - gx - gy, zb = 1 - bx - by, zw = 1 - wx - wy;
            const double d = wy * (rx * (gy * zb - by * zg) + gx * (by * zr - ry * zb) + bx * (ry * zg - gy * zr));
            if (d == 0) return true;
            *kr = float(ry * (wx * (gy * zb - by * zg) + wy * (bx * zg - gx * zb) + zw * (gx * by - bx * gy)) / d);
            *kb = float(by * (wx * (ry * zg - gy * zr) + wy * (gx * zr - rx * zg) + zw * (rx * gy - gx * ry)) / d);
            return true;
        }
        default:  // BT.601 and the unspecified
            return true;
    }
}

// True when the picture of `handle` is made smaller than `storedSize` from the planes it is
// coded in (decodeShrunk) rather than from libheif's RGBA. Pictures with transparency keep
// libheif's route (their colours are averaged weighted by their alpha there), and so do those
// whose container declares a matrix libheif reads otherwise. `transformed`: the container
// turns or mirrors the picture.
bool shrinksPlanes(const heif_image_handle* handle, QSize storedSize, QSize size, bool transformed) {
    if (heif_image_handle_has_alpha_channel(handle) || size.isEmpty() || size == storedSize ||
        size.width() > storedSize.width() || size.height() > storedSize.height())
        return false;
    // libheif turns or mirrors the halved chroma of an odd size with the luma's last row or
    // column: the chroma then lies a pixel off the luma. Its RGBA is turned right.
    if (transformed && (storedSize.width() % 2 || storedSize.height() % 2)) return false;
    heif_color_profile_nclx* nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok) nclx = nullptr;
    const std::unique_ptr<heif_color_profile_nclx, decltype(&heif_nclx_color_profile_free)> owned(
        nclx, &heif_nclx_color_profile_free);
    float kr, kb;
    return matrixWeights(nclx, &kr, &kb);
}

// The picture of `handle` decoded by libheif as it is coded (luma and chroma planes, turned by
// the container's transformations as libheif turns every picture) and averaged to `size` from
// those planes, then converted to RGB with the matrix and range the picture declares: libheif's
// conversion of the whole picture to RGBA (most of a decode's time besides the codec's, and a
// buffer of four bytes a pixel) is never made. RGB32; null when libheif cannot decode it or its
// picture is not of `storedSize`; nothing for pictures coded otherwise (monochrome, RGB, other
// matrices), which are left to libheif's RGBA.
std::optional<QImage> decodeShrunk(const heif_image_handle* handle, QSize storedSize, QSize size, QByteArray* nclx) {
    heif_image* decoded = nullptr;
    // Asked for as 4:2:0, which phones and encoders write: libheif gives those planes as they
    // are (left to itself it would make RGB or 4:4:4 of them), and halves the chroma of others.
    if (heif_decode_image(handle, &decoded, heif_colorspace_YCbCr, heif_chroma_420, nullptr).code != heif_error_Ok ||
        !decoded)
        return QImage();
    const Image image(decoded, &heif_image_release);
    YCbCrPicture p;
    p.size = QSize(heif_image_get_width(decoded, heif_channel_Y), heif_image_get_height(decoded, heif_channel_Y));
    if (p.size != storedSize) return QImage();
    if (heif_image_get_colorspace(decoded) != heif_colorspace_YCbCr) return std::nullopt;
    switch (heif_image_get_chroma_format(decoded)) {
        case heif_chroma_420:
            p.chromaStepX = p.chromaStepY = 2;
            break;
        case heif_chroma_422:
            p.chromaStepX = 2;
            break;
        case heif_chroma_444:
            break;
        default:
            return std::nullopt;
    }
    p.bits = heif_image_get_bits_per_pixel_range(decoded, heif_channel_Y);
    const auto plane = [&](heif_channel channel) {
        YCbCrPlane plane;
        plane.data = heif_image_get_plane_readonly(decoded, channel, &plane.stride);
        plane.size = QSize(heif_image_get_width(decoded, channel), heif_image_get_height(decoded, channel));
        if (heif_image_get_bits_per_pixel_range(decoded, channel) != p.bits) plane.data = nullptr;
        return plane;
    };
    p.y = plane(heif_channel_Y);
    p.cb = plane(heif_channel_Cb);
    p.cr = plane(heif_channel_Cr);
    // The planes as the decoded picture describes them, which is what libheif's own conversion
    // to RGB reads: without a description, BT.601 at full range. libheif gives them so where
    // the codec's description differs (AV1 of BT.709 or limited range: it converts the planes
    // whole meanwhile).
    heif_color_profile_nclx* described = nullptr;
    if (heif_image_get_nclx_color_profile(decoded, &described).code != heif_error_Ok) described = nullptr;
    const std::unique_ptr<heif_color_profile_nclx, decltype(&heif_nclx_color_profile_free)> owned(
        described, &heif_nclx_color_profile_free);
    if (!matrixWeights(described, &p.kr, &p.kb)) return std::nullopt;
    p.fullRange = !described || described->full_range_flag;
    if (!isShrinkable(p)) return std::nullopt;
    if (nclx) *nclx = nclxProfile(handle, decoded);
    return shrinkYCbCrToRgb(p, size);
}

// `handle` decoded as libheif gives it (turned by the container's transformations) and, when
// `size` differs, scaled smoothly to it: by decodeShrunk where shrinksPlanes() says, else
// straight from libheif's RGBA pixels (a 12-megapixel photo is not copied whole once more).
// RGB32, or with transparency ARGB32 (ARGB32_Premultiplied where scaled). Null unless
// libheif's picture is of `storedSize`. `nclx`, when given, receives a profile made from the
// picture's nclx colour description.
QImage decodeHandle(const heif_image_handle* handle, QSize storedSize, QSize size, bool transformed,
                    QByteArray* nclx = nullptr) {
    if (shrinksPlanes(handle, storedSize, size, transformed))
        if (std::optional<QImage> shrunk = decodeShrunk(handle, storedSize, size, nclx)) return *shrunk;
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)> options(heif_decoding_options_alloc(),
                                                                                          &heif_decoding_options_free);
    if (!options) return {};
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    // Four bytes a pixel, opaque where the picture has no alpha: Qt scales these as they are.
    if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()).code !=
            heif_error_Ok ||
        !decoded)
        return {};
    const Image image(decoded, &heif_image_release);
    const int w = heif_image_get_width(decoded, heif_channel_interleaved);
    const int h = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (!pixels || QSize(w, h) != storedSize || size.isEmpty()) return {};
    if (nclx) *nclx = nclxProfile(handle, decoded);
    const QImage view(pixels, w, h, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    const QImage img = size == storedSize ? view : view.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (img.format() == QImage::Format_ARGB32_Premultiplied) return img;
    return img.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// True when `size` has the shape of `picture` to within a pixel: a thumbnail of the picture
// itself, not of a crop or of the picture turned another way.
bool sameShape(QSize size, QSize picture) {
    const qint64 w = size.width(), h = size.height(), pw = picture.width(), ph = picture.height();
    return std::abs(w * ph - h * pw) <= std::max(pw, ph);
}

}  // namespace

bool looksLikeHeif(const QByteArray& head) {
    if (head.size() < 16 || head.mid(4, 4) != "ftyp") return false;
    const qsizetype end = std::min<qsizetype>(head.size(), be32(head, 0));
    static const char* const kBrands[] = {"heic", "heix", "hevc", "hevx", "heim",
                                          "heis", "mif1", "msf1", "avif", "avis"};
    for (qsizetype at = 8; at + 4 <= end; at += 4) {
        if (at == 12) continue;  // the minor version
        const QByteArray brand = head.mid(at, 4);
        for (const char* b : kBrands)
            if (brand == b) return true;
    }
    return false;
}

namespace {

// A profile for the colours an nclx box describes (chromaticities and transfer curve, the
// container's or the AV1 stream's); empty for sRGB or when there is none. HDR curves (PQ,
// HLG) are read with sRGB's curve: libheif has already made 8-bit numbers of them.
QByteArray nclxProfile(const heif_image_handle* handle, const heif_image* image) {
    heif_color_profile_nclx* nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok || !nclx) {
        nclx = nullptr;
        if (heif_image_get_nclx_color_profile(image, &nclx).code != heif_error_Ok || !nclx) return {};
    }
    const std::unique_ptr<heif_color_profile_nclx, decltype(&heif_nclx_color_profile_free)> owned(
        nclx, &heif_nclx_color_profile_free);
    TransferCurve curve;
    switch (nclx->transfer_characteristics) {
        case heif_transfer_characteristic_linear:
            curve = {TransferCurve::Gamma, 1.0};
            break;
        case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
            curve = {TransferCurve::Gamma, 2.2};
            break;
        case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
            curve = {TransferCurve::Gamma, 2.8};
            break;
        default:  // sRGB, BT.709, BT.601, BT.2020 and unspecified: read as sRGB's curve, as browsers do
            break;
    }
    if (nclx->color_primaries == heif_color_primaries_ITU_R_BT_709_5 && curve.kind == TransferCurve::Srgb) return {};
    return rgbProfile(QPointF(nclx->color_primary_white_x, nclx->color_primary_white_y),
                      QPointF(nclx->color_primary_red_x, nclx->color_primary_red_y),
                      QPointF(nclx->color_primary_green_x, nclx->color_primary_green_y),
                      QPointF(nclx->color_primary_blue_x, nclx->color_primary_blue_y), curve);
}

}  // namespace

namespace {

// The image of `handle` decoded as decodeHandle does, and its colour profile: the ICC
// profile it carries, else one made from its nclx colour description.
QImage decodeWithProfile(const heif_image_handle* handle, QSize storedSize, QSize size, bool transformed,
                         QByteArray* iccProfile) {
    QByteArray nclx;
    QImage img = decodeHandle(handle, storedSize, size, transformed, iccProfile ? &nclx : nullptr);
    if (img.isNull()) return {};
    if (iccProfile) {
        const size_t bytes = heif_image_handle_get_raw_color_profile_size(handle);
        iccProfile->resize(qsizetype(bytes));
        if (bytes == 0 || heif_image_handle_get_raw_color_profile(handle, iccProfile->data()).code != heif_error_Ok)
            iccProfile->clear();
        if (iccProfile->isEmpty()) *iccProfile = nclx;
    }
    return img;
}

}  // namespace

HeifHeader readHeifHeader(const QString& path) {
    HeifHeader h;
    Opened o;
    if (!open(path, &o)) return h;
    h.size = QSize(heif_image_handle_get_width(o.primary.get()), heif_image_handle_get_height(o.primary.get()));
    h.orientation = containerTransforms(o.bytes) ? 1 : exifBlockOrientation(o.primary.get());
    h.ok = true;
    return h;
}

QImage decodeHeif(const QString& path, QSize storedSize, QSize size, QByteArray* iccProfile) {
    Opened o;
    if (!open(path, &o)) return {};
    // Bytes a pixel libheif holds while it decodes (see WholeDecodeBudget): dav1d's AV1 more,
    // libheif's RGBA of the whole picture more again. A picture that turns out not to be
    // coded as decodeShrunk reads it is decoded once more to RGBA under the smaller lease.
    const heif_brand brand = heif_main_brand(reinterpret_cast<const uint8_t*>(o.bytes.constData()),
                                             int(std::min<qsizetype>(o.bytes.size(), 64)));
    const bool av1 = brand == heif_avif || brand == heif_avis;
    const bool transformed = containerTransforms(o.bytes);
    // AV1 is decoded on one processor (OneProcessor says why): dav1d then holds half as much,
    // measured on a 12-megapixel AVIF: 6.5 bytes a pixel from the planes, 7.1 to RGBA.
    const qint64 perPixel = shrinksPlanes(o.primary.get(), storedSize, size, transformed) ? (av1 ? 7 : 6) : 8;
    const WholeDecodeLease lease(qint64(storedSize.width()) * storedSize.height() * perPixel);
    std::optional<OneProcessor> oneProcessor;
    if (av1) oneProcessor.emplace();
    return decodeWithProfile(o.primary.get(), storedSize, size, transformed, iccProfile);
}

QImage decodeHeifThumbnail(const QString& path, QSize storedSize, QSize atLeast, QByteArray* iccProfile) {
    Opened o;
    if (!open(path, &o) || atLeast.isEmpty()) return {};
    const QSize primary(heif_image_handle_get_width(o.primary.get()), heif_image_handle_get_height(o.primary.get()));
    if (primary != storedSize) return {};
    heif_item_id ids[8];
    const int count = heif_image_handle_get_list_of_thumbnail_IDs(o.primary.get(), ids, 8);
    // The smallest that serves: the least to decode.
    Handle best(nullptr, &heif_image_handle_release);
    QSize bestSize;
    for (int i = 0; i < std::clamp(count, 0, 8); ++i) {
        heif_image_handle* h = nullptr;
        if (heif_image_handle_get_thumbnail(o.primary.get(), ids[i], &h).code != heif_error_Ok || !h) continue;
        Handle thumbnail(h, &heif_image_handle_release);
        const QSize size(heif_image_handle_get_width(h), heif_image_handle_get_height(h));
        if (size.width() < atLeast.width() || size.height() < atLeast.height()) continue;
        if (size.width() >= primary.width() || size.height() >= primary.height() || !sameShape(size, primary)) continue;
        if (best && qint64(size.width()) * size.height() >= qint64(bestSize.width()) * bestSize.height()) continue;
        best = std::move(thumbnail);
        bestSize = size;
    }
    return best ? decodeWithProfile(best.get(), bestSize, bestSize, false, iccProfile) : QImage();
}

}  // namespace av::picture
