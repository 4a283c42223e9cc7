#include "formats/PngWriter.h"

#include <QImageWriter>

#include "platform/BmpWriter.h"
#include "platform/WholeFileSave.h"

namespace av::formats {

bool writePngFile(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("no picture");
        return false;
    }
    // Qt's encoder writes a 32-bit picture without alpha as three bytes a pixel, row by
    // row, the same bytes as from a 24-bit copy: no copy of a large album is made.
    const bool opaque = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_RGB888;
    const QImage pixels = opaque ? image : opaqueRgb888(image);
    // The encoder stops at the first write the file refuses (a full disk); the reason
    // given is then the file's own.
    return saveFileWhole(
        path, [&pixels](QIODevice& f) { return QImageWriter(&f, "png").write(pixels); }, error);
}

}  // namespace av::formats
