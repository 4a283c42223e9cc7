#pragma once
// The per-user folder of an installed program, $XDG_CONFIG_HOME/album-viewer (by default
// ~/.config/album-viewer). Started from the desktop's menu the program has no folder of
// its own that holds KELM01.INI; it starts in this one instead, and saves there.
#include <QString>

namespace av::app {

// The folder's path (not created).
QString userFolderPath();

// Creates the folder when it is missing and, when it holds no KELM01.INI, puts a copy of
// `defaultSettings` (the file installed with the program) there. An existing KELM01.INI,
// broken or not, is never touched: the program's start-up judges it. False with a reason
// when the folder cannot be made or the copy cannot be written.
bool prepareUserFolder(const QString& folder, const QString& defaultSettings, QString* error);

// The settings file installed beside the program: <prefix>/share/album-viewer/KELM01.INI
// for a program in <prefix>/bin.
QString installedDefaultSettings(const QString& programFolder);

}  // namespace av::app
