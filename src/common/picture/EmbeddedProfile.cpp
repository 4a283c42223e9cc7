#include "common/picture/EmbeddedProfile.h"

#include <QFile>
#include <QList>
#include <QPointF>
#include <QtEndian>

#include <zlib.h>

#include <cmath>

#include "common/FileNames.h"
#include "common/picture/ColourProfile.h"

namespace av::picture {

namespace {

// A profile larger than this is not read (see ColourProfile.cpp).
constexpr qint64 kLargestProfile = 16 * 1024 * 1024;
// Files with more chunks before their pixels than this are not walked to the end.
constexpr int kMaxChunks = 10000;

// The zlib stream of a PNG iCCP chunk inflated, or empty when it is broken or would grow
// past the largest profile read.
QByteArray inflate(const QByteArray& compressed) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    z.avail_in = uInt(compressed.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (out.size() >= kLargestProfile) break;
        const qsizetype done = out.size();
        out.resize(std::min<qsizetype>(done + 64 * 1024, kLargestProfile));
        z.next_out = reinterpret_cast<Bytef*>(out.data() + done);
        z.avail_out = uInt(out.size() - done);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - qsizetype(z.avail_out));
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;
    }
    inflateEnd(&z);
    return status == Z_STREAM_END ? out : QByteArray();
}

bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// What a PNG without a profile says of its colours through gAMA and cHRM. Writers put
// gAMA 1/2.2 (with sRGB's chromaticities or none) to mean sRGB: such files stay as they
// are, like files that say nothing.
QByteArray pngChunkProfile(qint64 gama, const QList<quint32>& chrm) {
    if (gama <= 0 && chrm.isEmpty()) return {};
    QPointF white(0.3127, 0.3290), red(0.64, 0.33), green(0.30, 0.60), blue(0.15, 0.06);
    bool srgbPrimaries = true;
    if (chrm.size() == 8) {
        const auto at = [&](int i) { return QPointF(chrm[i] / 100000.0, chrm[i + 1] / 100000.0); };
        const QPointF given[4] = {at(0), at(2), at(4), at(6)};
        const QPointF standard[4] = {white, red, green, blue};
        for (int i = 0; i < 4; ++i)
            if (!near(given[i].x(), standard[i].x(), 0.001) || !near(given[i].y(), standard[i].y(), 0.001))
                srgbPrimaries = false;
        white = given[0], red = given[1], green = given[2], blue = given[3];
    }
    const bool srgbGamma = gama <= 0 || near(double(gama), 45455, 100);
    if (srgbGamma && srgbPrimaries) return {};
    TransferCurve curve;  // without gAMA, sRGB's
    if (gama > 0) curve = {TransferCurve::Gamma, 100000.0 / double(gama)};
    return rgbProfile(white, red, green, blue, curve);
}

// PNG: an 8-byte signature, then chunks of length (4, big-endian), type (4), data, CRC (4).
// The colour chunks stand before the pixel data (IDAT); iCCP and sRGB outrank gAMA and cHRM.
QByteArray pngProfile(QIODevice& d) {
    if (d.read(8) != QByteArray("\x89PNG\r\n\x1a\n", 8)) return {};
    qint64 gama = 0;
    QList<quint32> chrm;
    for (int i = 0; i < kMaxChunks; ++i) {
        const QByteArray head = d.read(8);
        if (head.size() != 8) break;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4, 4);
        if (type == "IDAT" || type == "IEND") break;
        if (type == "sRGB") return {};
        if (type == "iCCP" || type == "gAMA" || type == "cHRM") {
            if (length > kLargestProfile) return {};
            const QByteArray data = d.read(length);
            if (data.size() != qsizetype(length)) return {};
            if (type == "iCCP") {
                const qsizetype nameEnd = data.indexOf('\0');
                if (nameEnd < 1 || nameEnd > 79 || nameEnd + 2 > data.size() || data[nameEnd + 1] != 0) return {};
                return inflate(data.mid(nameEnd + 2));
            }
            if (type == "gAMA" && length == 4) gama = qFromBigEndian<quint32>(data.constData());
            if (type == "cHRM" && length == 32) {
                chrm.clear();
                for (int k = 0; k < 8; ++k) chrm.append(qFromBigEndian<quint32>(data.constData() + 4 * k));
            }
            if (!d.seek(d.pos() + 4)) break;
            continue;
        }
        if (!d.seek(d.pos() + qint64(length) + 4)) break;
    }
    return pngChunkProfile(gama, chrm);
}

// WebP: "RIFF", size, "WEBP", then chunks of fourcc (4), size (4, little-endian) and data
// padded to an even length; the extended form keeps the profile in "ICCP".
QByteArray webpProfile(QIODevice& d) {
    const QByteArray riff = d.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WEBP") return {};
    for (int i = 0; i < kMaxChunks; ++i) {
        const QByteArray head = d.read(8);
        if (head.size() != 8) return {};
        const quint32 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("ICCP")) {
            if (size > kLargestProfile) return {};
            const QByteArray icc = d.read(size);
            return icc.size() == qsizetype(size) ? icc : QByteArray();
        }
        // The profile comes before the picture's data.
        if (head.startsWith("VP8 ") || head.startsWith("VP8L") || head.startsWith("ANMF")) return {};
        if (!d.seek(d.pos() + qint64(size) + (size & 1))) return {};
    }
    return {};
}

// TIFF: the profile is tag 34675 of the first directory (its first page).
QByteArray tiffProfile(QIODevice& d) {
    const QByteArray header = d.read(8);
    if (header.size() != 8) return {};
    const bool little = header.startsWith("II");
    if (!little && !header.startsWith("MM")) return {};
    const auto u16 = [little](const char* p) {
        return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    };
    const auto u32 = [little](const char* p) {
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    if (u16(header.constData() + 2) != 42) return {};
    if (!d.seek(u32(header.constData() + 4))) return {};
    const QByteArray countBytes = d.read(2);
    if (countBytes.size() != 2) return {};
    const int count = u16(countBytes.constData());
    const QByteArray entries = d.read(qint64(count) * 12);
    for (int i = 0; i * 12 + 12 <= entries.size(); ++i) {
        const char* e = entries.constData() + i * 12;
        if (u16(e) != 34675) continue;
        const int type = u16(e + 2);
        const quint32 length = u32(e + 4);
        if ((type != 1 && type != 7) || length <= 4 || length > kLargestProfile) return {};
        if (!d.seek(u32(e + 8))) return {};
        const QByteArray icc = d.read(length);
        return icc.size() == qsizetype(length) ? icc : QByteArray();
    }
    return {};
}

}  // namespace

QByteArray embeddedProfile(QIODevice& device, const QByteArray& format) {
    if (format == "png") return pngProfile(device);
    if (format == "webp" || format == "webp-still") return webpProfile(device);
    if (format == "tiff") return tiffProfile(device);
    return {};
}

QByteArray embeddedProfile(const QString& path, const QByteArray& format) {
    if (format != "png" && format != "webp" && format != "webp-still" && format != "tiff") return {};
    QFile file;
    if (!filenames::openForReading(file, path)) return {};
    return embeddedProfile(file, format);
}

QByteArray joinJpegProfile(const QList<QByteArray>& payloads) {
    static const QByteArray kMark("ICC_PROFILE\0", 12);
    QList<QByteArray> pieces;
    int count = 0;
    for (const QByteArray& p : payloads) {
        if (!p.startsWith(kMark) || p.size() < 14) continue;
        const int seq = uchar(p[12]);
        const int n = uchar(p[13]);
        if (n == 0 || seq == 0 || seq > n || (count != 0 && n != count)) return {};
        if (count == 0) {
            count = n;
            pieces.resize(n);
        }
        if (!pieces[seq - 1].isNull()) return {};
        pieces[seq - 1] = p.mid(14);
        if (pieces[seq - 1].isNull()) pieces[seq - 1] = QByteArray("");
    }
    QByteArray icc;
    for (const QByteArray& piece : pieces) {
        if (piece.isNull()) return {};
        icc += piece;
    }
    return icc;
}

}  // namespace av::picture
