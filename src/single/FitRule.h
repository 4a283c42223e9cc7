#pragma once
// The display box and the fit rule of the single-image window: a picture hangs from the
// top-left corner of the box and fills its full height when it is at least as tall in
// proportion as the box, otherwise its full width.
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <optional>

namespace av::single {

// The box a picture is fitted into: width and height in twips (16-bit) and their ratio.
struct DisplayBox {
    std::int16_t width = 0;
    std::int16_t height = 0;
    float ratio = 0;  // height / width
    bool operator==(const DisplayBox&) const = default;
};

// A box from a width and height in twips, each rounded half to even into 16 bits.
// nullopt when a side does not fit 16 bits or rounds to zero or less (no ratio can be
// formed); the caller then keeps the box it had.
std::optional<DisplayBox> makeDisplayBox(double width, double height);

// Width and height for a picture whose size in 0.01 mm is `himetric`, fitted into the
// box (pwidth3, pheight3) with ratio oritu. nullopt when the picture has no width or no
// height, so it cannot be measured.
std::optional<QSizeF> fitToBox(QSize himetric, std::int16_t pwidth3, std::int16_t pheight3, float oritu);

}  // namespace av::single
