/*
 * Reads the EXIF orientation tag and walks a JPEG's segments up to its first scan to gather
 * orientation, ICC profile pieces, the Adobe marker and frame details. TiffReader decodes the TIFF
 * structure inside an "Exif\0\0" payload for exifOrientation, which readJpegHeader calls on the
 * first EXIF APP1 segment. readJpegHeaderFromFile applies the same walk to the file's head only.
 */
#include "common/picture/ExifOrientation.h"

#include <QFile>

#include "common/FileNames.h"
#include "common/picture/EmbeddedProfile.h"

namespace av::picture {

namespace {

// Cameras put EXIF in the first APP1, well inside the head of the file; a frame header
// after a huge ICC profile may need more, so we read up to this much.
constexpr qint64 kHeadBytes = 1024 * 1024;

quint16 be16(const uchar* p) { return quint16((p[0] << 8) | p[1]); }

// Byte order comes from "II" or "MM"; anything else, or fewer than 8 bytes, sets n_ to zero so
// valid() is false. The readers do not check bounds, so callers check has() first.
class TiffReader {
public:
    TiffReader(const QByteArray& tiff) : d_(reinterpret_cast<const uchar*>(tiff.constData())), n_(tiff.size()) {
        if (n_ >= 8 && d_[0] == 'I' && d_[1] == 'I')
            little_ = true;
        else if (n_ >= 8 && d_[0] == 'M' && d_[1] == 'M')
            little_ = false;
        else
            n_ = 0;
    }
    bool valid() const { return n_ > 0; }
    // Example: off 10 and len 12 need at least 22 bytes of data.
    bool has(qint64 off, qint64 len) const { return off >= 0 && len >= 0 && off + len <= n_; }
    quint16 u16(qint64 off) const {
        const uchar* p = d_ + off;
        return little_ ? quint16(p[0] | (p[1] << 8)) : quint16((p[0] << 8) | p[1]);
    }
    quint32 u32(qint64 off) const {
        const uchar* p = d_ + off;
        return little_ ? quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24)
                       : (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }
    quint8 u8(qint64 off) const { return d_[off]; }

private:
    const uchar* d_;
    qint64 n_;
    bool little_ = true;
};

}  // namespace

// Only the first directory is searched for tag 0x0112, whose value sits in the entry's value field
// at offset 8. A SHORT value of 6 returns 6, while 9 or an unknown type returns 1.
int exifOrientation(const QByteArray& payload) {
    static const QByteArray kExif("Exif\0\0", 6);
    if (!payload.startsWith(kExif)) return 1;
    const QByteArray tiff = payload.mid(6);
    TiffReader t(tiff);
    if (!t.valid() || t.u16(2) != 42) return 1;
    const qint64 ifd = t.u32(4);
    if (!t.has(ifd, 2)) return 1;
    const int count = t.u16(ifd);
    for (int i = 0; i < count; ++i) {
        const qint64 e = ifd + 2 + qint64(i) * 12;
        if (!t.has(e, 12)) break;
        if (t.u16(e) != 0x0112) continue;
        const int type = t.u16(e + 2);
        if (t.u32(e + 4) < 1) return 1;
        qint64 value = 0;
        switch (type) {
            case 1:
            case 6:
                value = t.u8(e + 8);
                break;  // BYTE, SBYTE
            case 3:
            case 8:
                value = t.u16(e + 8);
                break;  // SHORT, SSHORT
            case 4:
            case 9:
                // The signed cast keeps a negative SLONG below 1, so it falls back to 1.
                value = qint32(t.u32(e + 8));
                break;  // LONG, SLONG
            default:
                return 1;
        }
        return (value >= 1 && value <= 8) ? int(value) : 1;
    }
    return 1;
}

// Only the first EXIF APP1 sets the orientation. Every complete APP2 payload is passed to
// joinJpegProfile, and only the first frame header is kept.
JpegHeader readJpegHeader(const QByteArray& bytes) {
    JpegHeader h;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 n = bytes.size();
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return h;
    h.isJpeg = true;
    bool orientationSeen = false;
    QList<QByteArray> iccPieces;
    qint64 pos = 2;
    while (pos + 4 <= n) {
        if (d[pos] != 0xFF) {  // junk between segments: look for the next marker
            ++pos;
            continue;
        }
        const uchar marker = d[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        // SOI, TEM and the restart markers carry no length field.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            pos += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end of image, start of scan
        const qint64 len = be16(d + pos + 2);
        if (len < 2) break;
        const qint64 body = pos + 4;
        const qint64 bodyLen = len - 2;
        if (marker == 0xE1 && !orientationSeen && body + bodyLen <= n) {
            const QByteArray payload = bytes.mid(body, bodyLen);
            if (payload.startsWith(QByteArray("Exif\0\0", 6))) {
                h.orientation = exifOrientation(payload);
                orientationSeen = true;
            }
        }
        if (marker == 0xE2 && body + bodyLen <= n) iccPieces.append(bytes.mid(body, bodyLen));
        if (marker == 0xEE && bodyLen >= 5 && body + 5 <= n && bytes.mid(body, 5) == "Adobe") h.adobe = true;
        // C4, C8 and CC share this range but are not frame headers.
        const bool isSof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (isSof && !h.hasFrame && body + 5 <= n) {
            h.hasFrame = true;
            h.progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            // The frame body is a precision byte, then height, then width, so width is read from
            // offset 3.
            h.frameSize = QSize(be16(d + body + 3), be16(d + body + 1));
            if (body + 6 <= n) h.components = d[body + 5];
        }
        // A segment running past the data still moves pos beyond n, which ends the loop.
        pos = body + bodyLen;
    }
    if (!iccPieces.isEmpty()) h.iccProfile = joinJpegProfile(iccPieces);
    return h;
}

// An empty JpegHeader comes back when the file cannot be opened.
JpegHeader readJpegHeaderFromFile(const QString& path) {
    QFile f;
    if (!filenames::openForReading(f, path)) return {};
    return readJpegHeader(f.read(kHeadBytes));
}

}  // namespace av::picture
