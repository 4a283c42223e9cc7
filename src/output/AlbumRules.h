#pragma once
// Small rules of the album and of saving.
#include <QString>
#include <optional>

namespace av {

// The album title's font size typed in the title window: a decimal number of points
// greater than 0 and no larger than 2048; nullopt for anything else ("abc", "", "0").
std::optional<double> titleFontSize(const QString& text);

// The edge that centres a length in a larger one: (total - length) / 2, rounded to the
// nearest whole twip, halves to even. Negative when the length is larger.
double centredEdge(double total, double length);

// The save folder as used to build the path: a folder ending in "/" (the root) loses that
// "/", so the root becomes "" and folder + "/" + name is always the full path.
QString shortenSaveFolder(const QString& folder);
QString savePathFor(const QString& folder, const QString& name);

}  // namespace av
