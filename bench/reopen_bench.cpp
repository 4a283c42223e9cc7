// Builds a thumbnail sheet from every picture of a folder through the program's own list
// builder with the desktop's thumbnail cache on (offscreen, preview off, the default box),
// then waits until the thumbnails it wrote to the cache are on disk. Run twice on the same
// cache folder (XDG_CACHE_HOME), the first run decodes the photos and fills the cache, the
// second shows them from it.
//
// Usage: reopen_bench FOLDER
// Prints: reopen_bench photos=N placed=K build_s=X exact_s=E stall_ms=M settled_s=Y hits=H written=W
//   build_s: until the sheet is complete (stand-ins from the cache on it);
//   exact_s: until the exact pictures have taken the place of every stand-in;
//   stall_ms: the longest the user-interface thread did not come back to its events
//     between the sheet's completion and then (a timer asked every millisecond);
//   settled_s: until the cache writes have ended too;
//   hits: thumbnails taken from the cache; written: entries written.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "BenchProgram.h"
#include "common/Fonts.h"
#include "common/picture/ExactThumbnails.h"
#include "list/Form2.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"
#include "thumbcache/CacheSwitch.h"
#include "thumbcache/ThumbnailCache.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: reopen_bench FOLDER\n");
        return 2;
    }
    av::fonts::installSubstitutions();
    av::bench::PrintingPlatform platform;
    av::bench::BenchProgram bench;
    bench.thumbnailCache = true;
    if (!bench.startWithFolder(platform, QString::fromLocal8Bit(argv[1]))) return 1;
    av::Program& program = *bench.program;
    const auto cache = av::thumbcache::activeCache(program);
    if (!cache) {
        std::fprintf(stderr, "the thumbnail cache is off\n");
        return 1;
    }

    QElapsedTimer timer;
    timer.start();
    program.form1()->Command7->click();
    QCoreApplication::processEvents();
    const double built = timer.nsecsElapsed() / 1e9;

    // The stand-ins give way to the exact pictures while the windows keep handling events.
    const auto& exact = av::picture::ExactThumbnails::instance();
    qint64 worstStallNs = 0;
    if (exact.pending() > 0) {
        QEventLoop loop;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        QElapsedTimer sinceTick;
        sinceTick.start();
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            worstStallNs = std::max(worstStallNs, sinceTick.nsecsElapsed());
            sinceTick.restart();
            if (exact.pending() == 0) loop.quit();
        });
        tick.start();
        loop.exec();
    }
    const double exactIn = timer.nsecsElapsed() / 1e9;
    cache->waitForWrites();
    const double settled = timer.nsecsElapsed() / 1e9;

    const int placed = static_cast<int>(program.form2()->Imagex.elements().size());
    std::printf(
        "reopen_bench photos=%d placed=%d build_s=%.3f exact_s=%.3f stall_ms=%.1f settled_s=%.3f hits=%d written=%d\n",
        bench.selected, placed, built, exactIn, worstStallNs / 1e6, settled, cache->hits(), cache->written());
    return placed == bench.selected ? 0 : 1;
}
