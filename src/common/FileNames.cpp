/*
 * Converts file names between the system's bytes and QString. Any byte outside well-formed UTF-8
 * is kept as the character kKeptByte plus its value, so toNative gives back the very bytes
 * fromNative read. shownName turns such names into display text. The POSIX calls that open, stat
 * and list files reach the system through toNative.
 */
#include "common/FileNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringDecoder>

namespace av::filenames {

namespace {
constexpr char16_t kKeptByte = 0xDC00;

// Only bytes 0x80 to 0xFF are kept this way, because every byte below 0x80 is well-formed UTF-8 on
// its own.
bool isKeptByte(QChar c) { return c.unicode() >= kKeptByte + 0x80 && c.unicode() <= kKeptByte + 0xFF; }

// The length of the well-formed UTF-8 sequence at `at`, or 0 when there is none.
int utf8SequenceAt(const QByteArray& b, int at) {
    const auto byte = [&b](int i) { return static_cast<unsigned char>(b[i]); };
    const unsigned char c = byte(at);
    if (c < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        // E0 80 80 is rejected here: an E0 lead needs a second byte from A0 up, as an F0 lead
        // needs one from 90 up, since anything lower would be an overlong form.
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the name is kept byte by byte.
    if (at + length > b.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

// One part of a path (between "/") as shown.
QString shownPart(const QString& part) {
    bool kept = false;
    for (QChar c : part) kept = kept || isKeptByte(c);
    QString text = part;
    if (kept) {
        // A part holding kept bytes is tried as Shift_JIS over its native bytes; when that fails,
        // each kept byte is shown as \x and two hex digits, such as \x83.
        QStringDecoder cp932("Shift_JIS");
        const QString decoded = cp932(toNative(part));
        if (!cp932.hasError()) {
            text = decoded;
        } else {
            text.clear();
            for (QChar c : part) {
                if (isKeptByte(c))
                    text += QLatin1String("\\x") +
                            QString::number(c.unicode() - kKeptByte, 16).toUpper().rightJustified(2, QLatin1Char('0'));
                else
                    text += c;
            }
        }
    }
    for (QChar& c : text) {
        // Control characters show as their pictures: 0x0A becomes U+240A, and 0x7F becomes U+2421.
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());  // "␊" for a newline
        if (c.unicode() == 0x7F) c = QChar(0x2421);
    }
    return text;
}

QDateTime localTime(const timespec& t) {
    // Whole milliseconds, with the rest of the nanoseconds dropped; the result is in local time.
    return QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}
}  // namespace

QString fromNative(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    int at = 0;
    while (at < bytes.size()) {
        const int length = utf8SequenceAt(bytes, at);
        if (length == 0) {
            // An ill-formed byte such as 0x83 becomes U+DC83, and the scan moves on by one byte.
            name += QChar(char16_t(kKeptByte + static_cast<unsigned char>(bytes[at])));
            ++at;
        } else {
            name += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        }
    }
    return name;
}

QByteArray toNative(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype from = 0;
    // Runs up to i == size so that the last run of ordinary characters is written out; each kept
    // character writes back its single byte.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isKeptByte(name[i])) continue;
        bytes += QStringView(name).mid(from, i - from).toUtf8();
        if (i < name.size()) bytes += char(name[i].unicode() - kKeptByte);
        from = i + 1;
    }
    return bytes;
}

QString shownName(const QString& name) {
    QStringList parts = name.split(QLatin1Char('/'));
    for (QString& part : parts) part = shownPart(part);
    return parts.join(QLatin1Char('/'));
}

bool openForReading(QFile& file, const QString& path) {
    if (path.isEmpty()) return false;
    // Without blocking: opening a FIFO for reading would wait for a writer.
    const int fd = ::open(toNative(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // Only regular files pass. Clearing the flags then makes reads block again, and with
    // AutoCloseHandle the QFile closes fd from here on.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

Status status(const QString& path) {
    Status s;
    struct stat st {};
    const QByteArray native = toNative(path);
    // An empty path or a failed stat returns the default Status; stat follows links.
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0) return s;
    s.exists = true;
    s.isFile = S_ISREG(st.st_mode);
    s.readable = ::access(native.constData(), R_OK) == 0;
    s.size = st.st_size;
    s.lastModified = localTime(st.st_mtim);
    return s;
}

namespace {
// The entries of the folder whose kind (as links lead) is `kind` (S_IFREG, S_IFDIR).
QStringList entriesOfKind(const QString& folder, mode_t kind) {
    QStringList names;
    DIR* dir = ::opendir(toNative(folder).constData());
    if (!dir) return names;
    while (const dirent* e = ::readdir(dir)) {
        // Skips . and .. and every hidden name.
        if (e->d_name[0] == '.') continue;
        struct stat st {};
        // Flag 0 follows links, so a broken link fails fstatat and is left out; names come in
        // readdir's order, unsorted.
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0 || (st.st_mode & S_IFMT) != kind) continue;
        names << fromNative(QByteArray(e->d_name));
    }
    ::closedir(dir);
    return names;
}
}  // namespace

QStringList regularFiles(const QString& folder) { return entriesOfKind(folder, S_IFREG); }

QStringList subfolders(const QString& folder) { return entriesOfKind(folder, S_IFDIR); }

bool isListableFolder(const QString& path) {
    struct stat st {};
    const QByteArray native = toNative(path);
    // X as well as R, since without search permission the folder's entries cannot be stat'ed.
    return !path.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(native.constData(), R_OK | X_OK) == 0;
}

}  // namespace av::filenames
