// Builds a thumbnail sheet from every picture of a folder through the program's own list
// builder (offscreen, preview off, the default box), and reports the wall time of the
// build and the process's peak memory.
//
// Usage: sheet_bench FOLDER
// Prints: sheet_bench photos=N placed=K build_s=X peak_rss_mb=M
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

#include "BenchProgram.h"
#include "common/Fonts.h"
#include "list/Form2.h"
#include "platform/QtPlatform.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace {

// The real platform, except that a message is printed instead of waiting for a click.
class BenchPlatform : public av::QtPlatform {
public:
    av::Answer message(const QString& text, const QString&, av::Buttons) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return av::Answer::Ok;
    }
};

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    return av::bench::runBench<BenchPlatform>(argc, argv, "sheet_bench FOLDER", [&](av::bench::BenchProgram& bench) {
        av::Program& program = *bench.program;
        av::Form1* f1 = program.form1();
        const int photos = bench.selected;

        QElapsedTimer timer;
        timer.start();
        f1->Command7->click();
        QCoreApplication::processEvents();
        const double seconds = timer.nsecsElapsed() / 1e9;

        const int placed = static_cast<int>(program.form2()->Imagex.elements().size());
        std::printf("sheet_bench photos=%d placed=%d build_s=%.3f peak_rss_mb=%.1f\n", photos, placed, seconds,
                    peakRssMb());
        return placed == photos ? 0 : 1;
    });
}
