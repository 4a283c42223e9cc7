#pragma once
// File names as the file system holds them: bytes, usually UTF-8, but not always (a zip
// made on a Japanese Windows and unpacked here gives Shift_JIS names). Qt turns every name
// into a QString through UTF-8 and loses the bytes that are not UTF-8: QDir leaves such
// files out, QFile opens another name. Here a name keeps each byte that is not UTF-8 as
// the lone surrogate U+DC00 + byte (which no UTF-8 name can hold), so that the string
// turns back into the very bytes; files with such names are opened and listed through
// these functions, and shown with `shownName`.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

namespace av::filenames {

// The name of the bytes: UTF-8 where they are UTF-8, every other byte kept as above.
QString fromNative(const QByteArray& bytes);
// The bytes of the name again (the inverse of fromNative).
QByteArray toNative(const QString& name);

// The text a person sees for a name or a path: each part of it that is not UTF-8 decoded as
// code page 932 (Shift_JIS as Windows writes it) when it is valid there, otherwise with each
// such byte written as "\xNN"; control characters (a newline) as their visible symbols
// ("␊"), so that every name stays on one line.
QString shownName(const QString& name);

// Opens a file for reading by the bytes of its name, only when it is a regular file (a
// link to one counts); never blocks on a FIFO or a device. The file's own name stays
// empty: readers that guess a type from the name's ending are given it separately.
bool openForReading(QFile& file, const QString& path);

struct Status {
    bool exists = false;
    bool isFile = false;  // a regular file, or a link to one
    bool readable = false;
    qint64 size = 0;
    QDateTime lastModified;  // local time
};
// What the file system says of the file at the path (following links).
Status status(const QString& path);

// The regular files of a folder (links to regular files count), hidden ones (".name")
// left out, by their names as fromNative gives them, in no particular order.
QStringList regularFiles(const QString& folder);
// The folders in a folder (links to folders count), hidden ones left out, likewise.
QStringList subfolders(const QString& folder);
// A folder whose entries this process may list and open.
bool isListableFolder(const QString& path);

}  // namespace av::filenames
