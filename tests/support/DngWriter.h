/*
 * Builds the whole file in memory as a little-endian TIFF. The `shorts` and `longValue` lambdas
 * encode numbers, `ifd` lays out one directory with its out-of-line values, and `build` makes both
 * directories from three offsets. It runs twice: first with zero offsets to measure the
 * directories, then with the real offsets. The result is laid out as the header, IFD0 at byte 8,
 * the SubIFD, the JPEG and finally the raw samples.
 */
#pragma once
// Camera RAW fixtures: a linear DNG as a camera writes one, written by the test itself.
#include <QByteArray>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace av::test {

// A linear DNG as a camera writes one: IFD0 holds the camera's full-size JPEG preview
// (`jpeg`, of `previewSize`), the DNG version, the model and the orientation; its SubIFD a
// small LinearRaw picture of 16-bit RGB.
inline QByteArray linearDng(const QByteArray& jpeg, QSize previewSize, int orientation) {
    // One TIFF directory entry; `value` holds its bytes already encoded little-endian, and `count`
    // is in units of `type` (1 BYTE, 2 ASCII, 3 SHORT, 4 LONG).
    struct Entry {
        quint16 tag, type;
        quint32 count;
        QByteArray value;
    };
    // Each value becomes two bytes, low byte first.
    const auto shorts = [](std::initializer_list<quint16> v) {
        QByteArray b;
        for (quint16 x : v) b.append(char(x & 0xff)).append(char(x >> 8));
        return b;
    };
    const auto longValue = [](quint32 x) {
        QByteArray b(4, '\0');
        qToLittleEndian(x, b.data());
        return b;
    };
    // The 64 x 48 raw picture holds three 16-bit samples per pixel: red rises with x (up to
    // 63000), green with y (up to 61100), and blue stays at 20000, giving 64*48*6 = 18432 bytes.
    const int rw = 64, rh = 48;
    QByteArray raw;
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x) raw += shorts({quint16(x * 1000), quint16(y * 1300), 20000});
    // Writes one IFD at `at`, its long values right behind it.
    const auto ifd = [&](std::vector<Entry> entries, quint32 at) {
        // TIFF wants entries in ascending tag order; sorting lets the lists below name tags in any
        // order (271 and 272 come after 330).
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        // The count (2 bytes), 12 bytes per entry and the next-IFD offset (4 bytes). With 16
        // entries that is 198, so out-of-line values start at `at` + 198.
        const quint32 size = 2 + 12 * quint32(entries.size()) + 4;
        QByteArray out = shorts({quint16(entries.size())}), extra;
        for (const Entry& e : entries) {
            out += shorts({e.tag, e.type}) + longValue(e.count);
            // Values of up to four bytes sit in the entry itself, padded with zeros.
            if (e.value.size() <= 4) {
                out += e.value.leftJustified(4, '\0');
            } else {
                out += longValue(at + size + quint32(extra.size()));
                extra += e.value;
                // Keeps every out-of-line value at an even offset.
                if (extra.size() % 2) extra += '\0';
            }
        }
        // A next-IFD offset of 0: the SubIFD is reached only through tag 330, not by chaining.
        return out + longValue(0) + extra;
    };
    const auto build = [&](quint32 ifd1, quint32 jpegAt, quint32 rawAt) {
        const QByteArray first = ifd({{254, 4, 1, longValue(1)},
                                      {256, 4, 1, longValue(quint32(previewSize.width()))},
                                      {257, 4, 1, longValue(quint32(previewSize.height()))},
                                      {258, 3, 3, shorts({8, 8, 8})},
                                      {259, 3, 1, shorts({7})},
                                      {262, 3, 1, shorts({6})},
                                      {273, 4, 1, longValue(jpegAt)},
                                      {274, 3, 1, shorts({quint16(orientation)})},
                                      {277, 3, 1, shorts({3})},
                                      {278, 4, 1, longValue(quint32(previewSize.height()))},
                                      {279, 4, 1, longValue(quint32(jpeg.size()))},
                                      {330, 4, 1, longValue(ifd1)},
                                      {271, 2, 5, QByteArray("Test", 5)},
                                      {272, 2, 6, QByteArray("Model", 6)},
                                      {50706, 1, 4, QByteArray("\x01\x04\x00\x00", 4)},
                                      {50708, 2, 11, QByteArray("Test Model", 11)}},
                                     8);
        // The SubIFD is the main picture (NewSubfileType 0): uncompressed, LinearRaw photometric
        // (34892), and one chunky strip (284 = 1) of all rows.
        const QByteArray second = ifd({{254, 4, 1, longValue(0)},
                                       {256, 4, 1, longValue(rw)},
                                       {257, 4, 1, longValue(rh)},
                                       {258, 3, 3, shorts({16, 16, 16})},
                                       {259, 3, 1, shorts({1})},
                                       {262, 3, 1, shorts({34892})},
                                       {273, 4, 1, longValue(rawAt)},
                                       {277, 3, 1, shorts({3})},
                                       {278, 4, 1, longValue(rh)},
                                       {279, 4, 1, longValue(quint32(raw.size()))},
                                       {284, 3, 1, shorts({1})}},
                                      ifd1);
        return std::make_pair(first, second);
    };
    // Offsets are fixed-size LONGs, so this measuring pass gives the same sizes as the real one.
    auto [a, b] = build(0, 0, 0);
    // For example, a 300-byte IFD0 puts the SubIFD at 308, and the JPEG right behind it.
    const quint32 ifd1 = 8 + quint32(a.size()), jpegAt = ifd1 + quint32(b.size()),
                  rawAt = jpegAt + quint32(jpeg.size());
    std::tie(a, b) = build(ifd1, jpegAt, rawAt);
    // "II*\0" marks a little-endian TIFF; it is followed by the offset of IFD0.
    return QByteArray("II*\0", 4) + longValue(8) + a + b + jpeg + raw;
}

}  // namespace av::test
