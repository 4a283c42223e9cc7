#pragma once
// The order in which a batch of files goes onto the sheet: as given (the file list's
// order for "選択決定", the order of the command line or the drop), by name in the way
// people count (2 before 10), by the moment the photo was taken (photos without one after
// those with one, by file date), or by the time the file was last written. A pure rule
// over plain values, shared by every way files reach the sheet.
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace av::metadata {

enum class PlacingOrder { AsGiven, ByName, ByDateTaken, ByModified };

struct OrderKey {
    QString name;        // the file's name
    QDateTime taken;     // invalid when the photo records none
    QDateTime modified;  // the file's last write
};

// The indices of `keys` in placing order. Ties keep the order given.
std::vector<int> placingOrder(PlacingOrder order, const std::vector<OrderKey>& keys);

// Whether reading the files' metadata (dates) or file times is needed for the order.
inline bool needsFileFacts(PlacingOrder o) { return o == PlacingOrder::ByDateTaken || o == PlacingOrder::ByModified; }

// "asGiven", "name", "dateTaken", "modified": how the order is written in the settings.
QString orderKeyword(PlacingOrder order);
std::optional<PlacingOrder> orderFromKeyword(const QString& keyword);

}  // namespace av::metadata
