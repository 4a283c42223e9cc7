#pragma once
// What we read from a metafile's bytes ourselves, beside the metafile library: whether a
// file is a metafile at all, whether its header can be trusted, the sign of each font's
// height (which the library drops), and the bitmaps its records carry. Every read stays
// inside the bytes given, whatever the file claims.
#include <QByteArray>
#include <QImage>
#include <QVector>

namespace av::picture {

// True when the head of a file starts like a metafile (placeable key or a WMF header).
bool looksLikeWmf(const QByteArray& head);

// Whether the header's largest record fits in the file.
bool headerFitsFile(const QByteArray& bytes);

// For each font the metafile creates, in order: whether its height is the cell height
// (positive lfHeight) rather than the character height.
QVector<bool> fontCellHeights(const QByteArray& bytes);

// The picture of a device-independent bitmap as a metafile record stores it; null when
// it is not one.
QImage dibToImage(const uchar* buf, qint64 len);

}  // namespace av::picture
