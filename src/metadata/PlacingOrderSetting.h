#pragma once
// The placing order chosen in the menu "拡張", kept in the additions' settings file.
#include "metadata/PlacingOrder.h"

namespace av {
class Program;
namespace metadata {

// The line of album-viewer-extras.ini that holds it: placingOrder=asGiven|name|dateTaken|modified.
inline constexpr const char* kPlacingOrderKey = "placingOrder";

// The order new files are placed in; as given when the setting is missing or unknown.
PlacingOrder placingOrderSetting(Program& p);

}  // namespace metadata
}  // namespace av
