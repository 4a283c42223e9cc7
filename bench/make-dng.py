#!/usr/bin/env python3
"""Writes a linear DNG as a camera does: IFD0 holds the camera's full-size JPEG preview (the
JPEG given), the DNG version and the model; its SubIFD a small LinearRaw picture of 16-bit RGB.

Usage: make-dng.py PREVIEW.jpg WIDTH HEIGHT OUT.dng"""
import struct
import sys


def ifd(entries, at):
    """One IFD written at offset `at`, its long values right behind it."""
    size = 2 + 12 * len(entries) + 4
    out, extra = struct.pack("<H", len(entries)), b""
    for tag, kind, count, value in sorted(entries):
        if len(value) <= 4:
            out += struct.pack("<HHI", tag, kind, count) + value.ljust(4, b"\0")
        else:
            out += struct.pack("<HHII", tag, kind, count, at + size + len(extra))
            extra += value + (b"\0" if len(value) % 2 else b"")
    return out + struct.pack("<I", 0) + extra


def main():
    jpeg = open(sys.argv[1], "rb").read()
    width, height = int(sys.argv[2]), int(sys.argv[3])
    rw, rh = 64, 48
    raw = b"".join(struct.pack("<HHH", x * 1000, y * 1300, 20000) for y in range(rh) for x in range(rw))
    s = lambda *v: struct.pack("<" + "H" * len(v), *v)
    l = lambda v: struct.pack("<I", v)

    def build(ifd1, jpeg_at, raw_at):
        first = ifd([(254, 4, 1, l(1)), (256, 4, 1, l(width)), (257, 4, 1, l(height)), (258, 3, 3, s(8, 8, 8)),
                     (259, 3, 1, s(7)), (262, 3, 1, s(6)), (273, 4, 1, l(jpeg_at)), (274, 3, 1, s(1)),
                     (277, 3, 1, s(3)), (278, 4, 1, l(height)), (279, 4, 1, l(len(jpeg))), (330, 4, 1, l(ifd1)),
                     (271, 2, 5, b"Test\0"), (272, 2, 6, b"Model\0"), (50706, 1, 4, bytes([1, 4, 0, 0])),
                     (50708, 2, 11, b"Test Model\0")], 8)
        second = ifd([(254, 4, 1, l(0)), (256, 4, 1, l(rw)), (257, 4, 1, l(rh)), (258, 3, 3, s(16, 16, 16)),
                      (259, 3, 1, s(1)), (262, 3, 1, s(34892)), (273, 4, 1, l(raw_at)), (277, 3, 1, s(3)),
                      (278, 4, 1, l(rh)), (279, 4, 1, l(len(raw))), (284, 3, 1, s(1))], ifd1)
        return first, second

    a, b = build(0, 0, 0)
    ifd1 = 8 + len(a)
    jpeg_at = ifd1 + len(b)
    a, b = build(ifd1, jpeg_at, jpeg_at + len(jpeg))
    with open(sys.argv[4], "wb") as f:
        f.write(b"II*\0" + l(8) + a + b + jpeg + raw)


if __name__ == "__main__":
    main()
