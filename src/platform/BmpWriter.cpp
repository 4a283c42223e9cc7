#include "platform/BmpWriter.h"

#include <QSaveFile>
#include <QtEndian>

namespace av {

namespace {
void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }
}  // namespace

QByteArray encodeBmp24(const QImage& image) {
    const QImage img = image.convertToFormat(QImage::Format_RGB888);
    const int w = img.width(), h = img.height();
    const int rowBytes = (w * 3 + 3) & ~3;
    const quint32 pixelBytes = static_cast<quint32>(rowBytes) * static_cast<quint32>(h);
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, 54 + pixelBytes);
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<quint32>(w));
    put32(b, 22, static_cast<quint32>(h));
    put16(b, 26, 1);
    put16(b, 28, 24);
    put32(b, 30, 0);  // BI_RGB: uncompressed
    put32(b, 34, pixelBytes);
    put32(b, 38, 3780);  // 96 DPI in pixels per metre
    put32(b, 42, 3780);
    b.reserve(static_cast<int>(54 + pixelBytes));
    QByteArray row(rowBytes, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* src = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<char>(src[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(src[3 * x]);
        }
        b.append(row);
    }
    return b;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    if (f.write(bytes) != bytes.size()) {
        if (error) *error = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (error) *error = f.errorString();
        return false;
    }
    return true;
}

bool writeBmpFile(const QImage& image, const QString& path, QString* error) {
    if (image.isNull()) {
        if (error) *error = QStringLiteral("no picture");
        return false;
    }
    return writeFileAtomically(path, encodeBmp24(image), error);
}

}  // namespace av
