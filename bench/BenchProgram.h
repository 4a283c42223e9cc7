#pragma once
// The program as a benchmark runs it: started from a temporary folder that holds the
// delivered settings file, with every picture of a folder selected in the main window's
// file list, ready for "選択決定".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "common/Fonts.h"
#include "extras/ExtrasSettings.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "platform/QtPlatform.h"

namespace av::bench {

// The real platform, except that a message is printed instead of waiting for a click.
class PrintingPlatform : public QtPlatform {
public:
    Answer message(const QString& text, const QString&, Buttons) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
};

struct BenchProgram {
    QTemporaryDir start;
    std::unique_ptr<Program> program;
    int selected = 0;  // pictures selected in the file list
    // Whether the desktop's thumbnail cache is used (the additions settings file says so).
    // Off unless a benchmark measures it, so that the others measure decoding.
    bool thumbnailCache = false;

    // False, with the reason printed, when the program cannot start or read the folder.
    bool startWithFolder(Platform& platform, const QString& folder) {
        const QString absolute = QDir(folder).absolutePath();  // before the program changes folder
        if (!QFile::copy(QStringLiteral(AV_SOURCE_DIR "/data/KELM01.INI"),
                         start.filePath(QStringLiteral("KELM01.INI")))) {
            std::fprintf(stderr, "cannot copy KELM01.INI\n");
            return false;
        }
        // The additions' settings file, as a user would leave it: the thumbnail cache as
        // `thumbnailCache` says, then any "key=value" lines given in AV_BENCH_EXTRAS (a
        // benchmark of an addition turns it on there).
        QByteArray lines = thumbnailCache ? "thumbnailCache=on\n" : "thumbnailCache=off\n";
        const QByteArray more = qgetenv("AV_BENCH_EXTRAS");
        if (!more.isEmpty()) lines += more + '\n';
        QFile extras(start.filePath(QString::fromLatin1(extras::kSettingsFileName)));
        if (!extras.open(QIODevice::WriteOnly) || extras.write(lines) != lines.size()) {
            std::fprintf(stderr, "cannot write the additions' settings\n");
            return false;
        }
        extras.close();
        program = std::make_unique<Program>(platform, start.path(), start.path());
        if (!program->start()) return false;
        Form1* f1 = program->form1();
        if (!f1->File1->setPath(absolute)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(absolute));
            return false;
        }
        f1->File1->selectAll();
        selected = f1->File1->count();
        return true;
    }
};

// The start every sheet benchmark shares: an offscreen application with the font
// substitutions, and the program started on a `BenchPlatform` with every picture of the
// folder argv[1] selected; then `body(bench)` gives the exit code.
template <class BenchPlatform, class Body>
int runBench(int argc, char** argv, const char* usage, Body body) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    fonts::installSubstitutions();
    BenchPlatform platform;
    BenchProgram bench;
    if (!bench.startWithFolder(platform, QString::fromLocal8Bit(argv[1]))) return 1;
    return body(bench);
}

}  // namespace av::bench
