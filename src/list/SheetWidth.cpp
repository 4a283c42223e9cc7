/*
 * Maps a sheet-width menu entry to a new sheet width in twips.
 */
#include "list/SheetWidth.h"

#include "common/NumberRules.h"

namespace av {

double sheetWidthFor(int entry, double screenWidth) {
    switch (entry) {
        case 1:
        case 2: {
            const double product = screenWidth * (entry == 1 ? 1.2 : 1.5);
            // 15360 x 1.5 = 23040 fits 16 bits and is rounded; 28800 x 1.2 = 34560 does not and
            // stays.
            if (const auto v = toInt16(product)) return *v;
            return product;
        }
        case 3:
            return screenWidth * 2;
        default:
            return screenWidth;
    }
}

}  // namespace av
