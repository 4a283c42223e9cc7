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
    const QImage pixels = opaqueRgb888(image);
    // The encoder stops at the first write the file refuses (a full disk); the reason
    // given is then the file's own.
    return saveFileWhole(
        path, [&pixels](QIODevice& f) { return QImageWriter(&f, "png").write(pixels); }, error);
}

}  // namespace av::formats
