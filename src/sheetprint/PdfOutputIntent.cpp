/*
 * Builds the bytes of an incremental update for an existing PDF. It reads /Size, /Root, /Info and
 * the old startxref from the file's tail and copies the catalog object found in the head. It then
 * writes that catalog again with an /OutputIntents entry, followed by two new objects, a
 * cross-reference section for only those three objects, and a trailer whose /Prev chains back to
 * the old one. Every offset is counted from `length`, so the result holds only when appended to a
 * file of exactly that many bytes.
 */
#include "sheetprint/PdfOutputIntent.h"

#include <QRegularExpression>

namespace av::sheetprint {

namespace {

// The number after `key` in the trailer ("/Size 22", "/Root 2 0 R"), or -1.
qint64 trailerNumber(const QByteArray& trailer, const char* key) {
    // The key is escaped, and the first match wins: for "/Root 2 0 R" the captured number is 2.
    const QRegularExpression re(QStringLiteral("%1\\s+(\\d+)").arg(QRegularExpression::escape(QLatin1String(key))));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(trailer));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// Each cross-reference entry must be exactly 20 bytes: offset 1234 becomes "0000001234", then
// generation 00000, "n", a space and a newline.
QByteArray xrefLine(qint64 offset) { return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n"; }

}  // namespace

QByteArray srgbOutputIntent(const QByteArray& head, const QByteArray& tail, qint64 length, const QByteArray& icc) {
    if (icc.isEmpty() || !head.startsWith("%PDF-")) return {};
    const qsizetype trailerAt = tail.lastIndexOf("trailer");
    const qsizetype startxrefAt = tail.lastIndexOf("startxref");
    if (trailerAt < 0 || startxrefAt < trailerAt) return {};
    const QByteArray trailer = tail.mid(trailerAt, startxrefAt - trailerAt);
    const qint64 size = trailerNumber(trailer, "/Size"), root = trailerNumber(trailer, "/Root"),
                 info = trailerNumber(trailer, "/Info");
    const qint64 previous = trailerNumber(tail.mid(startxrefAt), "startxref");
    // The catalog's number must lie below /Size, and the previous cross-reference must start
    // inside the file.
    if (size <= 0 || root <= 0 || root >= size || previous <= 0 || previous >= length) return {};

    // The catalog as written, given the output intent before its closing ">>".
    const QByteArray opening = "\n" + QByteArray::number(root) + " 0 obj";
    const qsizetype objAt = head.indexOf(opening);
    const qsizetype endAt = objAt < 0 ? -1 : head.indexOf("endobj", objAt);
    if (endAt < 0) return {};
    const QByteArray catalog = head.mid(objAt + opening.size(), endAt - objAt - opening.size());
    const qsizetype close = catalog.lastIndexOf(">>");
    // A catalog that already names output intents is left alone, so a second run appends nothing.
    if (close < 0 || !catalog.contains("/Catalog") || catalog.contains("/OutputIntents")) return {};
    // New objects take the first unused numbers: with /Size 22 the intent is 22, the profile 23,
    // and the new trailer's /Size 24.
    const qint64 intent = size, profile = size + 1;

    QByteArray out = "\n";
    const qint64 catalogAt = length + out.size();
    out += QByteArray::number(root) + " 0 obj" + catalog.left(close) + "/OutputIntents [" + QByteArray::number(intent) +
           " 0 R]\n" + catalog.mid(close) + "endobj\n";
    const qint64 intentAt = length + out.size();
    out += QByteArray::number(intent) +
           " 0 obj\n<<\n/Type /OutputIntent\n/S /GTS_PDFA1\n/OutputConditionIdentifier (sRGB IEC61966-2.1)\n"
           "/Info (sRGB IEC61966-2.1)\n/DestOutputProfile " +
           QByteArray::number(profile) + " 0 R\n>>\nendobj\n";
    const qint64 profileAt = length + out.size();
    out += QByteArray::number(profile) + " 0 obj\n<<\n/N 3\n/Length " + QByteArray::number(icc.size()) +
           "\n>>\nstream\n" + icc + "\nendstream\nendobj\n";
    const qint64 xrefAt = length + out.size();
    // Two subsections: one entry for the rewritten catalog under its old number, then two
    // consecutive entries starting at the intent.
    out += "xref\n" + QByteArray::number(root) + " 1\n" + xrefLine(catalogAt) + QByteArray::number(intent) + " 2\n" +
           xrefLine(intentAt) + xrefLine(profileAt);
    out += "trailer\n<<\n/Size " + QByteArray::number(size + 2) + "\n/Root " + QByteArray::number(root) + " 0 R\n";
    if (info > 0) out += "/Info " + QByteArray::number(info) + " 0 R\n";
    out += "/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

}  // namespace av::sheetprint
