#pragma once
// A tiny file system of the test's own (a tmpfs mounted in a temporary folder, which
// needs root, as in CI) that the test can fill to the byte, to make a save run out of
// space for real. Unmounted when the object goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/statvfs.h>

namespace av::test {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        path_ = dir_.filePath(QStringLiteral("disk"));
        QDir().mkpath(path_);
        mounted_ = QProcess::execute(QStringLiteral("mount"),
                                     {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                      QStringLiteral("size=%1k").arg(kilobytes), QStringLiteral("tmpfs"), path_}) == 0;
    }
    ~SmallDisk() {
        if (!mounted_) return;
        // A program under test may have made the disk its current folder.
        if (QDir::currentPath().startsWith(path_)) QDir::setCurrent(QDir::tempPath());
        QProcess::execute(QStringLiteral("umount"), {path_});
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

    // Bytes still free for a new file.
    qint64 freeBytes() const {
        struct statvfs s {};
        if (::statvfs(QFile::encodeName(path_).constData(), &s) != 0) return -1;
        return static_cast<qint64>(s.f_bavail) * static_cast<qint64>(s.f_frsize);
    }

    // Fills the disk with a file of its own until no more than `leave` bytes are free
    // (rounded down to the disk's block size). Returns the bytes left free.
    qint64 fillLeaving(qint64 leave) {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::Append | QIODevice::Unbuffered)) return -1;
        const QByteArray block(4096, 'f');
        while (freeBytes() > leave) {
            const qint64 chunk = std::min<qint64>(block.size(), freeBytes() - leave);
            if (filler.write(block.constData(), chunk) != chunk) break;
            filler.flush();
        }
        return freeBytes();
    }
    // Releases the filler so that saves fit again.
    void makeRoom() { QFile::remove(filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
};

}  // namespace av::test
