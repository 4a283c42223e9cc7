// Creates the application and the program, nothing else.
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "common/Fonts.h"
#include "platform/QtPlatform.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("album-viewer"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    av::fonts::installSubstitutions();
    av::QtPlatform platform;
    av::Program program(platform, QDir::currentPath(), QCoreApplication::applicationDirPath());
    if (!program.start()) return 0;
    return app.exec();
}
