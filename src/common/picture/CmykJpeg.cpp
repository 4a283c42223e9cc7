/*
 * Reads a CMYK or YCCK JPEG whole into memory, decodes it with libjpeg at a scale in eighths, and
 * passes the four-byte samples to cmykToSrgb for conversion. Any libjpeg error jumps back out of
 * the decode and yields a null picture.
 */
#include "common/picture/CmykJpeg.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "common/FileNames.h"
#include "common/picture/ColourProfile.h"

namespace av::picture {

namespace {

// Files larger than this are not read, and decodeCmykJpeg returns a null picture.
constexpr qint64 kLargestFile = 256LL * 1024 * 1024;

// The error manager is the first member, so the pointer libjpeg holds in info->err can be cast
// back to the whole struct in leave.
struct ErrorJump {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg's error exit must not return; this jumps to the setjmp in decodeSamples, which destroys
// the decompressor and returns false.
[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
void quiet(j_common_ptr) {}

// Decodes into `samples` (rows of 4 bytes a pixel); false on any error. Kept free of C++
// objects with destructors between setjmp and the end, which longjmp would skip.
bool decodeSamples(const QByteArray& bytes, QSize storedSize, int eighths, std::vector<uchar>* samples, int* width,
                   int* height) {
    jpeg_decompress_struct info;
    ErrorJump err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = leave;
    err.mgr.output_message = quiet;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    // A file whose size or channel count no longer matches what was stored is refused rather than
    // decoded.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.num_components != 4 ||
        QSize(int(info.image_width), int(info.image_height)) != storedSize) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_CMYK;  // YCCK is turned into CMYK by libjpeg
    // With eighths 4, a 1000 by 600 picture comes out at about 500 by 300.
    info.scale_num = unsigned(eighths);
    info.scale_denom = 8;
    info.dct_method = JDCT_ISLOW;  // as Qt's reader decodes
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 4;
    samples->resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = samples->data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    *width = int(info.output_width);
    *height = int(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

QImage decodeCmykJpeg(const QString& path, QSize storedSize, int eighths, const QByteArray& icc, bool inverted) {
    if (eighths < 1 || eighths > 8 || storedSize.isEmpty()) return {};
    QFile file;
    if (!filenames::openForReading(file, path) || file.size() > kLargestFile) return {};
    const QByteArray bytes = file.readAll();
    std::vector<uchar> samples;
    int width = 0, height = 0;
    if (!decodeSamples(bytes, storedSize, eighths, &samples, &width, &height)) return {};
    // The line stride passed here matches the 4 bytes a pixel that decodeSamples wrote.
    return cmykToSrgb(samples.data(), width, height, qsizetype(width) * 4, icc, inverted);
}

}  // namespace av::picture
