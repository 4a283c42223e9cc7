// Builds a thumbnail sheet from every picture of a folder through the program's own list
// builder (offscreen, preview off, the default box), and reports the wall time of the
// build, the process's peak memory, how much the memory grew per thumbnail over the
// build, and the pixel bytes each thumbnail keeps (on a scaled screen also its small decode
// at ratio 1, which the album draws). QT_SCALE_FACTOR sets the screen's
// device pixels per logical pixel (ratio).
//
// Usage: sheet_bench FOLDER
// Prints: sheet_bench photos=N placed=K ratio=R build_s=X peak_rss_mb=M rss_per_thumb_kb=A
//         thumb_kb=B exact_s=E
// where E is the time after the build until the exact pictures have taken the places of the
// stand-ins (0 when none stood in).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

#include "BenchProgram.h"
#include "common/Fonts.h"
#include "common/picture/ExactThumbnails.h"
#include "common/picture/MallocArenas.h"
#include "common/picture/ThumbnailStore.h"
#include "list/Form2.h"
#include "platform/QtPlatform.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace {

double peakRssMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// The resident memory now, in megabytes.
double currentRssMb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    av::picture::limitMallocArenas(2);  // as the program's own start does, before any thread
    return av::bench::runBench<av::bench::PrintingPlatform>(
        argc, argv, "sheet_bench FOLDER", [&](av::bench::BenchProgram& bench) {
            av::Program& program = *bench.program;
            av::Form1* f1 = program.form1();
            const int photos = bench.selected;

            const double before = currentRssMb();
            QElapsedTimer timer;
            timer.start();
            f1->Command7->click();
            QCoreApplication::processEvents();
            const double seconds = timer.nsecsElapsed() / 1e9;
            const double after = currentRssMb();
            // Stand-ins (a phone's thumbnail items) are replaced by the exact pictures once the
            // sheet is complete: how long that takes beyond the sheet.
            QElapsedTimer exactTimer;
            exactTimer.start();
            auto& exact = av::picture::ExactThumbnails::instance();
            // Waits for events as the program's own event loop does: processEvents() with a time
            // returns at once when there are none, and spinning on it at normal priority took a
            // core from the exact decodes, which run at a lower one.
            QTimer wake;
            wake.start(20);
            while (exact.pending() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            const double exactSeconds = exactTimer.nsecsElapsed() / 1e9;

            const auto& thumbs = program.form2()->Imagex.elements();
            const int placed = static_cast<int>(thumbs.size());
            // Pixels held whole (the recently drawn ones), the compact forms of the others, and
            // the copies at ratio 1 kept for the album on a scaled screen.
            const auto& store = av::picture::ThumbnailStore::instance();
            qint64 thumbBytes = store.heldBytes() + store.compactBytes();
            for (const auto& t : thumbs)
                if (t.second && t.second->picture())
                    thumbBytes += t.second->picture()->thumbnailAtRatioOne().sizeInBytes();
            const double each = placed ? 1.0 / placed : 0.0;
            std::printf(
                "sheet_bench photos=%d placed=%d ratio=%.2f build_s=%.3f peak_rss_mb=%.1f rss_per_thumb_kb=%.1f "
                "thumb_kb=%.1f exact_s=%.3f\n",
                photos, placed, program.form2()->devicePixelRatioF(), seconds, peakRssMb(),
                (after - before) * 1024.0 * each, thumbBytes / 1024.0 * each, exactSeconds);
            return placed == photos ? 0 : 1;
        });
}
