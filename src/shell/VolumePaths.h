#pragma once
// Folder paths against the mounted volumes that the drive list offers. A path belongs to
// the volume whose mount point is its longest leading part ("/home" holds "/home/a" but
// not "/homework"); the root "/" holds every absolute path.
#include <QString>
#include <QStringList>

namespace av {

// The volume of `volumes` that holds `path`, or "" when none does (an empty or relative
// path, or a list without the root).
QString volumeOf(const QString& path, const QStringList& volumes);

// The folder as the main window's folder label shows it: without a closing "/", so that
// folder + "/" + name is the full path; the root "/" gives the empty text.
QString folderLabelText(const QString& folder);

// The folder that opening `volume` in the directory list shows: `currentFolder` when it
// lies on that volume, otherwise the volume's mount point.
QString folderToOpenOnVolume(const QString& volume, const QString& currentFolder, const QStringList& volumes);

}  // namespace av
