#pragma once
#include <QString>
#include <optional>

#include "shell/AppState.h"

namespace av {
class Program;
// "初期値呼出" puts these texts into the five boxes.
inline const char* const kDefaultBoxTexts[5] = {"720", "120", "350", "0", "-280"};
// Reads the five box texts as values in effect; on a text that is not a number or does
// not fit 16 bits, returns nullopt and the number (0-4) of the first such box.
std::optional<LayoutSettings> layoutFromTexts(const LayoutSettings& current, const QString texts[5], int* badBox);
void connectDetailedSettings(Program& p);
}  // namespace av
