#include "platform/WholeFileSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace av {

namespace {

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString notOrdinaryFileReason() {
    return QStringLiteral("保存先が通常のファイルではありません（フォルダ、デバイス、パイプ、ソケットなど）。");
}

// False only when the target exists and is not an ordinary file. stat() follows a
// symbolic link, so a link counts as what it points to; a name that does not exist yet
// (or a dangling link) is a new file. Nothing is opened: a FIFO could hold the save.
bool mayReplace(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return true;
    return S_ISREG(st.st_mode);
}

// The temporary file as `fill` sees it. Qt's own file object keeps no reason when the
// disk takes part of a write and refuses the rest (its error then reads "Unknown
// error"), so the bytes go to the descriptor here, through a buffer of our own, and the
// first refusal's errno is kept. A QFile, so that a writer may set the file's rights.
class TemporaryOutput : public QFile {
public:
    explicit TemporaryOutput(int fd) : fd_(fd) {
        open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
    }
    // Writes out what is still buffered; false once any write has been refused.
    bool drain() {
        if (failed()) return false;
        const bool ok = writeAll(buffer_.constData(), buffer_.size());
        buffer_.clear();
        return ok;
    }
    bool failed() const { return !reason_.isEmpty(); }
    QString reason() const { return reason_; }

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (failed()) return -1;
        if (buffer_.size() + len > kBufferBytes && !drain()) return -1;
        if (len >= kBufferBytes) return writeAll(data, len) ? len : -1;
        buffer_.append(data, len);
        return len;
    }

private:
    static constexpr qint64 kBufferBytes = 64 * 1024;

    bool writeAll(const char* data, qint64 len) {
        while (len > 0) {
            const ssize_t n = ::write(fd_, data, static_cast<size_t>(len));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // A write that takes nothing without an error cannot make progress.
                reason_ = systemError(n < 0 ? errno : EIO);
                setErrorString(reason_);
                return false;
            }
            data += n;
            len -= n;
        }
        return true;
    }

    int fd_;
    QByteArray buffer_;
    QString reason_;
};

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
    if (!mayReplace(path)) {
        if (error) *error = notOrdinaryFileReason();
        return false;
    }
    QSaveFile f(path);
    auto fail = [&](const QString& why) {
        if (error) *error = why.isEmpty() ? QStringLiteral("write failed") : why;
        f.cancelWriting();
        return false;
    };
    if (!f.open(QIODevice::WriteOnly)) return fail(f.errorString());
    {
        TemporaryOutput out(f.handle());
        if (!out.isOpen()) return fail(out.errorString());
        // drain() writes the buffered tail and looks at the result, so a disk that fills
        // in the last bytes fails the save with its reason.
        if (!fill(out) || !out.drain()) return fail(out.reason());
    }
    QString syncError;
    if (!syncDescriptor(f.handle(), &syncError)) return fail(syncError);
    // Looked at again just before the rename: the name may have been taken meanwhile.
    if (!mayReplace(path)) return fail(notOrdinaryFileReason());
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
