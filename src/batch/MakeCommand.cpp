#include "batch/MakeCommand.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

#include "app/Program.h"
#include "batch/BatchPlatform.h"
#include "batch/MakeOptions.h"
#include "batch/WebAlbum.h"
#include "common/FileNames.h"
#include "common/Fonts.h"
#include "extras/ExtrasSettings.h"
#include "formats/PngWriter.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "metadata/PlacingOrderSetting.h"
#include "output/AlbumComposer.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "sheetfile/SheetCapture.h"
#include "shell/Form1.h"

namespace av::batch {

namespace {

// Qt's own chatter (what the offscreen platform cannot do for windows nobody sees) is not
// the command's business; its errors are.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "album-viewer: %s\n", qPrintable(text));
}

void say(const QString& text) { std::fprintf(stderr, "album-viewer: %s\n", qPrintable(text)); }

// A progress line that rewrites itself, only where a person watches standard error.
class ProgressLine {
public:
    ProgressLine() : shown_(::isatty(STDERR_FILENO) == 1) {}
    ~ProgressLine() { done(); }
    void show(const char* what, int done, int total) {
        if (!shown_) return;
        std::fprintf(stderr, "\ralbum-viewer: %s %d/%d", what, done, total);
        std::fflush(stderr);
        dirty_ = true;
    }
    // Clears the line before anything else is written.
    void done() {
        if (!dirty_) return;
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
        dirty_ = false;
    }

private:
    bool shown_;
    bool dirty_ = false;
};

// The offscreen screen the sheet is laid out for: its size, 96 dpi, one device pixel to a
// logical pixel whatever the environment asks, so that the same command gives the same
// bytes everywhere.
bool chooseOffscreenScreen(QSize screen, QTemporaryFile* config) {
    if (!config->open()) return false;
    const QByteArray json = QStringLiteral(
                                "{\"synchronousWindowSystemEvents\":false,\"windowFrameMargins\":false,\"screens\":[{"
                                "\"name\":\"OffscreenScreen\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":1}]}\n")
                                .arg(screen.width())
                                .arg(screen.height())
                                .toUtf8();
    if (config->write(json) != json.size() || !config->flush()) return false;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config->fileName()));
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(name);
    return true;
}

// The start folder the program reads KELM01.INI from: a private copy of the settings
// file named, and of the additions' settings beside it, so that nothing of the user's is
// written and the file may have any name.
bool prepareStartFolder(const QString& settings, const QTemporaryDir& folder, QString* error) {
    if (!QFileInfo(settings).isFile()) {
        *error = QStringLiteral("no settings file %1 (give one with --settings)").arg(settings);
        return false;
    }
    if (!QFile::copy(settings, QDir(folder.path()).filePath(QStringLiteral("KELM01.INI")))) {
        *error = QStringLiteral("cannot read the settings file %1").arg(settings);
        return false;
    }
    const QString extras = QFileInfo(settings).dir().filePath(QString::fromLatin1(extras::kSettingsFileName));
    if (QFileInfo(extras).isFile())
        QFile::copy(extras, QDir(folder.path()).filePath(QString::fromLatin1(extras::kSettingsFileName)));
    return true;
}

void yield() {
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// The choices of the main window's boxes and menus that shape the thumbnails added next.
void applyLayoutChoices(Program& p, const MakeOptions& o) {
    Form1* f1 = p.form1();
    if (!o.boxWidth.isEmpty()) {
        f1->Text1->setText(o.boxWidth);
        f1->Text2->setText(o.boxHeight);
    }
    if (o.captionKind >= 0) f1->menus.m11[o.captionKind]->trigger();
    if (o.spacing >= 0) f1->menus.m221[o.spacing]->trigger();
    if (o.sheetWidth >= 0) f1->menus.scwid11[o.sheetWidth]->trigger();
}

// Lays out the pictures as "選択決定" would; how many could not be read.
int addPictures(Program& p, BatchPlatform& platform, const MakeOptions& o) {
    list::ListBuilder* builder = list::ListBuilder::of(p);
    const QStringList& pictures = o.pictures;
    int placed = 0;
    ProgressLine progress;
    const auto connection = QObject::connect(builder, &list::ListBuilder::thumbnailPlaced, [&] {
        progress.show("laid out", ++placed, static_cast<int>(pictures.size()));
    });
    // Its progress dialog would only cost time: nobody sees it.
    builder->setProgressDelay(std::numeric_limits<int>::max());
    platform.echo = true;
    builder->addFiles(pictures);
    progress.done();
    platform.echo = false;
    QObject::disconnect(connection);
    platform.takeMessages();
    return static_cast<int>(pictures.size()) - placed;
}

// Opens the saved sheet as "一覧を開く..." does; false when it could not be opened.
bool openSheet(Program& p, BatchPlatform& platform, const QString& sheet, int* missing) {
    QAction* open = p.form1()->menuBar()->findChild<QAction*>(QStringLiteral("openSheet"));
    if (!open) return false;
    platform.fileToOpen = sheet;
    platform.echo = true;
    open->trigger();
    platform.echo = false;
    const QStringList messages = platform.takeMessages();
    // A sheet that could not be opened leaves the empty sheet as it was.
    if (p.state.maxid <= 0) return false;
    *missing = static_cast<int>(messages.size());
    return true;
}

bool writeAlbum(Program& p, BatchPlatform& platform, const MakeOptions& o, QString* error) {
    platform.takeMessages();
    // As "一覧表のアルバム化" makes it, without showing it in a window nobody sees.
    const bool made = captureAlbum(p);
    const QStringList messages = platform.takeMessages();
    const QImage album = p.form5()->canvasImage();
    if (!made || album.isNull()) {
        // The album command's last message says what went wrong.
        *error = messages.isEmpty() ? QStringLiteral("the album could not be made") : messages.last();
        return false;
    }
    if (o.output == Output::AlbumBmp) return platform.saveBmp(album, o.target, error);
    return formats::writePngFile(album, o.target, error);
}

// Runs a menu command of "拡張" that writes the file the save dialog names.
bool writeThroughMenu(Program& p, BatchPlatform& platform, const char* action, const QString& target, QString* error) {
    platform.takeMessages();
    platform.fileToSave = target;
    QAction* command = p.form1()->menuBar()->findChild<QAction*>(QString::fromLatin1(action));
    if (!command) {
        *error = QStringLiteral("the program has no command %1").arg(QString::fromLatin1(action));
        return false;
    }
    command->trigger();
    const QStringList messages = platform.takeMessages();
    if (!messages.isEmpty()) {
        *error = messages.join(QLatin1Char('\n'));
        return false;
    }
    return true;
}

int run(const MakeOptions& o) {
    QString error;
    QTemporaryDir startFolder;
    const QString settings = o.settings.isEmpty() ? QDir::current().filePath(QStringLiteral("KELM01.INI")) : o.settings;
    if (!startFolder.isValid() || !prepareStartFolder(settings, startFolder, &error)) {
        say(error.isEmpty() ? startFolder.errorString() : error);
        return kNothingWritten;
    }
    fonts::installSubstitutions();
    BatchPlatform platform;
    Program program(platform, startFolder.path(), startFolder.path());
    platform.echo = true;
    if (!program.start()) return kNothingWritten;
    platform.echo = false;
    // The order is the one the additions' menu sets: the list builder places by it, reading
    // the dates taken as it does for the window. Written to the private copy of the settings.
    if (o.order && !extras::settings(program).setText(QString::fromLatin1(metadata::kPlacingOrderKey),
                                                      metadata::orderKeyword(*o.order), &error)) {
        say(error);
        return kNothingWritten;
    }
    program.form1()->hide();

    int unreadable = 0;
    if (!o.sheet.isEmpty()) {
        if (!openSheet(program, platform, o.sheet, &unreadable)) return kNothingWritten;
    } else {
        applyLayoutChoices(program, o);
        unreadable = addPictures(program, platform, o);
        if (program.state.maxid <= 0) {
            say(QStringLiteral("no picture could be read; nothing written"));
            return kNothingWritten;
        }
    }
    // The list window as wide as the screen, as a user maximises it before "アルバム化": the
    // album is then the whole sheet (full mode). The list builder has left it normal.
    // The decoding threads' freed buffers go back before the album's large pictures come.
    malloc_trim(0);
    Form2* f2 = program.form2();
    f2->showMaximized();
    // The offscreen platform gives the window its maximised size as its events come.
    for (int i = 0; i < 1000 && f2->outerWidth() < program.screenWidth(); ++i) QCoreApplication::processEvents();
    yield();

    // The album title: as given, else none for new pictures, else the saved sheet's own.
    if (o.hasTitle)
        platform.albumTitle = o.title;
    else if (o.sheet.isEmpty())
        platform.albumTitle = QString();
    const bool album = o.output == Output::AlbumPng || o.output == Output::AlbumBmp;
    if (!album && o.hasTitle && !o.title.isEmpty()) {
        Form6* f6 = program.form6();
        if (!placeTitle(program, o.title, f6->Combo1->currentText(), f6->Combo2->currentText())) {
            say(QStringLiteral("the title's font or size cannot be used"));
            return kNothingWritten;
        }
    }

    bool written = false;
    switch (o.output) {
        case Output::AlbumPng:
        case Output::AlbumBmp:
            written = writeAlbum(program, platform, o, &error);
            break;
        case Output::Pdf:
            written = writeThroughMenu(program, platform, "saveSheetPdf", o.target, &error);
            break;
        case Output::SheetFile:
            written = writeThroughMenu(program, platform, "saveSheet", o.target, &error);
            break;
        case Output::WebAlbum: {
            const QString folder = QFileInfo(o.target).absolutePath();
            const sheetfile::SheetRecord record = sheetfile::captureSheet(program, folder);
            QStringList missing;
            ProgressLine progress;
            written = writeWebAlbum(record, folder, o.target, &missing, &error,
                                    [&](int done, int total) { progress.show("written", done, total); });
            progress.done();
            // Pictures already named when they were laid out are not named again.
            if (written && !missing.isEmpty() && unreadable == 0) {
                for (const QString& m : missing) say(QStringLiteral("cannot read %1").arg(m));
                unreadable = static_cast<int>(missing.size());
            }
            break;
        }
    }
    if (!written) {
        say(QStringLiteral("%1 not written: %2").arg(o.target, error));
        return kNothingWritten;
    }
    return unreadable > 0 ? kWrittenWithout : kWritten;
}

}  // namespace

int runMakeCommand(int argc, char** argv) {
    QStringList arguments;
    // By their bytes: names that are not UTF-8 stay the files they name.
    for (int i = 1; i < argc; ++i) arguments << filenames::fromNative(QByteArray(argv[i]));
    const MakeOptions o = parseMakeOptions(arguments, QDir::currentPath());
    if (o.help) {
        std::fputs(qPrintable(makeUsage()), stdout);
        return kWritten;
    }
    if (!o.error.isEmpty()) {
        std::fprintf(stderr, "album-viewer: %s\n%s", qPrintable(o.error), qPrintable(makeUsage()));
        return kUsage;
    }
    // An album holds every thumbnail and the whole album picture at once: with one malloc
    // arena for all threads the thumbnails share the pages the decoders' freed buffers
    // leave, 7 MB less at the peak of a 200-photo album for 5-10 % more time. The PDF,
    // which keeps a page's pictures only, keeps the faster arenas. Set before any thread.
    if (o.output == Output::AlbumPng || o.output == Output::AlbumBmp) mallopt(M_ARENA_MAX, 1);
    QTemporaryFile screen(QDir::tempPath() + QStringLiteral("/album-viewer-screen-XXXXXX.json"));
    if (!chooseOffscreenScreen(o.screen, &screen)) {
        say(QStringLiteral("cannot prepare the offscreen screen in %1").arg(QDir::tempPath()));
        return kNothingWritten;
    }
    if (qEnvironmentVariableIsEmpty("AV_MAKE_QT_MESSAGES")) qInstallMessageHandler(quietQt);
    // Qt sees none of the command's arguments: "-platform" there must not bring a window.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("album-viewer"));
    return run(o);
}

}  // namespace av::batch
