#pragma once
// The number label of the single-image window records which picture is on view:
// "  N0. " and a number after enlarging, a size-mode change or a slideshow tick,
// "  NO." and a number after stepping. Both read back as the same number.
#include <QString>
#include <cstdint>
#include <optional>

namespace av::single {

// "  N0. " followed by the text (the selected number as the main window shows it).
QString shownCaption(const QString& numberText);
// "  NO." followed by the number.
QString steppedCaption(int number);

// Drops the first five characters and reads the rest, blanks allowed, as a 16-bit whole
// number. nullopt when no number is left (e.g. "  N0. " with nothing selected).
std::optional<std::int16_t> parseNumberLabel(const QString& caption);

}  // namespace av::single
