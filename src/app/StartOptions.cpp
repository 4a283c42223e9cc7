/*
 * Turns the arguments into StartOptions in one pass. Until "--", "--user-folder" sets the flag and
 * any other word starting with "-" sets error; everything else becomes a cleaned absolute path.
 */
#include "app/StartOptions.h"

#include <QDir>
#include <QUrl>

namespace av::app {

StartOptions parseStartOptions(const QStringList& arguments, const QString& currentFolder) {
    StartOptions o;
    bool optionsEnded = false;
    for (const QString& a : arguments) {
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && a == QLatin1String("--user-folder")) {
            o.userFolder = true;
        } else if (!optionsEnded && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            o.error = QStringLiteral("unknown option: %1").arg(a);
        } else if (a.startsWith(QLatin1String("file:"))) {
            const QUrl url(a);
            // A URI that is not local is dropped without an error.
            if (url.isLocalFile()) o.files << QDir::cleanPath(url.toLocalFile());
        } else if (!a.isEmpty()) {
            o.files << QDir::cleanPath(QDir(currentFolder).absoluteFilePath(a));
        }
    }
    return o;
}

}  // namespace av::app
