#include "batch/WebAlbum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <map>
#include <unistd.h>

#include "batch/WebAlbumPages.h"
#include "common/Picture.h"
#include "platform/WholeFileSave.h"

namespace av::batch {

namespace {

// Marks a folder as a web album this program wrote, so that writing again may replace it.
const QString kMarker = QStringLiteral(".album-viewer-web-album");
constexpr int kJpegQuality = 88;

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush()) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    f.close();
    if (f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Transparent parts laid on `ground`, as the sheet draws them; JPEG has no transparency.
QImage opaqueOn(const QImage& image, const QColor& ground) {
    if (!image.hasAlphaChannel()) return image;
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(ground);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

bool writeJpeg(const QImage& image, const QString& path, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    QImageWriter writer(&f, "jpeg");
    writer.setQuality(kJpegQuality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image) || !f.flush() || f.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1: %2").arg(
            path, f.error() != QFileDevice::NoError ? f.errorString() : writer.errorString());
        return false;
    }
    return true;
}

// The picture drawn at exactly `size` pixels (a thumbnail is stretched to its place, as on
// the sheet).
QImage pictureAt(const Picture& picture, QSize size) {
    const QImage source = picture.imageForSize(size);
    if (source.isNull()) return {};
    if (source.size() == size) return source;
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Every byte of the folder's files on the disk before it is renamed into place.
bool syncFolder(const QString& folder, QString* error) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0) {
        *error = QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// Whether an existing folder may be replaced: empty, or an album written here.
bool replaceable(const QString& folder) {
    const QDir dir(folder);
    return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) ||
           QFileInfo(dir.filePath(kMarker)).isFile();
}

// Puts the finished folder at `target`: renamed there, or exchanged with the old album,
// which is then removed. False, with nothing changed, when that cannot be done.
bool putInPlace(const QString& built, const QString& target, bool* exchanged, QString* error) {
    const QByteArray from = QFile::encodeName(built), to = QFile::encodeName(target);
    const QFileInfo old(target);
    if (!old.exists() && !old.isSymLink()) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            *error = QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        return true;
    }
    if (old.isSymLink() || !old.isDir() || !replaceable(target)) {
        *error = QStringLiteral("%1: exists and is not a web album of this program; left as it is").arg(target);
        return false;
    }
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
        *error = QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The old album now sits at the temporary name, which its owner removes.
    *exchanged = true;
    return true;
}

}  // namespace

bool writeWebAlbum(const sheetfile::SheetRecord& sheet, const QString& sheetFolder, const QString& target,
                   QStringList* unreadable, QString* error, const std::function<void(int, int)>& progress) {
    const QFileInfo targetInfo(target);
    const QString suffix = targetInfo.suffix().toLower();
    const bool pageFile = !targetInfo.isDir() && (suffix == QLatin1String("html") || suffix == QLatin1String("htm"));
    // The folder that holds the album's files, and the paths between it and the index.
    const QString filesFolder = pageFile ? targetInfo.absolutePath() + QLatin1Char('/') +
                                               targetInfo.completeBaseName() + QStringLiteral("_files")
                                         : QDir::cleanPath(target);
    WebAlbumPaths paths;
    if (pageFile) {
        paths.filesFromIndex = targetInfo.completeBaseName() + QStringLiteral("_files/");
        paths.indexFromPage = QStringLiteral("../../") + targetInfo.fileName();
    } else {
        paths.indexFromPage = QStringLiteral("../index.html");
    }
    const QString parent = QFileInfo(filesFolder).absolutePath();
    if (!QFileInfo(parent).isDir()) {
        *error = QStringLiteral("%1: no such folder").arg(parent);
        return false;
    }
    if (pageFile && targetInfo.exists() && !targetInfo.isFile()) {
        *error = QStringLiteral("%1: exists and is not a file; left as it is").arg(target);
        return false;
    }
    if (QFileInfo(filesFolder).exists() &&
        (!QFileInfo(filesFolder).isDir() || QFileInfo(filesFolder).isSymLink() || !replaceable(filesFolder))) {
        *error = QStringLiteral("%1: exists and is not a web album of this program; left as it is").arg(filesFolder);
        return false;
    }

    QTemporaryDir built(parent + QStringLiteral("/.") + QFileInfo(filesFolder).fileName() + QStringLiteral("-XXXXXX"));
    if (!built.isValid()) {
        *error = QStringLiteral("%1: %2").arg(parent, built.errorString());
        return false;
    }
    // Readable as any other new folder of the user's (a web server may serve it).
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(built.path()).constData(), 0777 & ~mask);
    const QDir out(built.path());
    if (!out.mkpath(QStringLiteral("thumbs")) || !out.mkpath(QStringLiteral("pictures")) ||
        !out.mkpath(QStringLiteral("pages"))) {
        *error = QStringLiteral("%1: cannot make its folders").arg(built.path());
        return false;
    }
    if (!writeBytes(out.filePath(kMarker), QByteArrayLiteral("album-viewer web album\n"), error)) return false;

    std::vector<WebThumbnail> thumbnails;
    std::map<int, QString> captionOf;
    for (const sheetfile::Caption& c : sheet.captions) captionOf[c.number] = c.label.text;
    const int total = static_cast<int>(sheet.thumbnails.size());
    for (const sheetfile::Thumbnail& t : sheet.thumbnails) {
        WebThumbnail w;
        w.number = t.number;
        w.place = t.place;
        w.border = t.border;
        if (const auto it = captionOf.find(t.number); it != captionOf.end()) w.caption = it->second;
        const QString path = QDir(sheetFolder).absoluteFilePath(t.file);
        QString why;
        // The file is read only when it is a plain file: a pipe named in a sheet never ends.
        const PicturePtr picture = QFileInfo(path).isFile() ? Picture::load(path, &why) : nullptr;
        const QSize box(cssPixels(t.place.width), cssPixels(t.place.height));
        if (picture && !box.isEmpty()) {
            const QSize natural = picture->pixelSize();
            const QSize page = natural.width() > kWebPictureMaxSide || natural.height() > kWebPictureMaxSide
                                   ? natural.scaled(kWebPictureMaxSide, kWebPictureMaxSide, Qt::KeepAspectRatio)
                                   : natural;
            const QImage big = pictureAt(*picture, page);
            const QImage twice = pictureAt(*picture, box * 2);
            const QImage once =
                twice.isNull() ? QImage() : twice.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (!big.isNull() && !twice.isNull()) {
                if (!writeJpeg(opaqueOn(once, sheet.background), out.filePath(thumbnailFile(t.number, 1)), error) ||
                    !writeJpeg(opaqueOn(twice, sheet.background), out.filePath(thumbnailFile(t.number, 2)), error) ||
                    !writeJpeg(opaqueOn(big, Qt::white), out.filePath(pictureFile(t.number)), error))
                    return false;
                w.hasPicture = true;
            }
        }
        if (!w.hasPicture) *unreadable << path;
        thumbnails.push_back(w);
        if (progress) progress(static_cast<int>(thumbnails.size()), total);
    }
    for (std::size_t i = 0; i < thumbnails.size(); ++i)
        if (thumbnails[i].hasPicture && !writeBytes(out.filePath(pictureFilePage(thumbnails[i].number)),
                                                    picturePage(sheet, thumbnails, i, paths), error))
            return false;
    const QByteArray index = indexPage(sheet, thumbnails, paths);
    if (!pageFile && !writeBytes(out.filePath(QStringLiteral("index.html")), index, error)) return false;
    if (!syncFolder(built.path(), error)) return false;
    bool exchanged = false;
    if (!putInPlace(built.path(), filesFolder, &exchanged, error)) return false;
    // The old album (if any) now has the temporary name and goes with it.
    if (pageFile && !writeFileAtomically(target, index, error)) {
        // The page could not be replaced: its files go back as they were.
        const QByteArray from = QFile::encodeName(filesFolder), to = QFile::encodeName(built.path());
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), exchanged ? RENAME_EXCHANGE : 0);
        return false;
    }
    return true;
}

}  // namespace av::batch
