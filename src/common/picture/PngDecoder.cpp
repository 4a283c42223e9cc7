#include "common/picture/PngDecoder.h"

#include <QFile>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "common/FileNames.h"
#include "common/picture/AreaShrinker.h"
#include "common/picture/RasterDecoder.h"

namespace av::picture {

namespace {

// Deflate turns one byte into at most 1032; a header claiming more rows than the file could
// inflate to is refused before anything of that size is read.
constexpr qint64 kMostInflatedPerByte = 1032;
// Pictures larger than this are left to Qt's reader (which refuses them): reading them row
// by row would take long for one thumbnail.
constexpr qint64 kMostShrunkPixels = 8 * kMaxDecodePixels;

// A smaller picture filled from the rows of the stored one (RGB or RGBA, 8 bits a sample) as
// they come: each of its pixels the area average of the stored ones it covers. Transparent
// pixels are averaged premultiplied, so that their colour does not bleed into the others.
class ShrunkPicture {
public:
    ShrunkPicture(QSize stored, QSize size, int channels)
        : img_(size, channels == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
          shrinker_(
              AreaAxis::fitted(stored.width(), size.width()), AreaAxis::fitted(stored.height(), size.height()),
              channels, [this](int row, const float* means) { give(row, means); },
              channels == 4 ? AreaShrinker<quint8>::Alpha::Weights : AreaShrinker<quint8>::Alpha::None) {}

    bool ok() const { return !img_.isNull() && shrinker_.ok(); }
    void addRow(const uchar* row) { shrinker_.addRow(row); }
    QImage take() { return shrinker_.finished() ? img_ : QImage(); }

private:
    static int level(float v) { return std::clamp(int(v + 0.5f), 0, 255); }

    void give(int row, const float* means) {
        auto* line = reinterpret_cast<QRgb*>(img_.scanLine(row));
        const int width = img_.width();
        if (!img_.hasAlphaChannel()) {
            for (int x = 0; x < width; ++x, means += 3)
                line[x] = qRgb(level(means[0]), level(means[1]), level(means[2]));
            return;
        }
        // The colours' means are of alpha times colour: premultiplied, at 255 times the scale.
        for (int x = 0; x < width; ++x, means += 4) {
            const int a = level(means[3]);
            line[x] = qRgba(std::min(level(means[0] / 255.f), a), std::min(level(means[1] / 255.f), a),
                            std::min(level(means[2] / 255.f), a), a);
        }
    }

    QImage img_;
    AreaShrinker<quint8> shrinker_;
};

// The file read in pieces of this many bytes: libpng asks for a few kilobytes at a time.
constexpr qint64 kReadPiece = 256 * 1024;

struct BufferedFile {
    QFile file;
    std::vector<char> piece;
    std::size_t at = 0;  // the next byte of `piece` to give
};

void readFromFile(png_structp png, png_bytep data, png_size_t length) {
    auto* in = static_cast<BufferedFile*>(png_get_io_ptr(png));
    while (length > 0) {
        if (in->at == in->piece.size()) {
            in->piece.resize(kReadPiece);
            const qint64 got = in->file.read(in->piece.data(), kReadPiece);
            in->piece.resize(std::size_t(std::max<qint64>(got, 0)));
            in->at = 0;
            if (got <= 0) png_error(png, "file ends early");
        }
        const std::size_t n = std::min(length, in->piece.size() - in->at);
        std::memcpy(data, in->piece.data() + in->at, n);
        in->at += n;
        data += n;
        length -= n;
    }
}

// libpng's errors end the reading through longjmp (as libpng is built); neither they nor its
// warnings are printed.
[[noreturn]] void stopReading(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

struct PngReading {
    BufferedFile in;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_byte> row;
    std::vector<std::unique_ptr<ShrunkPicture>> shrinkers;

    ~PngReading() { png_destroy_read_struct(&png, &info, nullptr); }
};

// Reads the file's rows into its shrinkers. Only objects that live in `r` are made here:
// libpng's longjmp on an error skips no destructor.
bool readRows(PngReading& r, QSize storedSize, const QList<QSize>& sizes) {
    png_structp png = r.png;
    png_infop info = r.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &r.in, readFromFile);
    // The data's own checksum is not checked: each chunk's CRC covers the same bytes.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE || QSize(int(width), int(height)) != storedSize) return false;
    const qint64 rowBytes = qint64(png_get_rowbytes(png, info));
    if ((rowBytes + 1) * qint64(height) > r.in.file.size() * kMostInflatedPerByte) return false;
    if (qint64(width) * height > kMostShrunkPixels) return false;

    // Expanded to RGB or RGBA of 8 bits, as Qt's reader expands them; no gamma applied.
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16) png_set_scale_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if ((channels != 3 && channels != 4) || png_get_rowbytes(png, info) != std::size_t(width) * channels) return false;

    for (const QSize& size : sizes) {
        r.shrinkers.push_back(std::make_unique<ShrunkPicture>(storedSize, size, channels));
        if (!r.shrinkers.back()->ok()) return false;
    }
    r.row.resize(std::size_t(width) * channels);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, r.row.data(), nullptr);
        for (auto& s : r.shrinkers) s->addRow(r.row.data());
    }
    // The rest of the file is read as Qt's reader reads it: a file that breaks off after
    // its pixels is refused alike.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

QList<QImage> decodePngShrunk(const QString& path, QSize storedSize, const QList<QSize>& sizes) {
    if (sizes.isEmpty() || !storedSize.isValid()) return {};
    for (const QSize& s : sizes)
        if (s.isEmpty() || s.width() > storedSize.width() || s.height() > storedSize.height()) return {};
    PngReading r;
    if (!filenames::openForReading(r.in.file, path)) return {};
    png_byte signature[8];
    if (r.in.file.peek(reinterpret_cast<char*>(signature), 8) != 8 || png_sig_cmp(signature, 0, 8) != 0) return {};
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopReading, ignoreWarning);
    if (!r.png) return {};
    r.info = png_create_info_struct(r.png);
    if (!r.info || !readRows(r, storedSize, sizes)) return {};
    QList<QImage> out;
    for (auto& s : r.shrinkers) {
        out.append(s->take());
        if (out.back().isNull()) return {};
    }
    return out;
}

}  // namespace av::picture
