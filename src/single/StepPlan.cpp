#include "single/StepPlan.h"

#include <algorithm>

namespace av::single {

std::optional<int> nextShowable(int from, int dir, int maxid, const Showable& showable) {
    for (int n = from + dir; n >= 1 && n <= maxid; n += dir)
        if (showable(n)) return n;
    return std::nullopt;
}

StepPlan planStepForward(std::optional<std::int16_t> current, int maxid, const Showable& showable) {
    const int n = current.value_or(0);
    if (maxid < n + 1) return {StepPlan::Outcome::Last};
    // Nothing showable up to maxid is the same as standing on the last picture.
    if (const auto next = nextShowable(std::max(n, 0), +1, maxid, showable)) return {StepPlan::Outcome::Show, *next};
    return {StepPlan::Outcome::Last};
}

StepPlan planStepBackward(std::optional<std::int16_t> current, int maxid, const Showable& showable) {
    if (!current || *current <= 1) return {StepPlan::Outcome::First};
    // Numbers above maxid name no thumbnail; the search starts below the label's number.
    if (const auto prev = nextShowable(*current, -1, std::max<int>(maxid, *current), showable))
        return {StepPlan::Outcome::Show, *prev};
    return {StepPlan::Outcome::FirstHidden};
}

}  // namespace av::single
