#include "metadata/PlacingOrder.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace av::metadata {

namespace {

std::vector<int> identity(std::size_t n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// Names compared as people read them: digits as numbers ("IMG_2" before "IMG_10"), case
// and width set aside, in the Japanese collation. Names that still tie are told apart by
// their code points, so the order never depends on where they stood.
std::vector<int> byName(const std::vector<OrderKey>& keys) {
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> sortKeys;
    sortKeys.reserve(keys.size());
    for (const OrderKey& k : keys) sortKeys.push_back(collator.sortKey(k.name));
    std::vector<int> v = identity(keys.size());
    std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
        const int c = sortKeys[a].compare(sortKeys[b]);
        if (c != 0) return c < 0;
        return keys[a].name < keys[b].name;
    });
    return v;
}

// Times as milliseconds since 1970, converted once per key: comparing two QDateTimes of
// local time converts both through the time zone at every comparison, which for ten
// thousand photos costs the user-interface thread a noticeable pause.
struct Instant {
    bool valid = false;
    qint64 ms = 0;
};
Instant instantOf(const QDateTime& t) { return t.isValid() ? Instant{true, t.toMSecsSinceEpoch()} : Instant{}; }

// Earliest first; no time after every time.
bool earlier(const Instant& x, const Instant& y) {
    if (x.valid != y.valid) return x.valid;
    return x.ms < y.ms;
}

}  // namespace

std::vector<int> placingOrder(PlacingOrder order, const std::vector<OrderKey>& keys) {
    std::vector<int> v = identity(keys.size());
    switch (order) {
        case PlacingOrder::AsGiven:
            break;
        case PlacingOrder::ByName:
            v = byName(keys);
            break;
        case PlacingOrder::ByDateTaken:
        case PlacingOrder::ByModified: {
            // Photos with a date taken first, by it; then by file time (a picture from no
            // file last).
            const bool byTaken = order == PlacingOrder::ByDateTaken;
            std::vector<Instant> taken(keys.size()), modified(keys.size());
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (byTaken) taken[i] = instantOf(keys[i].taken);
                modified[i] = instantOf(keys[i].modified);
            }
            std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
                if (taken[a].valid || taken[b].valid) {
                    if (taken[a].valid != taken[b].valid) return taken[a].valid;
                    return taken[a].ms < taken[b].ms;
                }
                return earlier(modified[a], modified[b]);
            });
            break;
        }
    }
    return v;
}

QString orderKeyword(PlacingOrder order) {
    switch (order) {
        case PlacingOrder::ByName:
            return QStringLiteral("name");
        case PlacingOrder::ByDateTaken:
            return QStringLiteral("dateTaken");
        case PlacingOrder::ByModified:
            return QStringLiteral("modified");
        case PlacingOrder::AsGiven:
            break;
    }
    return QStringLiteral("asGiven");
}

std::optional<PlacingOrder> orderFromKeyword(const QString& keyword) {
    for (PlacingOrder o :
         {PlacingOrder::AsGiven, PlacingOrder::ByName, PlacingOrder::ByDateTaken, PlacingOrder::ByModified})
        if (orderKeyword(o) == keyword) return o;
    return std::nullopt;
}

}  // namespace av::metadata
