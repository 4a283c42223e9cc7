/*
 * Builds the two caption forms of the number label and reads its number back.
 */
#include "single/NumberLabel.h"

#include "common/NumberRules.h"

namespace av::single {

QString shownCaption(const QString& numberText) { return QStringLiteral("  N0. ") + numberText; }

QString steppedCaption(int number) { return QStringLiteral("  NO.") + QString::number(number); }

// Skipping five characters of "  N0. " leaves a leading blank, which the parse allows.
std::optional<std::int16_t> parseNumberLabel(const QString& caption) { return parseInt16(caption.mid(5)); }

}  // namespace av::single
