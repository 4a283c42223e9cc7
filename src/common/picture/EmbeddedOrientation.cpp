#include "common/picture/EmbeddedOrientation.h"

#include <QFile>
#include <QtEndian>

#include "common/FileNames.h"
#include "common/picture/ExifOrientation.h"

namespace av::picture {

namespace {

// An EXIF block larger than this is not a camera's; it is not read.
constexpr quint32 kMaxExifBytes = 1024 * 1024;
// Files with more chunks before their pixels than this are not walked to the end.
constexpr int kMaxChunks = 10000;

const QByteArray kExifHeader("Exif\0\0", 6);

// The orientation of an EXIF block as these containers keep it: the TIFF structure
// itself, or (some writers) behind the "Exif\0\0" header of a JPEG segment.
int orientationOfBlock(const QByteArray& block) {
    return exifOrientation(block.startsWith(kExifHeader) ? block : kExifHeader + block);
}

// PNG: an 8-byte signature, then chunks of length (4, big-endian), type (4), data, CRC (4).
// eXIf stands before the pixel data (IDAT).
int pngOrientation(QIODevice& d) {
    if (d.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return 1;
    for (int i = 0; i < kMaxChunks; ++i) {
        const QByteArray head = d.read(8);
        if (head.size() != 8) return 1;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND") return 1;
        if (type == "eXIf") {
            if (length > kMaxExifBytes) return 1;
            const QByteArray block = d.read(length);
            return block.size() == qsizetype(length) ? orientationOfBlock(block) : 1;
        }
        if (!d.seek(d.pos() + qint64(length) + 4)) return 1;
    }
    return 1;
}

// WebP: "RIFF", size, "WEBP", then chunks of fourcc (4), size (4, little-endian) and data
// padded to an even length. The extended form (VP8X) may hold an "EXIF" chunk.
int webpOrientation(QIODevice& d) {
    const QByteArray riff = d.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WEBP") return 1;
    for (int i = 0; i < kMaxChunks; ++i) {
        const QByteArray head = d.read(8);
        if (head.size() != 8) return 1;
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("EXIF")) {
            if (size > kMaxExifBytes) return 1;
            const QByteArray block = d.read(size);
            return block.size() == qsizetype(size) ? orientationOfBlock(block) : 1;
        }
        if (!d.seek(d.pos() + qint64(size) + (size & 1))) return 1;
    }
    return 1;
}

}  // namespace

int embeddedOrientation(QIODevice& device, const QByteArray& format) {
    if (format == "png") return pngOrientation(device);
    if (format == "webp") return webpOrientation(device);
    return 1;
}

int embeddedOrientation(const QString& path, const QByteArray& format) {
    if (format != "png" && format != "webp") return 1;
    QFile file;
    if (!filenames::openForReading(file, path)) return 1;
    return embeddedOrientation(file, format);
}

}  // namespace av::picture
