/*
 * Shrinks a luma and chroma picture and converts it to RGB. isShrinkable checks the sizes, steps,
 * bit depth and matrix. shrinkYCbCrToRgb then has AreaShrinker average each of the three planes to
 * the output size on its own, and converts only the averaged pixels. The conversion is a linear
 * map plus an offset, so averaging first matches converting first, except where a channel clamps.
 */
#include "common/picture/YCbCrShrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/picture/AreaShrinker.h"

namespace av::picture {

namespace {

// An axis of `samples` stored samples, each spanning `step` of the picture's `length` pixels,
// averaged to `outputs` pixels: each output pixel the area of the picture it covers (in units
// of 1 / outputs of a picture pixel).
AreaAxis axisFor(int samples, int length, int step, int outputs) {
    // For example, a picture 4000 pixels wide shrunk to 1000, with chroma step 2, gives 2000
    // samples, each spanning 2000 units. The product is taken in 64 bits.
    return {samples, outputs, qint64(outputs) * step, length};
}

// `plane` averaged to `out` pixels, as floating-point numbers of its own scale.
template <typename Sample>
std::vector<float> averaged(const YCbCrPlane& plane, QSize picture, int stepX, int stepY, QSize out) {
    // One float per output pixel, row after row, starting at zero.
    std::vector<float> result(size_t(out.width()) * size_t(out.height()), 0.0f);
    AreaShrinker<Sample> shrinker(axisFor(plane.size.width(), picture.width(), stepX, out.width()),
                                  axisFor(plane.size.height(), picture.height(), stepY, out.height()), 1,
                                  [&](int row, const typename AreaShrinker<Sample>::Value* means) {
                                      std::copy_n(means, out.width(), result.begin() + qsizetype(row) * out.width());
                                  });
    if (!shrinker.ok()) return {};
    for (int y = 0; y < plane.size.height(); ++y)
        shrinker.addRow(reinterpret_cast<const Sample*>(plane.data + qsizetype(y) * plane.stride));
    // An empty vector signals failure, and the caller checks for it.
    if (!shrinker.finished()) return {};
    return result;
}

bool planeFits(const YCbCrPlane& plane, QSize size, int bytes) {
    return plane.data && plane.size == size && plane.stride >= size.width() * bytes;
}

}  // namespace

bool isShrinkable(const YCbCrPicture& p) {
    if (p.size.isEmpty() || p.bits < 8 || p.bits > 16) return false;
    if ((p.chromaStepX != 1 && p.chromaStepX != 2) || (p.chromaStepY != 1 && p.chromaStepY != 2)) return false;
    // Requiring kr + kb < 1 keeps kg above zero for the divisions that derive the green
    // coefficients.
    if (!(p.kr > 0 && p.kb > 0 && p.kr + p.kb < 1)) return false;
    const int bytes = p.bits > 8 ? 2 : 1;
    // Chroma sizes round up: a width of 4001 at step 2 needs 2001 samples.
    const QSize chroma((p.size.width() + p.chromaStepX - 1) / p.chromaStepX,
                       (p.size.height() + p.chromaStepY - 1) / p.chromaStepY);
    return planeFits(p.y, p.size, bytes) && planeFits(p.cb, chroma, bytes) && planeFits(p.cr, chroma, bytes);
}

QImage shrinkYCbCrToRgb(const YCbCrPicture& p, QSize size) {
    // A size larger than the picture in either direction gives a null image; nothing is enlarged.
    if (!isShrinkable(p) || size.isEmpty() || size.width() > p.size.width() || size.height() > p.size.height())
        return {};
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull()) return {};
    const auto average = [&](const YCbCrPlane& plane, int stepX, int stepY) {
        return p.bits > 8 ? averaged<quint16>(plane, p.size, stepX, stepY, size)
                          : averaged<quint8>(plane, p.size, stepX, stepY, size);
    };
    const std::vector<float> y = average(p.y, 1, 1), cb = average(p.cb, p.chromaStepX, p.chromaStepY),
                             cr = average(p.cr, p.chromaStepX, p.chromaStepY);
    if (y.empty() || cb.empty() || cr.empty()) return {};

    // To numbers of 0 to 255 (luma) and -127.5 to 127.5 (chroma), from the stored scale.
    const int deeper = p.bits - 8;
    // At 8 bits the centre is 128; at 10 bits it is 512.
    const float centre = float(1 << (p.bits - 1));
    const float lumaOffset = p.fullRange ? 0.0f : float(16 << deeper);
    // For limited range at 10 bits, the offset is 64 and the luma scale is 255/876. For full range
    // at 8 bits, the scale is 1.
    const float lumaScale = p.fullRange ? 255.0f / float((1 << p.bits) - 1) : 255.0f / float(219 << deeper);
    const float chromaScale = p.fullRange ? 255.0f / float((1 << p.bits) - 1) : 255.0f / float(224 << deeper);
    const float kg = 1 - p.kr - p.kb;
    const float rCr = 2 * (1 - p.kr), bCb = 2 * (1 - p.kb);
    // With BT.601 (kr 0.299, kb 0.114), these give rCr 1.402, bCb 1.772, gCb about -0.344 and gCr
    // about -0.714.
    const float gCb = -2 * p.kb * (1 - p.kb) / kg, gCr = -2 * p.kr * (1 - p.kr) / kg;
    const auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    for (int row = 0; row < size.height(); ++row) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(row));
        const size_t at = size_t(row) * size_t(size.width());
        for (int x = 0; x < size.width(); ++x) {
            const float l = (y[at + x] - lumaOffset) * lumaScale;
            const float b = (cb[at + x] - centre) * chromaScale, r = (cr[at + x] - centre) * chromaScale;
            // At full range and 8 bits, Y 128 with Cb and Cr 128 gives b = r = 0 and grey (128,
            // 128, 128).
            dst[x] = qRgb(channel(l + rCr * r), channel(l + gCb * b + gCr * r), channel(l + bCb * b));
        }
    }
    return out;
}

}  // namespace av::picture
