/*
 * Reads the stored placing-order keyword; a missing or unrecognised word gives the as-given order.
 */
#include "metadata/PlacingOrderSetting.h"

#include "extras/ExtrasSettings.h"

namespace av::metadata {

PlacingOrder placingOrderSetting(Program& p) {
    const QString word = extras::settings(p).text(QString::fromLatin1(kPlacingOrderKey), QString());
    return orderFromKeyword(word).value_or(PlacingOrder::AsGiven);
}

}  // namespace av::metadata
