#include "common/NumberRules.h"

#include <QRegularExpression>
#include <cmath>

namespace av {

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    return std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
}

std::optional<std::int16_t> toInt16(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::optional<std::int32_t> toInt32(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::optional<double> parseDecimal(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int16_t> parseInt16(const QString& text) {
    const auto v = parseDecimal(text);
    if (!v) return std::nullopt;
    return toInt16(*v);
}

namespace {
// The full-width forms of the ASCII characters (U+FF01 to U+FF5E) and the ideographic
// space, as their ordinary characters. Nothing else is changed: "①" stays what it is.
QString narrowed(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(static_cast<char16_t>(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return out;
}
}  // namespace

std::optional<double> parseTypedNumber(const QString& text) { return parseDecimal(narrowed(text)); }

std::optional<std::int16_t> parseTypedInt16(const QString& text) {
    const auto v = parseTypedNumber(text);
    if (!v) return std::nullopt;
    return toInt16(*v);
}

QString formatNumber(double v) {
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Keep a plain decimal form for the sizes the program prints.
        s = QString::number(v, 'f', 15);
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
    }
    return s;
}

}  // namespace av
