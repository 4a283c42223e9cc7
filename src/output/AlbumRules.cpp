/*
 * Small numeric and path rules for the album title and the save path.
 */
#include "output/AlbumRules.h"

#include "common/NumberRules.h"

namespace av {

std::optional<double> titleFontSize(const QString& text) {
    const auto v = parseTypedNumber(text);
    if (!v) return std::nullopt;
    // Stored as a single-precision number, as the label keeps it.
    const double size = static_cast<float>(*v);
    // Written as !(size > 0), so NaN fails too; "-3" or "2049" fails, "12.5" gives 12.5.
    if (!(size > 0) || size > 2048) return std::nullopt;
    return size;
}

// total 12000, length 3001 gives 4499.5, rounded to 4500.
double centredEdge(double total, double length) { return roundHalfEven((total - length) / 2.0); }

QString shortenSaveFolder(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/'))) return folder.left(folder.size() - 1);
    return folder;
}

QString savePathFor(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

}  // namespace av
