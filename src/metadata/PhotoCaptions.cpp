/*
 * Turns what a camera recorded into caption text for the five photo caption kinds.
 * photoCaptionText picks one formatter per kind. Each formatter returns an empty string when the
 * values it needs are absent. Shared helpers round decimals to one place and write exposure times
 * and coordinates with Japanese units.
 */
#include "metadata/PhotoCaptions.h"

#include <QStringList>
#include <cmath>

#include "list/CaptionText.h"

namespace av::metadata {

namespace {

// One decimal at most, without a trailing ".0": 5.6, 8, 18.5.
QString shortDecimal(double v) {
    // 5.64 becomes round(56.4) / 10 = 5.6, giving "5.6". 8 becomes "8.0", then "8".
    QString s = QString::number(std::round(v * 10) / 10, 'f', 1);
    if (s.endsWith(QLatin1String(".0"))) s.chop(2);
    return s;
}

QString exposureTimeText(const picture::Fraction& f) {
    const double seconds = static_cast<double>(f.numerator) / static_cast<double>(f.denominator);
    // 1/250 gives 0.004 seconds, whose reciprocal rounds to 250, giving "1/250秒". 2.5 seconds
    // gives "2.5秒".
    if (seconds < 1) return QStringLiteral("1/%1秒").arg(std::llround(1 / seconds));
    return shortDecimal(seconds) + QStringLiteral("秒");
}

// The sign is dropped here because placeText names the hemisphere instead.
QString degreesText(double v) { return QString::number(std::fabs(v), 'f', 5) + QStringLiteral("°"); }

}  // namespace

QString takenText(const picture::PhotoMetadata& m) {
    if (!m.taken.isValid()) return QString();
    // The wall-clock time where it was taken: date and time as they stand, whatever the zone.
    return list::fileDateText(QDateTime(m.taken.date(), m.taken.time()));
}

QString cameraText(const picture::PhotoMetadata& m) {
    QString body = m.model;
    // Only the maker's first word is compared. Model "Canon EOS R6" with maker "Canon Inc." is not
    // prefixed.
    const QString makeWord = m.make.section(QLatin1Char(' '), 0, 0);
    if (body.isEmpty())
        body = m.make;
    else if (!m.make.isEmpty() && !body.startsWith(makeWord, Qt::CaseInsensitive))
        body = m.make + QLatin1Char(' ') + body;
    if (m.lens.isEmpty()) return body;
    // With neither maker nor model the lens stands alone, and with no lens the text is just maker
    // and model.
    return body.isEmpty() ? m.lens : body + QStringLiteral(" / ") + m.lens;
}

QString exposureText(const picture::PhotoMetadata& m) {
    QStringList parts;
    if (m.exposureTime) parts << exposureTimeText(*m.exposureTime);
    if (m.fNumber) parts << QLatin1Char('F') + shortDecimal(*m.fNumber);
    if (m.iso) parts << QStringLiteral("ISO%1").arg(*m.iso);
    if (m.focalLength) parts << shortDecimal(*m.focalLength) + QStringLiteral("mm");
    return parts.join(QLatin1Char(' '));
}

QString placeText(const picture::PhotoMetadata& m) {
    // Both coordinates are needed, so one alone gives no caption.
    if (!m.latitude || !m.longitude) return QString();
    // Zero counts as north and east.
    return (*m.latitude < 0 ? QStringLiteral("南緯") : QStringLiteral("北緯")) + degreesText(*m.latitude) +
           QLatin1Char(' ') + (*m.longitude < 0 ? QStringLiteral("西経") : QStringLiteral("東経")) +
           degreesText(*m.longitude);
}

QString titleText(const picture::PhotoMetadata& m) {
    if (m.title.isEmpty()) return m.description;
    // The same text in title and description is shown once.
    if (m.description.isEmpty() || m.description == m.title) return m.title;
    return m.title + QStringLiteral(" / ") + m.description;
}

QString photoCaptionText(int kind, const picture::PhotoMetadata& m) {
    switch (kind) {
        case kTakenCaption:
            return takenText(m);
        case kCameraCaption:
            return cameraText(m);
        case kExposureCaption:
            return exposureText(m);
        case kPlaceCaption:
            return placeText(m);
        case kTitleCaption:
            return titleText(m);
        default:
            // Kinds outside the five photo kinds give an empty caption.
            return QString();
    }
}

}  // namespace av::metadata
