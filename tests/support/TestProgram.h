#pragma once
// A fresh program on the fake platform, started from a temporary folder that holds a
// copy of the delivered KELM01.INI (or the bytes a test gives).
#include <QByteArray>
#include <QTemporaryDir>
#include <memory>

#include "shell/Program.h"
#include "support/FakePlatform.h"

namespace av::test {

// The delivered settings file's bytes.
QByteArray deliveredSettings();

struct TestProgram {
    // settings: the bytes of KELM01.INI; a null QByteArray means no file at all.
    explicit TestProgram(const QByteArray& settings = deliveredSettings(), bool start = true);
    ~TestProgram();
    QTemporaryDir dir;
    FakePlatform platform;
    std::unique_ptr<Program> program;
    bool started = false;
    Program& p() { return *program; }
    AppState& state() { return program->state; }
};

}  // namespace av::test
