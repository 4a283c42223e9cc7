#pragma once
// Reading and writing single files in a folder the program did not name (the desktop's
// thumbnail cache, which any program of the user, or anyone who could write there, may have
// filled). What is found there is opened only when it is a regular file: a symbolic link is
// never followed, a FIFO or a device never blocks the reader, and a write never goes through a
// link to the file it points at. Unlike saveFileWhole (the user's own saves, which write
// through a link to a regular file as the user asked), a write here replaces the name itself.
#include <QByteArray>
#include <QString>

namespace av::thumbcache {

// The bytes of the file at `path` when it is a regular file (not a link to one) of at most
// `maxBytes` bytes; false for anything else (missing, a link, a FIFO, a device, a folder, too
// large, unreadable). Never blocks on what it finds.
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes);

// Puts `bytes` at `path` whole or not at all: a new file beside it (mode 0600), every byte
// written and synced, then renamed over the name itself, so that whatever was there (a file, a
// link, a FIFO) is replaced and never written through; a folder there stays and the write
// fails. The folder must exist.
bool replaceWithNewFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

}  // namespace av::thumbcache
