/*
 * Picks which picture a slideshow tick shows by moving the counter in the show's direction past
 * numbers that cannot be shown, and clamps the counter to 16 bits.
 */
#include "slideshow/TickPlan.h"

#include <algorithm>

namespace av::slideshow {

TickPlan planTick(int scount, int stp, int maxid, const std::function<bool(int)>& showable) {
    // Any step other than +1 or -1 ends the tick hidden and leaves the counter as it was; a step
    // of 0 would otherwise loop forever on a number that cannot be shown.
    if (stp != 1 && stp != -1) return {TickPlan::Outcome::EndHidden, 0, scount};
    int n = scount;
    while (n < 1 || !showable(n)) {
        n += stp;
        if (n > maxid + 1 || n < 1) return {TickPlan::Outcome::EndHidden, 0, n};
    }
    const int next = n + stp;
    // For example, with maxid 5, stp +1 and n 5, next is 6, which is past maxid, so picture 5 is
    // shown and the show ends with it on view.
    const bool goesOn = next >= 1 && next <= maxid;
    return {goesOn ? TickPlan::Outcome::Show : TickPlan::Outcome::ShowAndEnd, n, next};
}

std::int16_t storedCounter(int counter) { return static_cast<std::int16_t>(std::clamp(counter, -32768, 32767)); }

}  // namespace av::slideshow
