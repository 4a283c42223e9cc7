/*
 * Default picture load and BMP save, forwarding to Picture::load and writeBmpFile; subclasses may
 * override either.
 */
#include "platform/Platform.h"

#include "platform/BmpWriter.h"

namespace av {

PicturePtr Platform::loadPicture(const QString& path, QString* error) { return Picture::load(path, error); }

bool Platform::saveBmp(const QImage& image, const QString& path, QString* error) {
    return writeBmpFile(image, path, error);
}

}  // namespace av
