#pragma once
// The order in which the pictures named on the command line go onto the sheet.
#include <QString>
#include <QStringList>
#include <optional>

namespace av::batch {

// Given: as named on the command line (as files given to the window are added).
// Name: by file name, numbers in names compared as numbers (IMG_2 before IMG_10), then by
// the whole path; the order a file manager shows.
// An order read from the pictures' own data (date taken) belongs here once the program
// reads that data.
enum class PictureOrder { Given, Name };

// The order named by `--order`'s value; nothing for an unknown name.
std::optional<PictureOrder> pictureOrderNamed(const QString& name);

// The paths in the order asked for; a stable sort, so equal keys keep the given order.
QStringList orderPictures(const QStringList& paths, PictureOrder order);

}  // namespace av::batch
