#include "thumbcache/CacheEntryFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace av::thumbcache {

namespace {

QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

// A descriptor closed when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return true;
}

bool syncDescriptor(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 || errno == EINVAL;  // a file system that cannot sync has nothing more to give
}

}  // namespace

bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes) {
    // O_NOFOLLOW refuses a link at the name; O_NONBLOCK keeps open() from waiting for a FIFO's
    // writer or a device; fstat of what was opened (not of the name, which may change under us)
    // decides.
    Descriptor file;
    file.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0) return false;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxBytes) return false;
    QByteArray read;
    read.reserve(static_cast<qsizetype>(st.st_size));
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        if (read.size() + n > maxBytes) return false;  // grew since fstat
        read.append(chunk, static_cast<qsizetype>(n));
    }
    *bytes = read;
    return true;
}

bool replaceWithNewFile(const QString& path, const QByteArray& bytes, QString* error) {
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // Hidden, in the same folder (the rename stays on one file system), named uniquely by
    // mkostemp, which creates it exclusively with mode 0600 and never through a link.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    Descriptor file;
    file.fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (file.fd < 0) return fail(error, systemError(errno));
    auto discard = [&](int err) {
        ::unlink(temp.constData());
        return fail(error, systemError(err ? err : EIO));
    };
    if (!writeAll(file.fd, bytes)) return discard(errno);
    if (!syncDescriptor(file.fd)) return discard(errno);
    if (::close(file.fd) != 0) {
        file.fd = -1;
        return discard(errno);
    }
    file.fd = -1;
    // rename() replaces the name: a link there is replaced by the new file, its target left
    // alone; a folder there makes it fail (EISDIR), and the temporary goes.
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0) return discard(errno);
    Descriptor dir;
    dir.fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) syncDescriptor(dir.fd);
    return true;
}

}  // namespace av::thumbcache
