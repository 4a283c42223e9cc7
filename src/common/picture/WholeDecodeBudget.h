#pragma once
// libheif and libjxl decode a picture only whole, and hold far more than its pixels while they
// do: measured on 12-megapixel photos, about 6 bytes a pixel for HEIC taken as its coded planes
// (10 as RGBA), 7 for AVIF decoded on one processor (14 when dav1d may use two: its per-frame
// buffers, see OneProcessor); for JPEG XL it depends on how the picture is coded (JxlDecoder:
// 6 for a recompressed JPEG, 8 for a lossy picture, up to 40 for one with an alpha channel).
// Two such decodes at once on the list builder's threads took a sheet of AVIF photos to 450 MB. A decode takes its
// share of one budget for the process first, and waits while the budget is spent by others; a decode alone is always
// let through, so that none waits for ever. The memory a decode freed is given back to the system when its lease ends.
// libjxl's decoder uses threads of its own meanwhile (its runner), so waiting costs it little time.
#include <QtGlobal>

namespace av::picture {

// Memory whole decodes may hold at once.
constexpr qint64 kWholeDecodeBudgetBytes = 200LL * 1024 * 1024;

// Held for the time of one whole decode of `bytes` (the estimate above).
class WholeDecodeLease {
public:
    explicit WholeDecodeLease(qint64 bytes);
    ~WholeDecodeLease();
    WholeDecodeLease(const WholeDecodeLease&) = delete;
    WholeDecodeLease& operator=(const WholeDecodeLease&) = delete;

    // Bytes held by all leases now (for tests).
    static qint64 heldBytes();

private:
    qint64 bytes_;
};

}  // namespace av::picture
