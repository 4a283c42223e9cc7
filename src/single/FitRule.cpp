/*
 * Builds the display box from twip sizes and fits a picture's size in 0.01 mm into it by comparing
 * height-to-width ratios.
 */
#include "single/FitRule.h"

#include "common/NumberRules.h"

namespace av::single {

std::optional<DisplayBox> makeDisplayBox(double width, double height) {
    const auto w = toInt32(width);
    const auto h = toInt32(height);
    if (!w || !h || *w <= 0 || *h <= 0) return std::nullopt;
    return DisplayBox{*w, *h, static_cast<float>(static_cast<float>(*h) / static_cast<float>(*w))};
}

std::optional<QSizeF> fitToBox(QSize himetric, std::int32_t pwidth3, std::int32_t pheight3, float oritu) {
    if (himetric.width() <= 0 || himetric.height() <= 0) return std::nullopt;
    const double r = static_cast<double>(himetric.height()) / static_cast<double>(himetric.width());
    // Example: picture 100x200 (r = 2) in box 1000x500 (oritu 0.5); r >= oritu, so the result is
    // 250x500, the full height.
    if (r >= static_cast<double>(oritu)) return QSizeF(pheight3 / r, pheight3);
    return QSizeF(pwidth3, r * pwidth3);
}

}  // namespace av::single
