/*
 * Matches absolute paths to mount points: liesOn tests containment on whole path components, and
 * volumeOf keeps the longest matching mount, which folderToOpenOnVolume uses to decide between the
 * current folder and the mount point.
 */
#include "shell/VolumePaths.h"

namespace av {

namespace {
// True when `folder` is `mount` itself or lies below it.
bool liesOn(const QString& folder, const QString& mount) {
    if (mount.isEmpty()) return false;
    // Needed because m + "/" would give "//", which matches nothing.
    if (mount == QLatin1String("/")) return folder.startsWith(QLatin1Char('/'));
    QString m = mount;
    while (m.size() > 1 && m.endsWith(QLatin1Char('/'))) m.chop(1);
    return folder == m || folder.startsWith(m + QLatin1Char('/'));
}
}  // namespace

QString volumeOf(const QString& path, const QStringList& volumes) {
    if (!path.startsWith(QLatin1Char('/'))) return QString();
    QString best;
    int bestLen = -1;
    for (const QString& v : volumes) {
        if (!liesOn(path, v)) continue;
        // Lengths compare the forms without a closing slash, so "/home/" and "/home" weigh the
        // same; on a tie the first listed is kept.
        const int len = folderLabelText(v).size();
        if (len > bestLen) {
            best = v;
            bestLen = len;
        }
    }
    return best;
}

QString folderLabelText(const QString& folder) {
    QString text = folder;
    while (text.endsWith(QLatin1Char('/'))) text.chop(1);
    return text;
}

QString folderToOpenOnVolume(const QString& volume, const QString& currentFolder, const QStringList& volumes) {
    if (!currentFolder.isEmpty() && volumeOf(currentFolder, volumes) == volume) return currentFolder;
    return volume;
}

}  // namespace av
