#include "support/TestProgram.h"

#include <QDir>
#include <QFile>

#include "common/MenuMarkStyle.h"

namespace av::test {

QByteArray deliveredSettings() {
    QFile f(QStringLiteral(AV_SOURCE_DIR_FOR_SUPPORT "/data/KELM01.INI"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("data/KELM01.INI missing");
    return f.readAll();
}

TestProgram::TestProgram(const QByteArray& settings, bool start, const QString& startFolder)
    : folder(startFolder.isEmpty() ? dir.path() : startFolder) {
    // Menus look as the program's own start-up makes them look.
    installMenuMarkStyle();
    if (!settings.isNull()) {
        QFile f(QDir(folder).filePath(QStringLiteral("KELM01.INI")));
        f.open(QIODevice::WriteOnly);
        f.write(settings);
    }
    // The desktop's thumbnail cache stays off unless a test turns it on: a sheet then shows
    // the pictures decoded for their boxes, as it does for a user who switched it off.
    QFile extras(QDir(folder).filePath(QStringLiteral("album-viewer-extras.ini")));
    if (!extras.exists() && extras.open(QIODevice::WriteOnly)) extras.write("thumbnailCache=off\n");
    extras.close();
    QDir::setCurrent(folder);
    // Start and program folder are the same temporary folder, as when the run command
    // starts the program from the folder that holds it.
    program = std::make_unique<Program>(platform, folder, folder);
    if (start) started = program->start();
}

TestProgram::~TestProgram() { program.reset(); }

}  // namespace av::test
