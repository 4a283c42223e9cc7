// Creates the application and the program, nothing else.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/Fonts.h"
#include "common/MenuMarkStyle.h"
#include "platform/QtPlatform.h"
#include "shell/Program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("album-viewer"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    av::fonts::installSubstitutions();
    av::installMenuMarkStyle();
    // Qt's own dialogs and buttons (the folder dialog, "キャンセル") speak Japanese too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    av::QtPlatform platform;
    av::Program program(platform, QDir::currentPath(), QCoreApplication::applicationDirPath());
    if (!program.start()) return 0;
    return app.exec();
}
