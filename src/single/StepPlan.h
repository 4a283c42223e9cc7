#pragma once
// Which picture a step in the single-image window shows: the next (or previous) display
// number that can be shown, skipping removed thumbnails in the direction of the step.
#include <cstdint>
#include <functional>
#include <optional>

namespace av::single {

struct StepPlan {
    enum class Outcome {
        Show,         // show `number`
        Last,         // "last picture": nothing changes
        First,        // "first picture": nothing changes
        FirstHidden,  // "first picture" after the picture was hidden (all below were removed)
    };
    Outcome outcome;
    int number = 0;
    bool operator==(const StepPlan&) const = default;
};

using Showable = std::function<bool(int)>;

// The first number after `from` in direction `dir` (+1 or -1) within 1..maxid that is
// showable, or nullopt.
std::optional<int> nextShowable(int from, int dir, int maxid, const Showable& showable);

// `current` is the number parse of the label; nullopt when it holds no number, which
// counts as standing before the first picture.
StepPlan planStepForward(std::optional<std::int16_t> current, int maxid, const Showable& showable);
StepPlan planStepBackward(std::optional<std::int16_t> current, int maxid, const Showable& showable);

}  // namespace av::single
