/*
 * Holds the twips-per-pixel scale, 15 by default; non-positive values are ignored.
 */
#include "common/Twips.h"

namespace av::twips {
namespace {
double g_perPixel = 15.0;
}
void setPerPixel(double twipsPerPixel) {
    if (twipsPerPixel > 0) g_perPixel = twipsPerPixel;
}
double perPixel() { return g_perPixel; }
}  // namespace av::twips
