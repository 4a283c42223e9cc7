/*
 * Checks an ICNS file's own claims against its bytes before Qt's plugin reads it. The walk goes
 * block by block from the device: first the header's total length, then each block's type and
 * length, then a table of contents kept as type–length pairs, and finally the size of any embedded
 * PNG. Any inconsistency returns false. Every table record must match a block the walk found.
 */
#include "common/picture/IcnsClaims.h"

#include <QIODevice>
#include <QVector>
#include <QtEndian>

#include <utility>

#include "common/picture/RasterDecoder.h"

namespace av::picture {

namespace {

// Apple's own icon files hold about twenty entries; every size and kind together fewer
// than forty.
constexpr int kMaxEntries = 64;
constexpr int kBlockHeader = 8;

quint32 be32(const QByteArray& b, int at) { return qFromBigEndian<quint32>(b.constData() + at); }

// An entry holding a PNG picture must not claim more pixels than the decode-pixel cap.
bool pngClaimHolds(const QByteArray& start) {
    static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!start.startsWith(kSignature)) return true;
    // The IHDR chunk follows the 8-byte signature and its 4-byte length: its type sits at 12,
    // width at 16, height at 20, so 24 bytes suffice.
    if (start.size() < 24 || start.mid(12, 4) != "IHDR") return false;
    const quint32 w = be32(start, 16), h = be32(start, 20);
    return w > 0 && h > 0 && qint64(w) * qint64(h) <= kMaxDecodePixels;
}

}  // namespace

bool looksLikeIcns(const QByteArray& head) { return head.startsWith("icns"); }

bool icnsClaimsHold(QIODevice& device, qint64 fileSize) {
    const QByteArray head = device.read(kBlockHeader);
    if (head.size() != kBlockHeader || !looksLikeIcns(head)) return false;
    const qint64 total = be32(head, 4);
    if (total < kBlockHeader || total > fileSize) return false;

    QVector<std::pair<QByteArray, quint32>> entries, contents;
    bool hasContents = false;
    for (qint64 at = kBlockHeader; at < total;) {
        // Each step seeks afresh, since an entry's check reads up to 24 bytes of its contents and
        // leaves the device there.
        if (entries.size() >= kMaxEntries || total - at < kBlockHeader || !device.seek(at)) return false;
        const QByteArray block = device.read(kBlockHeader);
        if (block.size() != kBlockHeader) return false;
        const QByteArray type = block.left(4);
        const quint32 length = be32(block, 4);
        if (length < kBlockHeader || length > total - at) return false;
        if (type == "TOC ") {
            // The table counts only as the first block and only once; 8-byte records, so a 40-byte
            // block holds (40 − 8) / 8 = 4.
            if (hasContents || !entries.isEmpty() || (length - kBlockHeader) % 8 != 0) return false;
            const quint32 count = (length - kBlockHeader) / 8;
            if (count > quint32(kMaxEntries)) return false;
            const QByteArray table = device.read(length - kBlockHeader);
            if (table.size() != qsizetype(length - kBlockHeader)) return false;
            for (quint32 i = 0; i < count; ++i) contents.append({table.mid(8 * i, 4), be32(table, 8 * i + 4)});
            hasContents = true;
        } else {
            if (!pngClaimHolds(device.read(24))) return false;
            entries.append({type, length});
        }
        at += length;
    }
    // Qt's plugin places the entries by the table alone: it must tell the truth.
    if (!hasContents) return true;
    // Records are matched as whole type–length pairs.
    for (const auto& e : contents)
        if (!entries.contains(e)) return false;
    return contents.size() <= entries.size();
}

}  // namespace av::picture
