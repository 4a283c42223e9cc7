#pragma once
// Still WebP pictures, decoded through libwebp itself: it scales while it decodes, so a
// thumbnail never holds the whole picture (Qt's reader decodes it whole and shrinks it
// afterwards, several times the work). Animations are left to Qt's reader, which gives
// their first frame.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace av::picture {

// True when `head` (the first 12 bytes or more) starts as a WebP file does.
bool looksLikeWebp(const QByteArray& head);

// What a still WebP file's header says: its size (within what libwebp may decode) and
// whether it carries transparency. Not ok for an animation or a file libwebp refuses.
struct WebpHeader {
    bool ok = false;
    QSize size;
    bool alpha = false;
};
WebpHeader readWebpHeader(const QByteArray& bytes);

// The picture as stored, decoded at `size` (its own size or smaller, of the same shape),
// as ARGB32 (RGB32 without transparency). A null image on any failure, or when the file no
// longer holds a picture of `storedSize`.
QImage decodeWebp(const QString& path, QSize storedSize, QSize size);

// The whole file when it is small enough to be a picture read into memory; else empty.
QByteArray readWholeWebp(const QString& path);

}  // namespace av::picture
