#include "thumbcache/DesktopThumbnails.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>
#include <QUrl>

#include <cerrno>
#include <sys/stat.h>

#include "common/picture/RasterDecoder.h"
#include "thumbcache/CacheEntryFile.h"

namespace av::thumbcache {

namespace {

const QString kUriKey = QStringLiteral("Thumb::URI");
const QString kMTimeKey = QStringLiteral("Thumb::MTime");
const QString kSizeKey = QStringLiteral("Thumb::Size");
const QString kWidthKey = QStringLiteral("Thumb::Image::Width");
const QString kHeightKey = QStringLiteral("Thumb::Image::Height");
const QString kSoftwareKey = QStringLiteral("Software");
// Our own key in our own fail entries: why the file could not be read, so that the user is
// told the same reason without the file being read again.
const QString kReasonKey = QStringLiteral("X-AlbumViewer::Reason");
const QString kSoftware = QStringLiteral("album-viewer");
const QString kFailFolder = QStringLiteral("album-viewer-1.0");

// Entries are a few hundred kilobytes at most; anything far larger is not a thumbnail.
constexpr int kLargestEntryPixels = 1024 * 1024;
constexpr qint64 kLargestEntryBytes = 8LL * 1024 * 1024;

QString folderOf(ThumbSize size) {
    return size == ThumbSize::Large ? QStringLiteral("large") : QStringLiteral("x-large");
}

// True when the texts of `entry` name the file as it is now. Thumb::Size is optional in the
// standard; where it is given it must agree too.
bool belongsTo(const QImage& entry, const FileStamp& stamp) {
    if (entry.text(kUriKey) != stamp.uri) return false;
    bool ok = false;
    const qint64 mtime = entry.text(kMTimeKey).trimmed().toLongLong(&ok);
    if (!ok || mtime != stamp.mtime) return false;
    const QString size = entry.text(kSizeKey).trimmed();
    return size.isEmpty() || size.toLongLong() == stamp.size;
}

// Only a regular file is read: anything else found under the entry's name (a link, a FIFO,
// a device, a folder) is no entry, and the next write replaces it.
QImage readEntry(const QString& path) {
    QByteArray bytes;
    if (!readRegularFile(path, kLargestEntryBytes, &bytes)) return {};
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader r(&buffer, "png");
    r.setAutoTransform(false);
    const QSize size = r.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kLargestEntryPixels) return {};
    return r.read();
}

// Makes the folder and whichever of its parents are missing, readable by the user alone,
// as the standard asks of the cache's folders.
bool makeFolders(const QString& folder) {
    QStringList missing;
    for (QString f = QDir::cleanPath(folder); !QFileInfo::exists(f) && f != QDir::rootPath();
         f = QFileInfo(f).absolutePath())
        missing.prepend(f);
    for (const QString& f : missing)
        if (::mkdir(QFile::encodeName(f).constData(), S_IRWXU) != 0 && errno != EEXIST) return false;
    return QFileInfo(folder).isDir();
}

bool writeEntry(const QString& path, const QImage& image, QString* error) {
    if (!makeFolders(QFileInfo(path).absolutePath())) {
        if (error) *error = QStringLiteral("cannot make the folder");
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // zlib's middle level: measured on a 256-pixel photo thumbnail, as small as the
    // default level and written in less than half the time.
    writer.setQuality(50);
    if (!writer.write(image)) {
        if (error) *error = writer.errorString();
        return false;
    }
    // A new file renamed over the entry's name: never written through what is found there.
    return replaceWithNewFile(path, bytes, error);
}

QImage withStamp(QImage image, const FileStamp& stamp) {
    image.setText(kUriKey, stamp.uri);
    image.setText(kMTimeKey, QString::number(stamp.mtime));
    if (stamp.size >= 0) image.setText(kSizeKey, QString::number(stamp.size));
    image.setText(kSoftwareKey, kSoftware);
    return image;
}

}  // namespace

FileStamp stampOf(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    FileStamp s;
    s.uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    s.mtime = info.lastModified().toSecsSinceEpoch();
    s.size = info.size();
    return s;
}

QString defaultCacheRoot() {
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/thumbnails");
}

QString entryName(const QString& uri) {
    return QString::fromLatin1(QCryptographicHash::hash(uri.toUtf8(), QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QString entryPath(const QString& root, ThumbSize size, const QString& uri) {
    return root + QLatin1Char('/') + folderOf(size) + QLatin1Char('/') + entryName(uri);
}

QString failPath(const QString& root, const QString& uri) {
    return root + QStringLiteral("/fail/") + kFailFolder + QLatin1Char('/') + entryName(uri);
}

QImage readThumbnail(const QString& path, const FileStamp& stamp, QSize natural) {
    const QImage entry = readEntry(path);
    if (entry.isNull() || !belongsTo(entry, stamp)) return {};
    // A thumbnail has the picture's shape (to a pixel's rounding) and is never enlarged.
    const QSize shape = picture::fitWithin(natural, entry.size());
    if (std::abs(shape.width() - entry.width()) > 1 || std::abs(shape.height() - entry.height()) > 1) return {};
    return entry;
}

bool writeThumbnail(const QString& path, const QImage& image, const FileStamp& stamp, QSize natural, QString* error) {
    QImage entry = withStamp(image, stamp);
    entry.setText(kWidthKey, QString::number(natural.width()));
    entry.setText(kHeightKey, QString::number(natural.height()));
    return writeEntry(path, entry, error);
}

QString readFailure(const QString& path, const FileStamp& stamp) {
    const QImage entry = readEntry(path);
    if (entry.isNull() || !belongsTo(entry, stamp)) return {};
    const QString reason = entry.text(kReasonKey);
    return reason.isEmpty() ? picture::notAPictureText() : reason;
}

bool writeFailure(const QString& path, const FileStamp& stamp, const QString& reason, QString* error) {
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    mark = withStamp(mark, stamp);
    mark.setText(kReasonKey, reason);
    return writeEntry(path, mark, error);
}

}  // namespace av::thumbcache
