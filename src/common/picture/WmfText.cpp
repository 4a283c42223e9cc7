/*
 * Turns the bytes of a metafile's strings and font face names into text. decodeWmfText tries three
 * routes in order: a face named Symbol gets its own letter-and-sign mapping, character set 2 keeps
 * its bytes as Latin-1, and every other set is decoded with the code page codecFor picks. The
 * local helpers share nothing but constant tables. isShiftJisFont and isShiftJisLead let a caller
 * step through a string byte by byte where one character may take two bytes.
 */
#include "common/picture/WmfText.h"

#include <QHash>
#include <QStringDecoder>

namespace av::picture {

namespace {

constexpr int kShiftJisCharset = 128;
constexpr int kSymbolCharset = 2;

// Any byte of 0x80 or more counts, and an empty array gives false.
bool hasHighBytes(const QByteArray& b) {
    for (char c : b)
        if (uchar(c) >= 0x80) return true;
    return false;
}

// The name is trimmed and compared ignoring case, so " symbol" matches but "Symbol MT" does not.
bool isSymbolFace(const QByteArray& faceName) { return faceName.trimmed().compare("Symbol", Qt::CaseInsensitive) == 0; }

// Font names of Japanese Windows written in ASCII.
bool isJapaneseFace(const QByteArray& faceName) {
    // Any non-ASCII byte makes the face Japanese, whatever script the name is really in.
    if (hasHighBytes(faceName)) return true;  // a name in Japanese: "ＭＳ 明朝", ...
    const QByteArray f = faceName.trimmed().toLower();
    // For example, "MS PGothic" lowers to "ms pgothic", which starts with "ms " and contains
    // "gothic", so it is Japanese. "Arial" matches none of the tests and is not.
    return (f.startsWith("ms ") && (f.contains("gothic") || f.contains("mincho"))) || f.startsWith("meiryo") ||
           f.startsWith("yu gothic") || f.startsWith("yu mincho") || f.startsWith("osaka") || f.startsWith("hg");
}

// The code page a Windows font character set stands for. The ANSI, default and OEM sets
// hold Shift_JIS when the font is a Japanese one (the file was made on a Japanese system).
const char* codecFor(int charset, const QByteArray& faceName) {
    switch (charset) {
        case kShiftJisCharset:
            return "Shift_JIS";
        case 0:
        case 1:
        case 255:
            // The same charset 0 gives Shift_JIS for "MS Mincho" and windows-1252 for "Arial".
            return isJapaneseFace(faceName) ? "Shift_JIS" : "windows-1252";
        case 129:
        case 130:
            return "windows-949";
        case 134:
            return "GBK";
        case 136:
            return "Big5";
        case 161:
            return "windows-1253";
        case 162:
            return "windows-1254";
        case 163:
            return "windows-1258";
        case 177:
            return "windows-1255";
        case 178:
            return "windows-1256";
        case 186:
            return "windows-1257";
        case 204:
            return "windows-1251";
        case 222:
            return "windows-874";
        case 238:
            return "windows-1250";
        default:
            // Any set not listed above falls back to windows-1252.
            return "windows-1252";
    }
}

// The Symbol font's letters are Greek and its upper half holds mathematical signs.
QString decodeSymbol(const QByteArray& raw) {
    // Each string holds 26 characters, one for each ASCII letter, indexed by the byte's distance
    // from 'A' or 'a'.
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    // A byte found in neither table falls through to Latin-1 below.
    static const QHash<uchar, char16_t> high = {
        {0xA1, u'ϒ'},
        {0xA2, u'′'},
        {0xA3, u'≤'},
        {0xA5, u'∞'},
        {0xA6, u'ƒ'},
        {0xAC, u'←'},
        {0xAD, u'↑'},
        {0xAE, u'→'},
        {0xAF, u'↓'},
        {0xB0, u'°'},
        {0xB1, u'±'},
        {0xB2, u'″'},
        {0xB3, u'≥'},
        {0xB4, u'×'},
        {0xB6, u'∂'},
        {0xB7, u'•'},
        {0xB8, u'÷'},
        {0xB9, u'≠'},
        {0xBA, u'≡'},
        {0xBB, u'≈'},
        {0xBC, u'…'},
        {0xC6, u'∅'},
        {0xC7, u'∩'},
        {0xC8, u'∪'},
        {0xCE, u'∈'},
        {0xD1, u'∇'},
        {0xD6, u'√'},
        {0xD7, u'⋅'},
        {0xD8, u'¬'},
        {0xD9, u'∧'},
        {0xDA, u'∨'},
        {0xE1, u'〈'},
        {0xE5, u'∑'},
        {0xF1, u'〉'},
        {0xF2, u'∫'},
        // pieces of tall brackets and braces
        {0xE6, u'⎛'},
        {0xE7, u'⎜'},
        {0xE8, u'⎝'},
        {0xE9, u'⎡'},
        {0xEA, u'⎢'},
        {0xEB, u'⎣'},
        {0xEC, u'⎧'},
        {0xED, u'⎨'},
        {0xEE, u'⎩'},
        {0xEF, u'⎪'},
        {0xF3, u'⌠'},
        {0xF4, u'⎮'},
        {0xF5, u'⌡'},
        {0xF6, u'⎞'},
        {0xF7, u'⎟'},
        {0xF8, u'⎠'},
        {0xF9, u'⎤'},
        {0xFA, u'⎥'},
        {0xFB, u'⎦'},
        {0xFC, u'⎫'},
        {0xFD, u'⎬'},
        {0xFE, u'⎭'},
    };
    static const QHash<uchar, char16_t> low = {{0x22, u'∀'}, {0x24, u'∃'}, {0x27, u'∋'},
                                               {0x2D, u'−'}, {0x40, u'≅'}, {0x5E, u'⊥'}};
    QString s;
    // Every byte yields exactly one character, so the text is as long as the bytes. Letters are
    // tested first, then the high table, then the low one.
    for (char ch : raw) {
        const uchar c = uchar(ch);
        if (c >= 'A' && c <= 'Z')
            s += QChar(upper[c - 'A']);
        else if (c >= 'a' && c <= 'z')
            s += QChar(lower[c - 'a']);
        else if (high.contains(c))
            s += QChar(high.value(c));
        else if (low.contains(c))
            s += QChar(low.value(c));
        else
            s += QChar::fromLatin1(ch);
    }
    return s;
}

QString decodeWith(const char* codec, const QByteArray& raw) {
    QStringDecoder dec(codec);
    // When this Qt build cannot decode the named code page, the bytes are read as Latin-1, one
    // character each.
    if (!dec.isValid()) return QString::fromLatin1(raw);
    return dec.decode(raw);
}

}  // namespace

QString decodeWmfText(const QByteArray& raw, int charset, const QByteArray& faceName) {
    // The face is checked before the charset, so a face named Symbol gets this mapping under any
    // charset.
    if (isSymbolFace(faceName)) return decodeSymbol(raw);
    if (charset == kSymbolCharset) return QString::fromLatin1(raw);  // other symbol fonts: their own glyphs
    return decodeWith(codecFor(charset, faceName), raw);
}

QString decodeWmfFaceName(const QByteArray& raw, int charset) {
    // The raw name itself is passed as the face. Because it has high bytes, isJapaneseFace is
    // true, so the ANSI, default and OEM sets decode it as Shift_JIS. ASCII-only names skip
    // decoding.
    return hasHighBytes(raw) ? decodeWith(codecFor(charset, raw), raw) : QString::fromLatin1(raw);
}

bool isShiftJisFont(int charset, const QByteArray& faceName) {
    // A Symbol face is excluded even under charset 128. For example, charset 0 with "MS Gothic"
    // gives true.
    return !isSymbolFace(faceName) && qstrcmp(codecFor(charset, faceName), "Shift_JIS") == 0;
}

// Only bytes 0x81 to 0x9F and 0xE0 to 0xFC start a pair; ASCII and the bytes between the two
// ranges stand alone.
bool isShiftJisLead(uchar c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace av::picture
