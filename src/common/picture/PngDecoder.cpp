#include "common/picture/PngDecoder.h"

#include <QFile>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include "common/FileNames.h"
#include "common/picture/RasterDecoder.h"

namespace av::picture {

namespace {

// Deflate turns one byte into at most 1032; a header claiming more rows than the file could
// inflate to is refused before anything of that size is read.
constexpr qint64 kMostInflatedPerByte = 1032;
// Pictures larger than this are left to Qt's reader (which refuses them): reading them row
// by row would take long for one thumbnail.
constexpr qint64 kMostShrunkPixels = 8 * kMaxDecodePixels;

// Rows of the stored picture (RGB or RGBA, 8 bits a sample) added, in order, into the rows of
// a smaller picture: every pixel of the small picture is the average of the area of the stored
// picture it covers, pixels on its edges counted by the part that lies inside. Transparent
// pixels are averaged premultiplied, so that their colour does not bleed into the others.
class RowShrinker {
public:
    RowShrinker(QSize stored, QSize size, int channels)
        : stored_(stored),
          size_(size),
          channels_(channels),
          img_(size, channels == 4 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
          sum_(std::size_t(stored.width()) * channels, 0.f),
          columns_(std::size_t(size.width())) {
        // Positions along a row in units of 1 / (stored width * size width): column x of the
        // stored picture spans [x * size width, (x + 1) * size width), column j of the small
        // one [j * stored width, (j + 1) * stored width).
        const qint64 sw = stored.width(), w = size.width();
        for (qint64 j = 0; j < w; ++j) {
            Column& c = columns_[std::size_t(j)];
            const qint64 begin = j * sw, end = (j + 1) * sw;
            c.first = int(begin / w);
            c.last = int((end - 1) / w);
            c.firstWeight = float(std::min((c.first + 1) * w, end) - begin) / float(w);
            c.lastWeight = float(end - std::max(c.last * w, begin)) / float(w);
        }
        area_ = float(double(stored.width()) / size.width() * double(stored.height()) / size.height());
    }

    bool ok() const { return !img_.isNull(); }

    // Adds the next row of the stored picture.
    void addRow(const uchar* row) {
        // Row y spans [y * size height, (y + 1) * size height); row `out_` of the small
        // picture ends at (out_ + 1) * stored height.
        const qint64 h = size_.height();
        const qint64 top = qint64(y_) * h, bottom = top + h, end = qint64(out_ + 1) * stored_.height();
        ++y_;
        if (bottom <= end) {
            add(row, 1.f);
            if (bottom == end) finishRow();
            return;
        }
        const float inside = float(end - top) / float(h);
        add(row, inside);
        finishRow();
        add(row, 1.f - inside);
    }

    QImage take() { return y_ == stored_.height() && out_ == size_.height() ? img_ : QImage(); }

private:
    struct Column {
        int first = 0, last = 0;
        float firstWeight = 1.f, lastWeight = 1.f;
    };

    void add(const uchar* __restrict row, float weight) {
        float* __restrict sum = sum_.data();
        const int n = stored_.width();
        if (channels_ == 3) {
            // In blocks of a fixed length, which the compiler turns into vector instructions.
            constexpr int kBlock = 16;
            const int count = n * 3, blocks = count / kBlock * kBlock;
            for (int i = 0; i < blocks; i += kBlock)
                for (int k = 0; k < kBlock; ++k) sum[i + k] += weight * float(row[i + k]);
            for (int i = blocks; i < count; ++i) sum[i] += weight * float(row[i]);
            return;
        }
        for (int x = 0; x < n; ++x, row += 4, sum += 4) {
            const float a = weight * float(row[3]);
            sum[0] += a * float(row[0]);
            sum[1] += a * float(row[1]);
            sum[2] += a * float(row[2]);
            sum[3] += a;
        }
    }

    static int level(float v) { return std::clamp(int(v + 0.5f), 0, 255); }

    void finishRow() {
        if (out_ >= size_.height()) return;
        auto* line = reinterpret_cast<QRgb*>(img_.scanLine(out_));
        const float* sum = sum_.data();
        const int c = channels_;
        for (std::size_t j = 0; j < columns_.size(); ++j) {
            const Column& col = columns_[j];
            float s[4] = {0, 0, 0, 0};
            for (int x = col.first; x <= col.last; ++x) {
                const float w = x == col.first ? col.firstWeight : x == col.last ? col.lastWeight : 1.f;
                for (int k = 0; k < c; ++k) s[k] += w * sum[x * c + k];
            }
            if (c == 3) {
                line[j] = qRgb(level(s[0] / area_), level(s[1] / area_), level(s[2] / area_));
            } else {
                const int a = level(s[3] / area_);
                const float k = 255.f * area_;
                line[j] =
                    qRgba(std::min(level(s[0] / k), a), std::min(level(s[1] / k), a), std::min(level(s[2] / k), a), a);
            }
        }
        std::fill(sum_.begin(), sum_.end(), 0.f);
        ++out_;
    }

    QSize stored_, size_;
    int channels_;
    QImage img_;
    std::vector<float> sum_;  // the stored rows added so far into the current row, per sample
    std::vector<Column> columns_;
    float area_ = 1;  // stored pixels in one small pixel
    int y_ = 0, out_ = 0;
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
    std::vector<std::unique_ptr<RowShrinker>> shrinkers;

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
        r.shrinkers.push_back(std::make_unique<RowShrinker>(storedSize, size, channels));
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
