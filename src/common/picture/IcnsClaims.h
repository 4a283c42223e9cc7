#pragma once
// Apple icon files (ICNS) are read by Qt's plugin, which believes the file's table of
// contents: a small file that claims a 2 GB icon or thousands of entries costs it tens of
// seconds and hundreds of megabytes. Before the plugin sees a file, its claims are checked
// against the file itself.
#include <QByteArray>

class QIODevice;

namespace av::picture {

// True when `head` starts as an ICNS file does.
bool looksLikeIcns(const QByteArray& head);

// True when the ICNS file on `device` (positioned at its start, `fileSize` bytes long) keeps
// within what a real icon file holds: its length within the file, at most a few dozen
// entries each within it, a table of contents (when there is one) that names the entries
// that follow with their true lengths, and embedded PNG pictures within the decode-pixel cap.
bool icnsClaimsHold(QIODevice& device, qint64 fileSize);

}  // namespace av::picture
