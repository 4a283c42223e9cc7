#pragma once
// The display box and the fit rule of the single-image window: a picture hangs from the
// top-left corner of the box and fills its full height when it is at least as tall in
// proportion as the box, otherwise its full width.
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <optional>

namespace av::single {

// The box a picture is fitted into: width and height in twips and their ratio.
struct DisplayBox {
    std::int32_t width = 0;
    std::int32_t height = 0;
    float ratio = 0;  // height / width
    bool operator==(const DisplayBox&) const = default;
};

// A box from a width and height in twips, each rounded half to even to a whole twip.
// nullopt when a side is not a finite number that fits 32 bits or rounds to zero or
// less (no ratio can be formed); the caller then keeps the box it had.
std::optional<DisplayBox> makeDisplayBox(double width, double height);

// Width and height for a picture whose size in 0.01 mm is `himetric`, fitted into the
// box (pwidth3, pheight3) with ratio oritu. nullopt when the picture has no width or no
// height, so it cannot be measured.
std::optional<QSizeF> fitToBox(QSize himetric, std::int32_t pwidth3, std::int32_t pheight3, float oritu);

}  // namespace av::single
