#pragma once
// A picture as video codecs store it (luma and two chroma planes, the chroma often at half the
// width or height) made small and turned into RGB. Each plane is averaged over the area each
// output pixel covers, at its own size, and only the small result is converted: a 12-megapixel
// photo is never held as RGB, and most of the work is one multiply-add a stored sample
// (common/picture/AreaShrinker).
#include <QImage>
#include <QSize>

#include <cstdint>

namespace av::picture {

struct YCbCrPlane {
    const std::uint8_t* data = nullptr;
    int stride = 0;  // bytes a row
    QSize size;
};

struct YCbCrPicture {
    QSize size;  // of the luma plane: the picture's
    YCbCrPlane y, cb, cr;
    // How many luma samples a chroma sample spans across and down (1 or 2).
    int chromaStepX = 1, chromaStepY = 1;
    // 8: a byte a sample; 9 to 16: two bytes a sample, in the machine's byte order.
    int bits = 8;
    // The matrix: the luma weights of red and of blue (BT.601: 0.299 and 0.114).
    float kr = 0.299f, kb = 0.114f;
    // Full range (0 to 255 at 8 bits) or limited (luma 16 to 235, chroma 16 to 240).
    bool fullRange = true;
};

// True when the planes are of the sizes `picture` says, the steps and bits are ones the
// shrinking reads, and the matrix is one.
bool isShrinkable(const YCbCrPicture& picture);

// `picture` averaged down to `size` (no larger than the picture either way) and converted to
// RGB: RGB32; null when it is not shrinkable or `size` is not such a size.
QImage shrinkYCbCrToRgb(const YCbCrPicture& picture, QSize size);

}  // namespace av::picture
