#pragma once
// The caption texts a new thumbnail can get: its file name, full path, the time the file
// was last written, its size, or its display number.
#include <QDateTime>
#include <QString>

#include "common/picture/PhotoMetadata.h"

namespace av::list {

struct CaptionSource {
    QString fileName;       // name shown in the file list
    QString fullPath;       // folder + "/" + name
    QDateTime lastWritten;  // local time
    qint64 sizeBytes = 0;
    int number = 0;                   // display number
    picture::PhotoMetadata metadata;  // what the camera recorded (kinds 7 to 11)
};

// Kinds 1 to 5, and the kinds made from the photo's metadata (metadata/PhotoCaptions.h);
// any other kind gives an empty text.
QString captionText(int kind, const CaptionSource& s);

// "2024/03/05 9:07:03"; at exactly midnight the date alone, "2024/03/05".
QString fileDateText(const QDateTime& t);
// Two blanks, bytes / 1000 in its shortest decimal form, "Kb": "  123.456Kb", "  2Kb".
QString fileSizeText(qint64 bytes);
// "  N0. 12"
QString numberText(int n);

}  // namespace av::list
