#pragma once
// The desktop's thumbnail cache as file managers and other viewers share it: PNG files under
// $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails), one folder per size, each named by the
// MD5 of the picture's file URI and carrying that URI and the file's modification time, so
// that a thumbnail of a file changed since is known to be stale. Files that a program could
// not read are remembered in a folder of that program's own under fail/.
#include <QImage>
#include <QSize>
#include <QString>

namespace av::thumbcache {

// What a thumbnail must match to belong to a file as it is now.
struct FileStamp {
    QString uri;        // file:///... percent-encoded
    qint64 mtime = -1;  // seconds since 1970
    qint64 size = -1;   // bytes
    bool valid() const { return mtime >= 0 && !uri.isEmpty(); }
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a plain file as it is on disk now; not valid when there is no such file.
FileStamp stampOf(const QString& path);

// The sizes kept: the longer side of a thumbnail is at most this many pixels.
enum class ThumbSize { Large = 256, XLarge = 512 };
inline constexpr ThumbSize kThumbSizes[] = {ThumbSize::Large, ThumbSize::XLarge};

// $XDG_CACHE_HOME/thumbnails, or ~/.cache/thumbnails when XDG_CACHE_HOME is unset or not an
// absolute path.
QString defaultCacheRoot();
// "<md5 of the URI in hex>.png".
QString entryName(const QString& uri);
// <root>/large/<name> or <root>/x-large/<name>.
QString entryPath(const QString& root, ThumbSize size, const QString& uri);
// <root>/fail/album-viewer-1.0/<name>: this program's record of files it could not read.
QString failPath(const QString& root, const QString& uri);

// The thumbnail in `path` when it belongs to the file as `stamp` describes it and has the
// shape of a picture of `natural` size; else a null image (missing, broken or stale).
QImage readThumbnail(const QString& path, const FileStamp& stamp, QSize natural);
// Writes `image` as the thumbnail of the file (creating the folders, mode 0700), whole or
// not at all, readable by the user alone (0600). `natural` is the picture's own size.
bool writeThumbnail(const QString& path, const QImage& image, const FileStamp& stamp, QSize natural,
                    QString* error = nullptr);

// The reason recorded in a fail entry that belongs to the file as it is now; an empty
// string when there is none or it is stale.
QString readFailure(const QString& path, const FileStamp& stamp);
bool writeFailure(const QString& path, const FileStamp& stamp, const QString& reason, QString* error = nullptr);

}  // namespace av::thumbcache
