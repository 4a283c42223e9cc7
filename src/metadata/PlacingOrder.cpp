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

// File times, earliest first; a picture from no file (no time) after every file.
bool earlierFile(const OrderKey& x, const OrderKey& y) {
    if (x.modified.isValid() != y.modified.isValid()) return x.modified.isValid();
    return x.modified < y.modified;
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
            std::stable_sort(v.begin(), v.end(), [&keys](int a, int b) {
                const OrderKey& x = keys[a];
                const OrderKey& y = keys[b];
                if (x.taken.isValid() != y.taken.isValid()) return x.taken.isValid();
                if (x.taken.isValid()) return x.taken < y.taken;
                return earlierFile(x, y);
            });
            break;
        case PlacingOrder::ByModified:
            std::stable_sort(v.begin(), v.end(), [&keys](int a, int b) { return earlierFile(keys[a], keys[b]); });
            break;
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
