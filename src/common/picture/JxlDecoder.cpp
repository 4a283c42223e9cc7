#include "common/picture/JxlDecoder.h"

#include <QFile>

#include <jxl/decode.h>
#include <jxl/thread_parallel_runner.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "common/FileNames.h"
#include "common/picture/HugePages.h"
#include "common/picture/RasterDecoder.h"
#include "common/picture/WholeDecodeBudget.h"

namespace av::picture {

namespace {

// libjxl decodes a picture whole: larger ones are refused before anything is decoded.
constexpr qint64 kMaxJxlPixels = 2 * kMaxDecodePixels;
constexpr qint64 kLargestFile = 256LL * 1024 * 1024;

using Decoder = std::unique_ptr<JxlDecoder, decltype(&JxlDecoderDestroy)>;
using Runner = std::unique_ptr<void, decltype(&JxlThreadParallelRunnerDestroy)>;

QByteArray readWhole(const QString& path) {
    QFile file;
    if (!filenames::openForReading(file, path) || file.size() > kLargestFile || !looksLikeJxl(file.peek(16))) return {};
    const qint64 size = file.size();
    QByteArray bytes = file.readAll();
    return bytes.size() == size ? bytes : QByteArray();
}

// Bytes a pixel a whole decode holds (see WholeDecodeBudget): libjxl's own, measured with
// heaptrack on 12-megapixel photos, and the four of the picture it writes. A JPEG recompressed
// by cjxl (its coefficients kept, known by its reconstruction data) held 1.3 of its own, a
// lossy picture coded in XYB 3.4, with an alpha channel 36; a lossless (modular) picture 13,
// with alpha 17.
qint64 bytesPerPixel(const JxlBasicInfo& info, bool jpegReconstruction) {
    constexpr qint64 kPicture = 4;
    if (info.num_extra_channels > 0) return kPicture + (info.uses_original_profile ? 17 : 36);
    if (jpegReconstruction) return kPicture + 2;
    return kPicture + (info.uses_original_profile ? 13 : 4);
}

// Runs the decoder over the whole file: the header, and with `out` the first frame too.
bool decode(const QByteArray& bytes, JxlHeader* header, QImage* out, QSize storedSize, QByteArray* icc) {
    if (bytes.isEmpty()) return false;
    // Declared first, ended last: the decoder's memory is given back before the lease is.
    std::optional<WholeDecodeLease> lease;
    // A picture is decoded on every core (whole decodes wait for each other, WholeDecodeBudget).
    Runner runner(nullptr, &JxlThreadParallelRunnerDestroy);
    const Decoder dec(JxlDecoderCreate(nullptr), &JxlDecoderDestroy);
    if (!dec) return false;
    if (out) {
        runner.reset(JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads()));
        if (!runner ||
            JxlDecoderSetParallelRunner(dec.get(), &JxlThreadParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
            return false;
    }
    int events = JXL_DEC_BASIC_INFO;
    // The reconstruction data of a recompressed JPEG, where the file has it, comes before the
    // colour encoding; nothing is asked of it but that it is there.
    if (out) events |= JXL_DEC_JPEG_RECONSTRUCTION | JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE;
    if (JxlDecoderSubscribeEvents(dec.get(), events) != JXL_DEC_SUCCESS ||
        JxlDecoderSetKeepOrientation(dec.get(), JXL_TRUE) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(dec.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())) !=
            JXL_DEC_SUCCESS)
        return false;
    JxlDecoderCloseInput(dec.get());
    JxlBasicInfo info{};
    bool jpegReconstruction = false;
    JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    // The picture's share of the budget is taken once libjxl has told what it will hold, before
    // it decodes any pixel.
    const auto makePicture = [&] {
        if (lease) return true;
        lease.emplace(qint64(info.xsize) * info.ysize * bytesPerPixel(info, jpegReconstruction));
        // Four bytes a pixel (opaque where the picture has no alpha): turned into Qt's own
        // order in place, not copied whole once more.
        *out = QImage(header->size, info.alpha_bits > 0 ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        if (out->isNull()) return false;
        adviseHugePages(out->bits(), out->sizeInBytes());
        return true;
    };
    for (int steps = 0; steps < 64; ++steps) {
        switch (JxlDecoderProcessInput(dec.get())) {
            case JXL_DEC_BASIC_INFO: {
                if (JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS) return false;
                const qint64 pixels = qint64(info.xsize) * info.ysize;
                if (info.xsize == 0 || info.ysize == 0 || pixels > kMaxJxlPixels) return false;
                header->ok = true;
                header->size = QSize(int(info.xsize), int(info.ysize));
                header->orientation = std::clamp(int(info.orientation), 1, 8);
                if (!out) return true;
                if (header->size != storedSize) return false;
                break;
            }
            case JXL_DEC_JPEG_RECONSTRUCTION:
                jpegReconstruction = true;
                break;
            case JXL_DEC_COLOR_ENCODING:
                if (icc) {
                    size_t size = 0;
                    if (JxlDecoderGetICCProfileSize(dec.get(), &format, JXL_COLOR_PROFILE_TARGET_DATA, &size) ==
                            JXL_DEC_SUCCESS &&
                        size > 0 && size < 16 * 1024 * 1024) {
                        icc->resize(qsizetype(size));
                        if (JxlDecoderGetColorAsICCProfile(dec.get(), &format, JXL_COLOR_PROFILE_TARGET_DATA,
                                                           reinterpret_cast<uint8_t*>(icc->data()),
                                                           size) != JXL_DEC_SUCCESS)
                            icc->clear();
                    }
                }
                if (!makePicture()) return false;
                break;
            case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
                if (!makePicture()) return false;
                // Rows of the picture are padded to 4 bytes; the decoder writes them packed.
                format.align = size_t(out->bytesPerLine());
                size_t size = 0;
                if (JxlDecoderImageOutBufferSize(dec.get(), &format, &size) != JXL_DEC_SUCCESS ||
                    size > size_t(out->sizeInBytes()) ||
                    JxlDecoderSetImageOutBuffer(dec.get(), &format, out->bits(), size_t(out->sizeInBytes())) !=
                        JXL_DEC_SUCCESS)
                    return false;
                break;
            }
            case JXL_DEC_FULL_IMAGE:  // the first frame: the picture, in libjxl's byte order
                return true;
            default:  // an error, or the file ended before the picture
                return false;
        }
    }
    return false;
}

}  // namespace

bool looksLikeJxl(const QByteArray& head) {
    const JxlSignature s = JxlSignatureCheck(reinterpret_cast<const uint8_t*>(head.constData()), size_t(head.size()));
    return s == JXL_SIG_CODESTREAM || s == JXL_SIG_CONTAINER;
}

JxlHeader readJxlHeader(const QString& path) {
    JxlHeader h;
    if (!decode(readWhole(path), &h, nullptr, QSize(), nullptr)) h.ok = false;
    return h;
}

QImage decodeJxl(const QString& path, QSize storedSize, QByteArray* iccProfile, QSize size) {
    JxlHeader h;
    QImage img;
    if (!decode(readWhole(path), &h, &img, storedSize, iccProfile)) return {};
    if (img.format() == QImage::Format_RGBX8888 && size.isValid() && !size.isEmpty() && size != img.size())
        return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    if (img.format() == QImage::Format_RGBX8888 || img.format() == QImage::Format_RGBA8888)
        img = std::move(img).convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return img;
}

}  // namespace av::picture
