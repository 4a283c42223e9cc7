#pragma once
// Names the colours of a PDF Qt has written as sRGB: an incremental update appended to the
// file gives its catalog an output intent with an sRGB ICC profile (Qt 6.4's writer offers
// one only in its PDF/A-1b mode, which flattens every transparency onto white). The pictures
// on the pages already hold sRGB numbers (the decoder converted them); readers that manage
// colour now know it.
#include <QByteArray>

namespace av::sheetprint {

// The bytes to append to a PDF of `length` bytes whose first bytes are `head` (the catalog
// stands there in Qt's files) and whose last are `tail` (trailer and startxref): the catalog
// again with /OutputIntents, the intent, the profile `icc`, a cross-reference section and a
// trailer pointing back at the old one. Empty when the file is not laid out as Qt writes it.
QByteArray srgbOutputIntent(const QByteArray& head, const QByteArray& tail, qint64 length, const QByteArray& icc);

}  // namespace av::sheetprint
