#include "batch/PictureOrder.h"

#include <QFileInfo>
#include <algorithm>

namespace av::batch {

namespace {

// Compares names as a file manager does: runs of digits by their value, the rest without
// regard to case. Negative, zero or positive.
int compareNatural(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit()) ++ei;
            while (ej < b.size() && b[ej].isDigit()) ++ej;
            // Leading zeros do not count; a longer run of significant digits is larger.
            qsizetype si = i, sj = j;
            while (si + 1 < ei && a[si] == QLatin1Char('0')) ++si;
            while (sj + 1 < ej && b[sj] == QLatin1Char('0')) ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
            if (const int c = QStringView(a).mid(si, ei - si).compare(QStringView(b).mid(sj, ej - sj)); c != 0)
                return c;
            i = ei;
            j = ej;
            continue;
        }
        const QChar ca = a[i].toCaseFolded(), cb = b[j].toCaseFolded();
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    return (i < a.size()) - (j < b.size());
}

}  // namespace

std::optional<PictureOrder> pictureOrderNamed(const QString& name) {
    if (name == QLatin1String("given")) return PictureOrder::Given;
    if (name == QLatin1String("name")) return PictureOrder::Name;
    return std::nullopt;
}

QStringList orderPictures(const QStringList& paths, PictureOrder order) {
    QStringList sorted = paths;
    if (order == PictureOrder::Name) {
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            const int byName = compareNatural(QFileInfo(a).fileName(), QFileInfo(b).fileName());
            return byName != 0 ? byName < 0 : a < b;
        });
    }
    return sorted;
}

}  // namespace av::batch
