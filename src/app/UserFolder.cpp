/*
 * Finds the per-user folder and the installed default KELM01.INI, and seeds the folder with a copy
 * of that file when it holds none.
 */
#include "app/UserFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/WholeFileSave.h"
#include "shell/SettingsFile.h"

namespace av::app {

QString userFolderPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/album-viewer");
}

QString installedDefaultSettings(const QString& programFolder) {
    // For a program in /usr/bin this gives /usr/share/album-viewer/KELM01.INI, since cleanPath
    // removes the "..".
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/album-viewer/") + kSettingsFileName);
}

bool prepareUserFolder(const QString& folder, const QString& defaultSettings, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error) *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    const QString target = QDir(folder).filePath(kSettingsFileName);
    // A dangling symbolic link counts as present too: exists() follows the link, isSymLink() does
    // not, so the link is left alone.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) return true;
    QFile source(defaultSettings);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(defaultSettings, source.errorString());
        return false;
    }
    // The whole default is read into memory and written in one step; the same error pointer goes
    // to writeFileAtomically.
    return writeFileAtomically(target, source.readAll(), error);
}

}  // namespace av::app
