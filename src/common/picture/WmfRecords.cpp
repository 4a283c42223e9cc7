#include "common/picture/WmfRecords.h"

namespace av::picture {

bool looksLikeWmf(const QByteArray& head) {
    if (head.size() < 18) return false;
    const auto* d = reinterpret_cast<const uchar*>(head.constData());
    if (d[0] == 0xD7 && d[1] == 0xCD && d[2] == 0xC6 && d[3] == 0x9A) return true;
    const int type = d[0] | (d[1] << 8), headerWords = d[2] | (d[3] << 8), version = d[4] | (d[5] << 8);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0300 || version == 0x0100);
}

// The header's largest record must fit in the file. The metafile library reserves a
// buffer of that size before it reads a record, so a header that lies would cost
// gigabytes before the file is refused.
bool headerFitsFile(const QByteArray& bytes) {
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 n = bytes.size();
    const qint64 at = (n >= 22 && d[0] == 0xD7 && d[1] == 0xCD && d[2] == 0xC6 && d[3] == 0x9A) ? 22 : 0;
    if (at + 18 > n) return false;
    const quint64 maxRecordWords =
        quint64(d[at + 12]) | (quint64(d[at + 13]) << 8) | (quint64(d[at + 14]) << 16) | (quint64(d[at + 15]) << 24);
    return maxRecordWords * 2 <= quint64(n - at);
}

// The sign of lfHeight of every CREATEFONTINDIRECT record, read from the records
// ourselves. Placeable key, then the header, then records of (size in words, function).
QVector<bool> fontCellHeights(const QByteArray& bytes) {
    QVector<bool> cells;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 n = bytes.size();
    auto u16 = [&](qint64 o) { return quint32(d[o] | (d[o + 1] << 8)); };
    qint64 pos = (n >= 22 && u16(0) == 0xCDD7 && u16(2) == 0x9AC6) ? 22 : 0;
    if (pos + 18 > n) return cells;
    pos += qint64(u16(pos + 2)) * 2;
    while (pos + 6 <= n) {
        const qint64 words = qint64(u16(pos)) | (qint64(u16(pos + 2)) << 16);
        const quint32 function = u16(pos + 4);
        if (words < 3 || function == 0) break;
        if (function == 0x02FB && pos + 8 <= n) cells.append(qint16(u16(pos + 6)) > 0);
        pos += words * 2;
    }
    return cells;
}

// A device-independent bitmap as stored in a metafile record: a BITMAPINFO and the pixels,
// without the file header a .bmp file starts with. We add that header and let Qt read it.
QImage dibToImage(const uchar* buf, qint64 len) {
    if (!buf || len < 16) return {};
    auto u16 = [&](qint64 o) { return o + 2 <= len ? quint32(buf[o] | (buf[o + 1] << 8)) : 0u; };
    auto u32 = [&](qint64 o) { return o + 4 <= len ? (u16(o) | (u16(o + 2) << 16)) : 0u; };
    const quint32 headerSize = u32(0);
    if (headerSize < 12 || headerSize > quint32(len)) return {};
    quint64 paletteBytes = 0;
    if (headerSize == 12) {
        const quint32 bits = u16(10);
        if (bits <= 8) paletteBytes = 3ull << bits;
    } else {
        const quint32 bits = u16(14);
        const quint32 compression = u32(16);
        const quint32 used = u32(32);
        const quint64 entries = used ? used : (bits <= 8 ? (1ull << bits) : 0);
        paletteBytes = entries * 4;
        if (headerSize == 40 && compression == 3) paletteBytes += 12;
        if (headerSize == 40 && compression == 6) paletteBytes += 16;
    }
    const quint64 offBits = 14ull + headerSize + paletteBytes;
    if (offBits > quint64(len) + 14) return {};
    QByteArray file;
    file.reserve(int(len) + 14);
    auto put32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) file.append(char((v >> (8 * i)) & 0xFF));
    };
    file.append("BM", 2);
    put32(quint32(len + 14));
    put32(0);
    put32(quint32(offBits));
    file.append(reinterpret_cast<const char*>(buf), int(len));
    return QImage::fromData(file, "BMP");
}

}  // namespace av::picture
