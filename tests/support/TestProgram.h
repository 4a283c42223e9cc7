#pragma once
// A fresh program on the fake platform, started from a temporary folder that holds a
// copy of the delivered KELM01.INI (or the bytes a test gives) and, unless the folder has
// one, an additions settings file that switches the desktop's thumbnail cache off.
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

#include "app/Program.h"
#include "support/FakePlatform.h"

namespace av::test {

// The delivered settings file's bytes.
QByteArray deliveredSettings();

struct TestProgram {
    // settings: the bytes of KELM01.INI; a null QByteArray means no file at all.
    // folder: where the program starts (a temporary folder of its own when empty).
    explicit TestProgram(const QByteArray& settings = deliveredSettings(), bool start = true,
                         const QString& folder = QString());
    ~TestProgram();
    QTemporaryDir dir;
    QString folder;  // the start and program folder
    FakePlatform platform;
    std::unique_ptr<Program> program;
    bool started = false;
    Program& p() { return *program; }
    AppState& state() { return program->state; }
};

}  // namespace av::test
