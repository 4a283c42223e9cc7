#pragma once
// Which picture a slideshow tick shows: the counter's number, or, when that thumbnail
// cannot be shown (removed, or its picture cannot be measured), the next number in the
// direction of the show that can, within the same tick.
#include <cstdint>
#include <functional>

namespace av::slideshow {

struct TickPlan {
    enum class Outcome {
        Show,        // show `number`; the show goes on with `next`
        ShowAndEnd,  // show `number`, then end the show with it on view
        EndHidden,   // nothing left to show in this direction: end with the picture hidden
    };
    Outcome outcome;
    int number = 0;  // the number shown (Show, ShowAndEnd)
    int next = 0;    // the counter after the tick
    bool operator==(const TickPlan&) const = default;
};

// `scount` is the number this tick tries first, `stp` the direction (+1 or -1), `maxid`
// the highest number on the sheet. Number 0 is the template and names no picture. A
// failed number moves the counter on by `stp`; the show ends, hidden, once the counter
// is past maxid + 1 or below 1. After a picture is shown, the counter moves on by `stp`
// and the show ends when it leaves 1..maxid.
TickPlan planTick(int scount, int stp, int maxid, const std::function<bool(int)>& showable);

// The counter kept in 16 bits; a counter beyond the range names no thumbnail.
std::int16_t storedCounter(int counter);

}  // namespace av::slideshow
