/*
 * Writes 24-bit BMP data from any QImage, either as one byte array or straight to a file. Both
 * entry points first check that the total size fits 32 bits, flatten the image with opaqueRgb888,
 * and build the 54-byte header from its size. They then stream the rows through forEachRow:
 * encodeBmp24 appends each row to one buffer, while writeBmpFile writes each row to the file
 * saveFileWhole opens and stops at the first short write.
 */
#include "platform/BmpWriter.h"

#include "platform/WholeFileSave.h"

#include <QPainter>
#include <QtEndian>
#include <limits>

namespace av {

namespace {

constexpr int kHeaderBytes = 54;

void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// Each row is 3 bytes per pixel rounded up to a multiple of 4, so width 5 gives 15 bytes padded to
// 16; the sum is done in 64 bits so wide images do not overflow.
qint64 rowBytes(int width) { return (static_cast<qint64>(width) * 3 + 3) & ~qint64(3); }

// The file's sizes must fit its 32-bit fields.
bool fitsFormat(const QImage& image) {
    if (image.isNull()) return false;
    const qint64 total = kHeaderBytes + rowBytes(image.width()) * image.height();
    // The limit covers the whole file because offset 2 stores header plus pixels, so the pixel
    // byte count fits as well.
    return total <= std::numeric_limits<quint32>::max();
}

QByteArray header(int w, int h) {
    const quint32 pixelBytes = static_cast<quint32>(rowBytes(w) * h);
    QByteArray b(kHeaderBytes, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, kHeaderBytes + pixelBytes);
    put32(b, 10, kHeaderBytes);
    put32(b, 14, 40);
    put32(b, 18, static_cast<quint32>(w));
    put32(b, 22, static_cast<quint32>(h));  // positive: rows bottom-up
    put16(b, 26, 1);
    put16(b, 28, 24);
    put32(b, 30, 0);  // BI_RGB: uncompressed
    put32(b, 34, pixelBytes);
    put32(b, 38, 3780);  // 96 DPI in pixels per metre
    put32(b, 42, 3780);
    return b;
}

// Calls `sink` with each padded row, bottom row first, in BMP's blue-green-red order.
template <class Sink>
bool forEachRow(const QImage& rgb, Sink&& sink) {
    const int w = rgb.width();
    QByteArray row(rowBytes(w), '\0');
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar* src = rgb.constScanLine(y);
        char* dst = row.data();
        for (int x = 0; x < w; ++x) {
            // RGB888 scan lines hold red, green, blue, and BMP wants blue, green, red, so bytes 0
            // and 2 swap; the padding bytes stay zero from the row's creation.
            dst[3 * x] = static_cast<char>(src[3 * x + 2]);
            dst[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
            dst[3 * x + 2] = static_cast<char>(src[3 * x]);
        }
        if (!sink(row)) return false;
    }
    return true;
}

}  // namespace

QImage opaqueRgb888(const QImage& image) {
    if (!image.hasAlphaChannel()) return image.convertToFormat(QImage::Format_RGB888);
    QImage out(image.size(), QImage::Format_RGB888);
    // Images with alpha are painted over white, so their transparent parts come out white.
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

QByteArray encodeBmp24(const QImage& image) {
    if (!fitsFormat(image)) return QByteArray();
    const QImage rgb = opaqueRgb888(image);
    QByteArray b = header(rgb.width(), rgb.height());
    b.reserve(kHeaderBytes + rowBytes(rgb.width()) * rgb.height());
    forEachRow(rgb, [&b](const QByteArray& row) {
        b.append(row);
        return true;
    });
    return b;
}

bool writeBmpFile(const QImage& image, const QString& path, QString* error) {
    if (!fitsFormat(image)) {
        if (error) *error = image.isNull() ? QStringLiteral("no picture") : QStringLiteral("picture too large for BMP");
        return false;
    }
    const QImage rgb = opaqueRgb888(image);
    const QByteArray head = header(rgb.width(), rgb.height());
    return saveFileWhole(
        path,
        [&](QIODevice& f) {
            return f.write(head) == head.size() &&
                   forEachRow(rgb, [&f](const QByteArray& row) { return f.write(row) == row.size(); });
        },
        error);
}

}  // namespace av
