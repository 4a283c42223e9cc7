#include "common/picture/DeepTiffDecoder.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "common/FileNames.h"
#include "common/picture/AreaShrinker.h"
#include "common/picture/RasterDecoder.h"

namespace av::picture {

namespace {

// Read while shrinking, a scan may be larger than a whole decode could be.
constexpr qint64 kMaxTiffPixels = 4 * kMaxDecodePixels;
// One strip is held decoded at a time.
constexpr qint64 kLargestStrip = 64LL * 1024 * 1024;

// libtiff reads through the file opened by the bytes of its name.
tmsize_t readProc(thandle_t h, void* buf, tmsize_t size) {
    return tmsize_t(static_cast<QFile*>(h)->read(static_cast<char*>(buf), qint64(size)));
}
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return -1; }
toff_t seekProc(thandle_t h, toff_t off, int whence) {
    auto* file = static_cast<QFile*>(h);
    qint64 to = qint64(off);
    if (whence == SEEK_CUR) to += file->pos();
    if (whence == SEEK_END) to += file->size();
    return file->seek(to) ? toff_t(file->pos()) : toff_t(-1);
}
int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return toff_t(static_cast<QFile*>(h)->size()); }
int mapProc(thandle_t, void**, toff_t*) { return 0; }
void unmapProc(thandle_t, void*, toff_t) {}
// Damaged files are refused with the program's own message; libtiff's are not printed.
int quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

struct Opened {
    QFile file;
    Tiff tiff{nullptr, &TIFFClose};
    QSize size;
    int channels = 0;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGB and alpha
    bool premultiplied = false;
    int orientation = 1;
    uint32_t rowsPerStrip = 0;
};

enum class Kind { Ours, Refused, Other };

Kind open(const QString& path, Opened* o) {
    if (!filenames::openForReading(o->file, path) || !looksLikeTiff(o->file.peek(4))) return Kind::Other;
    std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                             &TIFFOpenOptionsFree);
    if (!options) return Kind::Other;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), &quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), &quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(kLargestStrip));
    o->tiff.reset(TIFFClientOpenExt("picture", "rm", &o->file, &readProc, &writeProc, &seekProc, &closeProc, &sizeProc,
                                    &mapProc, &unmapProc, options.get()));
    if (!o->tiff) return Kind::Other;  // Qt's reader says what it makes of it
    TIFF* t = o->tiff.get();
    uint16_t bits = 0, samples = 0, photometric = 0, planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT;
    uint32_t w = 0, h = 0;
    TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &format);
    if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photometric) || !TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &w) ||
        !TIFFGetField(t, TIFFTAG_IMAGELENGTH, &h))
        return Kind::Other;
    const bool rgb = photometric == PHOTOMETRIC_RGB && (samples == 3 || samples == 4);
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK && (samples == 1 || samples == 2);
    if (bits != 16 || format != SAMPLEFORMAT_UINT || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(t) || !(rgb || grey))
        return Kind::Other;
    if (samples == 2 || samples == 4) {
        uint16_t extra = 0;
        uint16_t* kinds = nullptr;
        if (!TIFFGetField(t, TIFFTAG_EXTRASAMPLES, &extra, &kinds) || extra != 1 || !kinds ||
            (kinds[0] != EXTRASAMPLE_ASSOCALPHA && kinds[0] != EXTRASAMPLE_UNASSALPHA))
            return Kind::Other;
        o->premultiplied = kinds[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    // Claims checked before anything is decoded: the size, each strip's decoded size, and the
    // strips' bytes against the file's length.
    if (w == 0 || h == 0 || qint64(w) * h > kMaxTiffPixels) return Kind::Refused;
    TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &o->rowsPerStrip);
    const qint64 stripRows = std::min<qint64>(o->rowsPerStrip, h);
    if (stripRows <= 0) return Kind::Refused;
    // A scan kept in strips too large to read one at a time (a single strip of the whole
    // picture) stays with Qt's reader, as before.
    if (stripRows * w * samples * 2 > kLargestStrip) return Kind::Other;
    const tstrip_t strips = TIFFNumberOfStrips(t);
    if (strips == 0 || strips > (1u << 20) || qint64(strips) < (h + stripRows - 1) / stripRows) return Kind::Refused;
    const qint64 length = o->file.size();
    for (tstrip_t s = 0; s < strips; ++s)
        if (TIFFGetStrileOffset(t, s) + TIFFGetStrileByteCount(t, s) > quint64(length)) return Kind::Refused;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(t, TIFFTAG_ORIENTATION, &orientation);
    o->orientation = std::clamp(int(orientation), 1, 8);
    o->size = QSize(int(w), int(h));
    o->channels = samples;
    return Kind::Ours;
}

// Qt's rounding of 16 bits to 8.
inline uint32_t to8(uint32_t v) { return (v - (v >> 8) + 0x80) >> 8; }

}  // namespace

bool looksLikeTiff(const QByteArray& head) {
    return head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4));
}

DeepTiffHeader readDeepTiffHeader(const QString& path) {
    DeepTiffHeader h;
    Opened o;
    const Kind kind = open(path, &o);
    h.ours = kind == Kind::Ours;
    h.refused = kind == Kind::Refused;
    h.size = o.size;
    h.orientation = o.orientation;
    return h;
}

QImage decodeDeepTiff(const QString& path, QSize storedSize, QSize size) {
    Opened o;
    if (open(path, &o) != Kind::Ours || o.size != storedSize || size.isEmpty()) return {};
    TIFF* t = o.tiff.get();
    const int w = o.size.width(), h = o.size.height(), n = o.channels;
    const bool alpha = n == 2 || n == 4;
    int k = std::max(1, std::min(w / std::max(1, size.width()), h / std::max(1, size.height())));
    // Never more held at once than a whole decode of HEIF or JPEG XL may hold, whatever the size
    // asked for (the full picture of a scan of 60 to 120 megapixels is read at half its size).
    while (qint64((w + k - 1) / k) * ((h + k - 1) / k) > 2 * kMaxDecodePixels) ++k;
    const AreaAxis across = AreaAxis::byFactor(w, k), down = AreaAxis::byFactor(h, k);
    QImage out(across.pixels, down.pixels, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (out.isNull()) return {};
    using Shrinker = AreaShrinker<quint16>;
    // Qt's rounding to 8 bits of a mean of 16-bit samples rounded to the nearest.
    const auto level = [](double v) { return int(to8(uint32_t(std::min(v + 0.5, 65535.0)))); };
    const int colours = alpha ? n - 1 : n;
    const int g = colours == 3 ? 1 : 0, b = colours == 3 ? 2 : 0;  // grey gives all three
    // Unassociated alpha weighs the colours here; associated alpha is in them already.
    const bool weighed = alpha && !o.premultiplied;
    // The colours of a square wholly transparent, which a whole decode keeps: where the colours
    // are weighed, their plain means too, from a shrinker of the colours alone.
    std::vector<double> plain;
    std::optional<Shrinker> plainColours;
    if (weighed) {
        plain.resize(std::size_t(across.pixels) * colours);
        plainColours.emplace(
            across, down, colours, [&](int, const double* means) { std::copy_n(means, plain.size(), plain.begin()); },
            Shrinker::Alpha::None, n);
        if (!plainColours->ok()) return {};
    }
    const auto give = [&](int row, const double* means) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(row));
        for (int x = 0; x < out.width(); ++x, means += n) {
            if (!alpha) {
                line[x] = qRgb(level(means[0]), level(means[g]), level(means[b]));
                continue;
            }
            // The colours' means are of alpha times colour (associated alpha: at 65535 times
            // the scale): divided by alpha's mean.
            const double a = means[n - 1];
            const auto channel = [&](int c) {
                if (a <= 0) return level(weighed ? plain[std::size_t(x) * colours + c] : means[c]);
                return level(means[c] * (weighed ? 1.0 : 65535.0) / a);
            };
            line[x] = qRgba(channel(0), channel(g), channel(b), level(a));
        }
    };
    Shrinker shrinker(across, down, n, give, weighed ? Shrinker::Alpha::Weights : Shrinker::Alpha::None);
    if (!shrinker.ok()) return {};
    const tmsize_t stripBytes = TIFFStripSize(t);
    std::vector<uint16_t> strip(size_t(stripBytes) / 2 + 1);
    int y = 0;
    for (tstrip_t index = 0; y < h; ++index) {
        const tmsize_t got = TIFFReadEncodedStrip(t, index, strip.data(), stripBytes);
        const int rows = std::min<int>(int(o.rowsPerStrip), h - y);
        if (got < tmsize_t(rows) * w * n * 2) return {};
        for (int r = 0; r < rows; ++r, ++y) {
            const uint16_t* row = strip.data() + size_t(r) * w * n;
            // The plain colours first: their row is finished when the other one is given.
            if (plainColours) plainColours->addRow(row);
            shrinker.addRow(row);
        }
    }
    if (!shrinker.finished()) return {};
    return out;
}

}  // namespace av::picture
