#pragma once
// How the bytes of a metafile's strings and font names read as text: each font character
// set stands for a code page, Japanese fonts on the ANSI, default and OEM sets hold
// Shift_JIS, and the Symbol font's letters are Greek.
#include <QByteArray>
#include <QString>

namespace av::picture {

// The text of a metafile string in the given font character set (128 = Shift_JIS).
QString decodeWmfText(const QByteArray& raw, int charset, const QByteArray& faceName = {});

// A font's face name as text ("ＭＳ 明朝" is stored in the font's own code page).
QString decodeWmfFaceName(const QByteArray& raw, int charset);

// Whether the font's strings are Shift_JIS, where a character may take two bytes.
bool isShiftJisFont(int charset, const QByteArray& faceName);

// Whether a Shift_JIS byte starts a two-byte character.
bool isShiftJisLead(uchar c);

}  // namespace av::picture
