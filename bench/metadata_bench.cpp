// What reading photo metadata costs the sheet. Two measurements, chosen by MODE:
//
//   first  every picture of FOLDER placed in the order taken ("placingOrder=dateTaken" in the
//          additions' settings): the wall time from "選択決定" to the first thumbnail on the
//          sheet (every date read and sorted before it), and the longest time the
//          user-interface thread went without handling events meanwhile. The run is stopped
//          once the first thumbnail is placed.
//   sheet  the whole sheet built with caption kind CAPTION (AV_BENCH_CAPTION, default 1: file
//          names; 7 is the date taken): its wall time.
//
// Usage: metadata_bench FOLDER first|sheet
// Prints: metadata_bench mode=first photos=N first_placed_s=X cpu_s=C max_stall_ms=Y max_stall_work_ms=W
//         (C: processor time of every thread until then; W: the user-interface thread's own
//         processor time in its longest gap)
//         metadata_bench mode=sheet photos=N caption=K placed=P build_s=X
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <time.h>

#include "BenchProgram.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"

namespace {

// Processor time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The longest gap between the ticks of a 5 ms timer: how long the thread's events waited,
// and how much of that the thread itself worked (on a machine shared with other work the
// wait also holds the time the thread was not given a processor; the work does not).
class StallWatch : public QObject {
public:
    StallWatch() {
        clock_.start();
        lastCpu_ = threadCpuMs();
        connect(&timer_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.elapsed();
            const double cpu = threadCpuMs();
            longest_ = std::max(longest_, now - last_);
            longestWork_ = std::max(longestWork_, cpu - lastCpu_);
            last_ = now;
            lastCpu_ = cpu;
        });
        timer_.start(5);
    }
    qint64 longestMs() const { return longest_; }
    double longestWorkMs() const { return longestWork_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0;
    double lastCpu_ = 0, longestWork_ = 0;
};

// Processor time of the whole process so far (every thread), in seconds.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (mode == "first") qputenv("AV_BENCH_EXTRAS", "placingOrder=dateTaken");
    return av::bench::runBench<av::bench::PrintingPlatform>(
        argc, argv, "metadata_bench FOLDER first|sheet", [&](av::bench::BenchProgram& bench) {
            av::Program& program = *bench.program;
            av::Form1* f1 = program.form1();
            const int photos = bench.selected;
            if (mode == "first") {
                auto* builder = av::list::ListBuilder::of(program);
                QElapsedTimer timer;
                double firstPlaced = -1, cpu = 0;
                const double cpuBefore = cpuSeconds();
                QObject::connect(builder, &av::list::ListBuilder::thumbnailPlaced, builder, [&](int) {
                    if (firstPlaced < 0) {
                        firstPlaced = timer.nsecsElapsed() / 1e9;
                        cpu = cpuSeconds() - cpuBefore;
                    }
                    builder->cancel();
                });
                StallWatch stalls;
                timer.start();
                // Started from the event loop, as a click is, so that the timer keeps ticking.
                QTimer::singleShot(0, f1->Command7, [f1] { f1->Command7->click(); });
                while (firstPlaced < 0 && timer.elapsed() < 600000)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                std::printf(
                    "metadata_bench mode=first photos=%d first_placed_s=%.3f cpu_s=%.3f max_stall_ms=%lld "
                    "max_stall_work_ms=%.1f\n",
                    photos, firstPlaced, cpu, static_cast<long long>(stalls.longestMs()), stalls.longestWorkMs());
                return firstPlaced >= 0 ? 0 : 1;
            }
            if (mode == "sheet") {
                const int caption = qEnvironmentVariableIsSet("AV_BENCH_CAPTION")
                                        ? qEnvironmentVariableIntValue("AV_BENCH_CAPTION")
                                        : 1;
                program.state.labelno = static_cast<std::int16_t>(caption);
                QElapsedTimer timer;
                timer.start();
                f1->Command7->click();
                QCoreApplication::processEvents();
                const double seconds = timer.nsecsElapsed() / 1e9;
                const int placed = static_cast<int>(program.form2()->Imagex.elements().size());
                std::printf("metadata_bench mode=sheet photos=%d caption=%d placed=%d build_s=%.3f\n", photos, caption,
                            placed, seconds);
                return placed == photos ? 0 : 1;
            }
            std::fprintf(stderr, "usage: metadata_bench FOLDER first|sheet\n");
            return 2;
        });
}
