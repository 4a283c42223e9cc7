#pragma once
// How large a window's picture is printed.
#include <QImage>
#include <QSize>

namespace av {

// The size, in pixels of a page at screen resolution, of an image printed on a page
// whose printable area is `area`: the image's logical size (its pixels over its device
// pixel ratio, so that a grab from a high-resolution screen prints sharper, not larger),
// scaled down, same shape, when it is larger than the area.
QSize printedSize(const QImage& image, QSize area);

}  // namespace av
