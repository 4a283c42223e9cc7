/*
 * Reads still WebP files through libwebp. readWholeWebp loads the file after checking its size and
 * RIFF/WEBP signature, and readWebpHeader takes the size and alpha from the bitstream and refuses
 * animations. decodeWebp reads the file again, checks that it still has the probed size, and has
 * libwebp write the picture, scaled when asked, straight into a QImage.
 */
#include "common/picture/WebpDecoder.h"

#include <QFile>

#include <webp/decode.h>

#include "common/FileNames.h"

namespace av::picture {

namespace {
// A still WebP holds at most 16383 x 16383 pixels; its file is far smaller than this.
constexpr qint64 kLargestFile = 256LL * 1024 * 1024;
}  // namespace

bool looksLikeWebp(const QByteArray& head) {
    // Bytes 4 to 7 hold the RIFF chunk length and are not checked.
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

QByteArray readWholeWebp(const QString& path) {
    QFile file;
    // peek leaves the read position at 0, so readAll gets the whole file.
    if (!filenames::openForReading(file, path) || file.size() > kLargestFile || !looksLikeWebp(file.peek(12)))
        return {};
    const qint64 size = file.size();
    QByteArray bytes = file.readAll();
    return bytes.size() == size ? bytes : QByteArray();
}

WebpHeader readWebpHeader(const QByteArray& bytes) {
    WebpHeader h;
    WebPBitstreamFeatures f;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &f) != VP8_STATUS_OK)
        return h;
    // An animated file is refused even though it has a valid size.
    if (f.has_animation || f.width <= 0 || f.height <= 0) return h;
    h.ok = true;
    h.size = QSize(f.width, f.height);
    h.alpha = f.has_alpha;
    return h;
}

QImage decodeWebp(const QString& path, QSize storedSize, QSize size) {
    const QByteArray bytes = readWholeWebp(path);
    const WebpHeader header = readWebpHeader(bytes);
    // Only a non-empty size no larger than the stored one is decoded, and a file whose size has
    // changed since it was probed is refused.
    if (!header.ok || header.size != storedSize || size.isEmpty() || size.width() > header.size.width() ||
        size.height() > header.size.height())
        return {};
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return {};
    // Scaling is turned on only when the size differs, so a full-size decode is not scaled.
    if (size != header.size) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.width();
        config.options.scaled_height = size.height();
    }
    // Decoded straight into the picture's own memory, in Qt's byte order of ARGB32.
    QImage img(size, header.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Allocation can fail for a large size.
    if (img.isNull()) return {};
    config.output.colorspace = MODE_BGRA;
    config.output.is_external_memory = 1;
    // The decoder writes rows at img's own stride and within its byte count, so no separate output
    // buffer is made.
    config.output.u.RGBA.rgba = img.bits();
    config.output.u.RGBA.stride = int(img.bytesPerLine());
    config.output.u.RGBA.size = size_t(img.sizeInBytes());
    const VP8StatusCode status =
        WebPDecode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), &config);
    WebPFreeDecBuffer(&config.output);
    // On any decode failure the partly written image is dropped.
    return status == VP8_STATUS_OK ? img : QImage();
}

}  // namespace av::picture
