/*
 * Checks and decodes TGA files. readTgaHeader parses the 18-byte header and accepts it only when
 * the image type, pixel depth, colour map and size agree, and the file is long enough for the
 * smallest pixel data that size could take. decodeTga runs that check on the file's first bytes
 * and reads the whole file. It then decodes it with stb_image into RGBA, checks that the result
 * has the header's size, and converts and mirrors it.
 */
#include "common/picture/TgaDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <stb/stb_image.h>

#include <memory>

#include "common/FileNames.h"
#include "common/picture/RasterDecoder.h"

namespace av::picture {

namespace {

constexpr int kHeaderBytes = 18;

quint16 le16(const QByteArray& b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }

}  // namespace

bool hasTgaEnding(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0;
}

TgaHeader readTgaHeader(const QByteArray& head, qint64 fileSize) {
    TgaHeader h;
    if (head.size() < kHeaderBytes || fileSize < kHeaderBytes) return h;
    const auto byte = [&head](int at) { return quint8(head[at]); };
    // These are the standard TGA header offsets: ID length at 0, colour map type at 1, image type
    // at 2, map length at 5, map entry bits at 7, width at 12, height at 14, depth at 16 and the
    // descriptor at 17.
    const int idLength = byte(0), colourMapType = byte(1), type = byte(2);
    const int mapLength = le16(head, 5), mapEntryBits = byte(7);
    const int width = le16(head, 12), height = le16(head, 14), bits = byte(16);
    // Types 1 and 9 are colour-mapped; 9, 10 and 11 are the run-length forms of 1, 2 and 3.
    const bool mapped = type == 1 || type == 9;
    const bool runLength = type >= 9;
    if (type != 1 && type != 2 && type != 3 && type != 9 && type != 10 && type != 11) return h;
    if (colourMapType > 1 || (mapped && colourMapType != 1)) return h;
    if (bits != 8 && bits != 15 && bits != 16 && bits != 24 && bits != 32) return h;
    if (mapped && (bits != 8 || mapLength == 0)) return h;
    if (width == 0 || height == 0 || qint64(width) * height > kMaxDecodePixels) return h;
    const qint64 pixels = qint64(width) * height;
    const qint64 pixelBytes = (bits + 7) / 8;
    // The colour map sits between the ID field and the pixel data, with each entry's bits rounded
    // up to whole bytes.
    const qint64 mapBytes = colourMapType == 1 ? qint64(mapLength) * ((mapEntryBits + 7) / 8) : 0;
    const qint64 dataStart = kHeaderBytes + idLength + mapBytes;
    // Uncompressed data takes every pixel's bytes; a run-length packet codes at most 128
    // pixels in one byte and one pixel's bytes.
    const qint64 leastData = runLength ? (pixels + 127) / 128 * (1 + pixelBytes) : pixels * pixelBytes;
    // For example, 100 x 100 run-length pixels of 24 bits need at least (10000 + 127) / 128 = 79
    // packets of 4 bytes, 316 bytes, against 30000 bytes uncompressed.
    if (dataStart + leastData > fileSize) return h;
    h.ok = true;
    h.size = QSize(width, height);
    // Bit 4 of the descriptor byte marks rows stored from the right.
    h.rightToLeft = (byte(17) & 0x10) != 0;
    return h;
}

QImage decodeTga(const QString& path) {
    QFile file;
    if (!filenames::openForReading(file, path)) return {};
    const qint64 size = file.size();
    // peek leaves the read position at the start, so readAll below still gets the whole file.
    const TgaHeader header = readTgaHeader(file.peek(kHeaderBytes), size);
    if (!header.ok) return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size) return {};
    int w = 0, h = 0, channels = 0;
    // Asked for four channels, stb_image returns RGBA; channels still receives the file's own
    // count, which decides below whether alpha is kept.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.constData()), int(bytes.size()), &w, &h, &channels,
                              4),
        &stbi_image_free);
    // A decoded size other than the header's is refused.
    if (!pixels || QSize(w, h) != header.size) return {};
    const QImage rgba(pixels.get(), w, h, qsizetype(w) * 4, QImage::Format_RGBA8888);
    // A copy that owns its pixels, in the form the rest of the program draws fastest.
    QImage img = rgba.convertToFormat(channels == 2 || channels == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // stb_image turns rows stored from the bottom upright, but not rows stored from the right.
    if (header.rightToLeft) img = img.mirrored(true, false);
    return img;
}

}  // namespace av::picture
