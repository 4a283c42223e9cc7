/*
 * Builds a caption's text from one field of CaptionSource, chosen by kind. Kinds 1 to 5 are
 * formatted here, and every other kind, 0 included, goes to the metadata captions.
 */
#include "list/CaptionText.h"

#include "common/NumberRules.h"
#include "metadata/PhotoCaptions.h"

namespace av::list {

QString fileDateText(const QDateTime& t) {
    const QTime time = t.time();
    // The fixed format string gives a zero-padded month and day with slashes, whatever the locale.
    const QString date = t.date().toString(QStringLiteral("yyyy/MM/dd"));
    // File times are shown to the second; a time of 0:00:00 shows the date alone.
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0) return date;
    return date + QLatin1Char(' ') + time.toString(QStringLiteral("H:mm:ss"));
}

QString fileSizeText(qint64 bytes) {
    // Divides by 1000, not 1024, so 1500 bytes gives "  1.5Kb".
    return QStringLiteral("  ") + formatNumber(static_cast<double>(bytes) / 1000.0) + QStringLiteral("Kb");
}

QString numberText(int n) { return QStringLiteral("  N0. ") + QString::number(n); }

QString captionText(int kind, const CaptionSource& s) {
    switch (kind) {
        case 1:
            return s.fileName;
        case 2:
            return s.fullPath;
        case 3:
            return fileDateText(s.lastWritten);
        case 4:
            return fileSizeText(s.sizeBytes);
        case 5:
            return numberText(s.number);
        default:
            // Kinds 7 to 11 are the camera metadata fields; for any kind it does not know, the
            // metadata side gives an empty text.
            return metadata::photoCaptionText(kind, s.metadata);
    }
}

}  // namespace av::list
