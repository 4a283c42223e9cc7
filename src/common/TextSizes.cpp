#include "common/TextSizes.h"

#include <QFontMetrics>
#include <QHash>
#include <algorithm>
#include <vector>

namespace av {

namespace {

// Texts measured in one font. Bounded: a table that grows past kTextsKept starts again,
// and the font used least lately goes when more than kFontsKept are in use.
struct FontTable {
    QFont font;
    int lineHeight = 0;
    QHash<QString, int> widths;  // widest line of each text
};
constexpr qsizetype kTextsKept = 100000;
constexpr std::size_t kFontsKept = 8;

std::vector<FontTable>& tables() {
    static std::vector<FontTable> t;
    return t;
}

FontTable& tableFor(const QFont& font) {
    std::vector<FontTable>& t = tables();
    // Most recently used first: a restyle asks for the same font ten thousand times.
    auto it = std::find_if(t.begin(), t.end(), [&font](const FontTable& k) { return k.font == font; });
    if (it == t.begin() && it != t.end()) return t.front();
    if (it != t.end()) {
        std::rotate(t.begin(), it, it + 1);
        return t.front();
    }
    if (t.size() >= kFontsKept) t.pop_back();
    t.insert(t.begin(), FontTable{font, QFontMetrics(font).height(), {}});
    return t.front();
}

}  // namespace

QSize textSize(const QFont& font, const QString& text) {
    FontTable& table = tableFor(font);
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    const int h = table.lineHeight * static_cast<int>(lines);
    if (const auto found = table.widths.constFind(text); found != table.widths.cend()) return {*found, h};
    const QFontMetrics fm(table.font);
    int w = 0;
    for (const QString& l : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(l));
    if (table.widths.size() >= kTextsKept) table.widths.clear();
    table.widths.insert(text, w);
    return {w, h};
}

}  // namespace av
