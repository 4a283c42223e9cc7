#pragma once
// Windows metafiles. libwmf parses the records; the drawing is ours: every line, shape,
// bitmap and string libwmf hands over is painted with QPainter onto an image of the size
// asked for, antialiased, with text decoded from the font's character set (Shift_JIS for
// Japanese fonts) and drawn with installed fonts. The background stays transparent.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace av::picture {

struct WmfInfo {
    bool ok = false;
    QString error;
    QSize naturalSize;  // pixels at 96 DPI
    bool placeable = false;
};

// Reads the metafile through once: its natural size (from the placeable header's frame
// and units per inch, else from the extent of what it draws) and whether it is usable.
WmfInfo probeWmf(const QByteArray& bytes);

// Draws the metafile stretched to `size`. A null image when it cannot be played.
// `drawnTexts`, when given, receives every string drawn, decoded (a seam for tests).
QImage renderWmf(const QByteArray& bytes, QSize size, QStringList* drawnTexts = nullptr);

}  // namespace av::picture
