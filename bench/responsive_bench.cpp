// How long the user-interface thread goes without answering while the list builder adds
// every picture of a folder (offscreen, the default box): a timer due every 10 ms measures
// how late each of its ticks comes, from the click of "選択決定" to the end of the run. Then
// the same pictures are added again and "中止" is clicked after 200 of them: how long the
// run takes to end after the click, and how many thumbnails were placed after it.
//
// Usage: responsive_bench FOLDER
// The log (stderr) names every stall over 40 ms, with how much of it the thread ran and how
// much it waited for a core; worst_busy_ms is the most it ran between two ticks, which is
// the stall a quiet machine would see.
//
// Prints: responsive_cancel placed_after_cancel=K cancel_ms=C
//         responsive_thread worst_busy_ms=B
//         responsive_bench photos=N placed=K ticks=T worst_stall_ms=X p99_stall_ms=Y
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchProgram.h"
#include "app/Program.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"

namespace {

constexpr int kTickMs = 10;

// Field `k` of this thread's scheduler statistics in milliseconds: 0 the time it ran,
// 1 the time it was ready to run but waited for a core.
double schedMs(int k) {
    QFile f(QStringLiteral("/proc/thread-self/schedstat"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > k ? fields[k].toDouble() / 1e6 : 0;
}
constexpr int kCancelAfter = 200;

}  // namespace

int main(int argc, char** argv) {
    return av::bench::runBench<av::bench::PrintingPlatform>(
        argc, argv, "responsive_bench FOLDER", [&](av::bench::BenchProgram& bench) {
            av::Program& program = *bench.program;
            av::Form1* f1 = program.form1();
            auto* builder = av::list::ListBuilder::of(program);

            // The probe: every tick records how much later than due it came.
            std::vector<double> late;
            QElapsedTimer clock;
            qint64 last = 0;
            double lastWaited = schedMs(1), lastRan = schedMs(0);
            double busiest = 0;  // the most the thread itself ran between two ticks
            QTimer probe;
            probe.setTimerType(Qt::PreciseTimer);
            probe.setInterval(kTickMs);
            QObject::connect(&probe, &QTimer::timeout, [&] {
                const qint64 now = clock.nsecsElapsed();
                late.push_back(std::max(0.0, (now - last) / 1e6 - kTickMs));
                last = now;
                // The long ones go to the log: when, after how many thumbnails, and how much
                // of it the thread spent ready to run but waiting for a core (a busy machine).
                const double waited = schedMs(1), ran = schedMs(0);
                if (late.back() > 40)
                    std::fprintf(stderr,
                                 "stall %.1f ms (ran %.1f, waited for a core %.1f) at %.3f s after %d thumbnails\n",
                                 late.back(), ran - lastRan, waited - lastWaited, now / 1e9, int(program.state.maxid));
                busiest = std::max(busiest, ran - lastRan);
                lastWaited = waited;
                lastRan = ran;
            });
            clock.start();
            probe.start();
            f1->Command7->click();
            probe.stop();
            const int placed = static_cast<int>(program.form2()->Imagex.elements().size());

            // The same pictures again, cancelled after 200 of them.
            QElapsedTimer sinceCancel;
            int placedAfterCancel = 0;
            QObject::connect(builder, &av::list::ListBuilder::thumbnailPlaced, [&](int n) {
                if (sinceCancel.isValid()) ++placedAfterCancel;
                if (n != placed + kCancelAfter) return;
                QTimer::singleShot(0, [&] {
                    QProgressDialog* d = builder->progressDialog();
                    auto* button = d ? d->findChild<QPushButton*>() : nullptr;
                    if (!button) return;
                    sinceCancel.start();
                    button->click();
                });
            });
            f1->File1->selectAll();
            f1->Command7->click();
            const double cancelMs = sinceCancel.isValid() ? sinceCancel.nsecsElapsed() / 1e6 : -1;

            std::sort(late.begin(), late.end());
            const double worst = late.empty() ? 0 : late.back();
            const double p99 = late.empty() ? 0 : late[std::min(late.size() - 1, late.size() * 99 / 100)];
            std::printf("responsive_cancel placed_after_cancel=%d cancel_ms=%.1f\n", placedAfterCancel, cancelMs);
            std::printf("responsive_thread worst_busy_ms=%.1f\n", busiest);
            std::printf("responsive_bench photos=%d placed=%d ticks=%zu worst_stall_ms=%.1f p99_stall_ms=%.1f\n",
                        bench.selected, placed, late.size(), worst, p99);
            return placed == bench.selected && cancelMs >= 0 ? 0 : 1;
        });
}
