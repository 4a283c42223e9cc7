#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace av {

// Saves a file whole or not at all. The bytes go to a temporary file in the target's
// folder; every byte must be written and reach the disk (fsync) before the temporary is
// renamed over the target; the folder is synced after the rename. On any failure the
// temporary is removed, the old file is left byte for byte as it was, and `error` says
// why: for a refused write the system's own reason (strerror, in the user's language
// where the system has it), never a bare "Unknown error".
//
// Only an ordinary file is replaced. A target that exists and is something else (a
// folder, a device, a FIFO, a socket, or a link to one of them) is refused and left as
// it is, without being opened. A link to an ordinary file is written through: the link
// stays and its target gets the new content.
//
// `fill` writes the content and answers whether every write succeeded. The device it
// gets is a QFileDevice.
bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error);

// The same for bytes already in memory.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace av
