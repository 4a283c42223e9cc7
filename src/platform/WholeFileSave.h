#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace av {

// Saves a file whole or not at all. The bytes go to a temporary file in the target's
// folder; every byte must be written, including the tail the file object still buffers,
// and reach the disk (fsync) before the temporary is renamed over the target; the folder
// is synced after the rename. On any failure the temporary is removed, the old file is
// left byte for byte as it was, and `error` says why.
//
// `fill` writes the content and answers whether every write succeeded.
bool saveFileWhole(const QString& path, const std::function<bool(QIODevice&)>& fill, QString* error);

// The same for bytes already in memory.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace av
