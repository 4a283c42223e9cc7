#include "platform/WholeFileSave.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace av {

namespace {

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// fsync, retried when interrupted. A file system that cannot sync (EINVAL) has nothing
// more to give; any other error (a full disk, an I/O error) fails the save.
bool syncDescriptor(int fd, QString* error) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0 || errno == EINVAL) return true;
    if (error) *error = systemError(errno);
    return false;
}

// Makes the rename itself durable. By now the new file is whole and in place, so a
// folder that cannot be synced does not turn the save into a failure.
void syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    QString ignored;
    syncDescriptor(fd, &ignored);
    ::close(fd);
}

}  // namespace

bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error) {
    QSaveFile f(path);
    auto fail = [&](const QString& why) {
        if (error) *error = why.isEmpty() ? QStringLiteral("write failed") : why;
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    if (!fill(f)) return fail(f.errorString());
    // commit() would write the buffered tail without looking at the result: write it here
    // and check it, so a disk that fills in the last bytes fails the save.
    if (!f.flush()) return fail(f.errorString());
    QString syncError;
    if (!syncDescriptor(f.handle(), &syncError)) return fail(syncError);
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    // QSaveFile wrote through a symbolic link to its target; the rename happened there.
    const QFileInfo written(path);
    syncFolder(written.isSymLink() ? QFileInfo(written.canonicalFilePath()).absolutePath() : written.absolutePath());
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return saveFileWhole(
        path, [&bytes](QIODevice& f) { return f.write(bytes) == bytes.size(); }, error);
}

}  // namespace av
