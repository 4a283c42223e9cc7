#pragma once
// The EXIF orientation that PNG files (an "eXIf" chunk) and WebP files (an "EXIF" chunk)
// carry. Qt's readers of these formats do not apply it, so it is read here, like the tag
// of a JPEG, and the picture is turned upright by the raster decoder.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace av::picture {

// 1..8; 1 when the file carries none, cannot be read, or is of another format. `format`
// is Qt's name for it ("png", "webp"). Reads only the chunk headers and the EXIF block.
int embeddedOrientation(const QString& path, const QByteArray& format);
// The same from an open device positioned at the start of the file.
int embeddedOrientation(QIODevice& device, const QByteArray& format);

}  // namespace av::picture
