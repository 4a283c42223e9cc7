#include "formats/PictureTypes.h"

#include <QImageReader>
#include <QMimeDatabase>
#include <QSet>
#include <QStringList>

#include "common/picture/RasterDecoder.h"

namespace av::formats {

namespace {

bool isStillPicture(const QMimeType& type) {
    // The mime database does not know every plugin's type; those it does not know are
    // taken at the plugin's word.
    return !type.isValid() || type.isDefault() || type.name().startsWith(QLatin1String("image/"));
}

}  // namespace

QString allPicturePattern(const QString& basePattern) {
    QStringList patterns = basePattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QSet<QString> listed;
    for (const QString& p : patterns) listed.insert(p.toLower());

    const QMimeDatabase mime;
    QSet<QString> endings;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString name = QString::fromLatin1(format).toLower();
        if (isStillPicture(mime.mimeTypeForFile(QStringLiteral("x.") + name, QMimeDatabase::MatchExtension)))
            endings.insert(name);
    }
    // Other endings of the same types: ".jpeg" and ".jpe" beside ".jpg", ".tif" beside ".tiff".
    for (const QByteArray& typeName : QImageReader::supportedMimeTypes()) {
        const QMimeType type = mime.mimeTypeForName(QString::fromLatin1(typeName));
        if (!type.isValid() || !type.name().startsWith(QLatin1String("image/"))) continue;
        for (const QString& suffix : type.suffixes())
            if (!suffix.contains(QLatin1Char('.'))) endings.insert(suffix.toLower());
    }

    for (const QString& e : picture::ownDecoderEndings()) endings.insert(e);

    QStringList extra;
    for (const QString& e : endings) {
        const QString pattern = QStringLiteral("*.") + e;
        if (!listed.contains(pattern)) extra << pattern;
    }
    extra.sort();
    return (patterns + extra).join(QLatin1Char(';'));
}

}  // namespace av::formats
