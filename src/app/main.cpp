// Creates the application and the program, nothing else: reads the command line, picks
// the folder the program starts in, and hands it the files it was given.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <vector>

#include "app/OpenFiles.h"
#include "app/PlatformChoice.h"
#include "app/Program.h"
#include "app/StartOptions.h"
#include "app/UserFolder.h"
#include "batch/MakeCommand.h"
#include "batch/MakeOptions.h"
#include "common/FileNames.h"
#include "common/Fonts.h"
#include "common/MenuMarkStyle.h"
#include "common/picture/MallocArenas.h"
#include "platform/QtPlatform.h"
#include "platform/Utf8Locale.h"

namespace {
const char kUsage[] =
    "usage: album-viewer [--user-folder] [FILE...]\n"
    "  Started in a folder that holds KELM01.INI, reads it there.\n"
    "  --user-folder  start in $XDG_CONFIG_HOME/album-viewer (made on first use with the\n"
    "                 default KELM01.INI), as the desktop menu entry does\n"
    "  FILE...        pictures to put on the sheet, in the order given\n"
    "       album-viewer --make FILE [options] PICTURE...\n"
    "  makes the album, a PDF, a sheet file or a web album without a window\n"
    "  (album-viewer --make --help lists its options)\n";
}  // namespace

int main(int argc, char** argv) {
    // Qt reads the locale from the environment while the application is made.
    av::locale::chooseUtf8Ctype();
    // Making an album from the command line needs no display and shows no window.
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        if (av::batch::isMakeCommand(arguments)) return av::batch::runMakeCommand(argc, argv);
    }
    // The window's decoding threads share two arenas (see MallocArenas), set before any thread.
    av::picture::limitMallocArenas(2);
    std::vector<char*> qtArguments = av::app::argumentsWithPlatform(argc, argv);
    int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
    QApplication app(qtArgumentCount, qtArguments.data());
    QApplication::setApplicationName(QStringLiteral("album-viewer"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/app.png")));
    av::fonts::installSubstitutions();
    av::installMenuMarkStyle();
    // Qt's own dialogs and buttons (the folder dialog, "キャンセル") speak Japanese too.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Qt has taken its own options out of the arguments. They are read as their bytes:
    // QApplication::arguments() loses the bytes of file names that are not UTF-8.
    QStringList arguments;
    for (int i = 1; i < qtArgumentCount; ++i) arguments << av::filenames::fromNative(QByteArray(qtArguments[i]));
    if (arguments.contains(QStringLiteral("--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const av::app::StartOptions options = av::app::parseStartOptions(arguments, QDir::currentPath());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "album-viewer: %s\n%s", qPrintable(options.error), kUsage);
        return 2;
    }
    // Started by hand, the settings file is read from the current folder and saved into the
    // program's own; from the desktop both are the per-user folder.
    QString startFolder = QDir::currentPath();
    QString programFolder = QCoreApplication::applicationDirPath();
    if (options.userFolder) {
        const QString folder = av::app::userFolderPath();
        QString error;
        // Without the folder or its file, start-up gives its own message and ends.
        if (!av::app::prepareUserFolder(folder, av::app::installedDefaultSettings(programFolder), &error))
            std::fprintf(stderr, "album-viewer: %s\n", qPrintable(error));
        startFolder = programFolder = folder;
    }
    av::QtPlatform platform;
    av::Program program(platform, startFolder, programFolder);
    if (!program.start()) return 0;
    // Once the windows are up and the event loop runs.
    if (!options.files.isEmpty())
        QTimer::singleShot(0, &program, [&program, &options] { av::app::openFiles(program, options.files); });
    return app.exec();
}
