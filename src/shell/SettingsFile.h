#pragma once
// KELM01.INI: five items "label；value" in Shift_JIS (code page 932), written as one
// line of quoted items separated by commas and ended by CR LF.
#include <QByteArray>
#include <QString>
#include <optional>

#include "shell/AppState.h"

namespace av {

inline const QString kSettingsFileName = QStringLiteral("KELM01.INI");

// Splits the file's text into its first five items. Items are separated by commas and
// line ends; a quoted item keeps its commas and loses its quotes, an unquoted one loses
// the blanks around it. Returns fewer than five when the file holds fewer, and nullopt
// when a quoted item among the five is never closed (a file cut short).
std::optional<QStringList> splitSettingsItems(const QString& text);

// Parses the file's bytes; nullopt when the file is not valid Shift_JIS, holds fewer
// than five items, or an item does not give a 16-bit value.
std::optional<LayoutSettings> parseSettings(const QByteArray& bytes);

// The bytes of the file for these settings. A double quote inside a label cannot live
// inside a quoted item, so it is written doubled ("") and read back as one.
QByteArray encodeSettings(const LayoutSettings& s);

// LoadSettings: reads KELM01.INI from `folder`.
std::optional<LayoutSettings> loadSettings(const QString& folder);
// SaveSettings: writes KELM01.INI into `folder` whole or not at all (saveFileWhole), so
// a failed save keeps the old file as it was.
bool saveSettings(const LayoutSettings& s, const QString& folder, QString* error);

}  // namespace av
