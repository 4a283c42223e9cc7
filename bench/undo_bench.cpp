// The sheet's undo history on a large sheet: COUNT small photos (made in a temporary folder,
// 160 x 120 JPEGs in many colours: the picture's size does not matter to the history, which
// shares the thumbnails' pictures) placed by the program's own list builder, then 1,000
// changes of the kinds users make most (moving, removing, re-typing captions, caption frames
// and sizes, background colours), each one step. Before them the placing of the COUNT
// thumbnails ("選択決定", one step) and the sheet put in the order the photos were taken
// (their file times are shuffled, so every number changes hands) are undone and redone in
// turn, as kinds of their own.
//
// Usage: undo_bench [COUNT]   (default 10000)
// Prints:
//   undo_bench photos=N steps=S history_mb=M            memory the steps added (resident)
//   undo_step kind=K undo_ms_median=A redo_ms_median=B undo_ms_max=C redo_ms_max=D change_ms_median=E n=R
//             undo_cpu_ms_median=F redo_cpu_ms_median=G
//       per kind: the middle and slowest undo and redo, the middle time of the change itself, and
//       the middle processor time of this thread for the undo and the redo (the times before
//       are on the clock, which on a loaded machine also holds other programs' turns)
//       (kind=place is the placing of every thumbnail, kind=sort the sheet sorted by date
//       taken: each undone and redone kRepeats times)
//   undo_clear photos=N clear_ms=A undo_ms=B redo_ms=C
// Times are the user-interface work: the undo or redo itself and the events it leaves, with
// the list window hidden (Qt's repaint of 20,000 child widgets is the same after a change as
// after its undo, and is not the history's).
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cstdio>
#include <ctime>
#include <algorithm>
#include <map>
#include <vector>

#include "BenchProgram.h"
#include "colour/ColourPicker.h"
#include "history/SheetHistory.h"
#include "list/Form2.h"
#include "list/ListWindow.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"

namespace {

double residentMb() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Processor time of this thread, in ms: what the work itself took on a machine that other
// programs load, where the time on the clock also holds their turns.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Took {
    double wall = 0, cpu = 0;
};

Took timeOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    const double cpu = threadCpuMs();
    timer.start();
    work();
    QCoreApplication::processEvents();
    return {timer.nsecsElapsed() / 1e6, threadCpuMs() - cpu};
}

double msOf(const std::function<void()>& work) { return timeOf(work).wall; }

bool makePhotos(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(QColor::fromHsv((i * 37) % 360, 120 + i % 100, 120 + (i * 7) % 120));
        const QString name = QStringLiteral("%1/p%2.jpg").arg(folder).arg(i, 5, 10, QLatin1Char('0'));
        if (!img.save(name, "JPEG", 80)) return false;
        // Taken (the file's time stands in for a date taken) in a shuffled order: sorting the
        // sheet by date moves every thumbnail.
        QFile f(name);
        const QDateTime taken = QDateTime(QDate(2024, 1, 1), QTime(0, 0)).addSecs((i * 7919LL) % count * 60);
        if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(taken, QFileDevice::FileModificationTime)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir photos;
    int fakeArgc = 2;
    QByteArray folderArg = photos.path().toLocal8Bit();
    char* fakeArgv[] = {argv[0], folderArg.data(), nullptr};
    {
        QCoreApplication probe(argc, argv);  // QImage needs an application for its plugins
        if (count < 10 || !makePhotos(photos.path(), count)) {
            std::fprintf(stderr, "cannot make %d photos\n", count);
            return 1;
        }
    }
    return av::bench::runBench<av::bench::PrintingPlatform>(
        fakeArgc, fakeArgv, "undo_bench [COUNT]", [](av::bench::BenchProgram& b) {
            using namespace av;
            Program& p = *b.program;
            Form1* f1 = p.form1();
            Form2* f2 = p.form2();
            f1->menus.m11[5]->trigger();  // every thumbnail captioned with its number
            QElapsedTimer placing;
            placing.start();
            f1->Command7->click();
            const double placingMs = placing.nsecsElapsed() / 1e6;
            // Hidden: Qt's repaint of a window of 20,000 child widgets (the same after a change
            // as after its undo) would swamp what the history itself does.
            f2->hide();
            QCoreApplication::processEvents();
            const int placed = static_cast<int>(f2->Imagex.elements().size());
            if (placed != b.selected) {
                std::fprintf(stderr, "placed %d of %d\n", placed, b.selected);
                return 1;
            }
            history::SheetHistory& h = history::SheetHistory::of(p);
            auto* listWindow = f2->findChild<list::ListWindow*>();
            std::map<QString, std::pair<std::vector<double>, std::vector<double>>> times, cpuTimes;
            std::map<QString, int> counts;
            std::map<QString, std::vector<double>> changeTimes;
            // The step on top undone and redone in turn, as kind `kind`.
            auto undoAndRedo = [&](const QString& kind) {
                constexpr int kRepeats = 5;
                for (int r = 0; r < kRepeats && h.canUndo(); ++r) {
                    Took took = timeOf([&] { h.undo(); });
                    times[kind].first.push_back(took.wall);
                    cpuTimes[kind].first.push_back(took.cpu);
                    ++counts[kind];
                    took = timeOf([&] { h.redo(); });
                    times[kind].second.push_back(took.wall);
                    cpuTimes[kind].second.push_back(took.cpu);
                }
            };
            if (h.undoText() != QStringLiteral("選択決定")) {
                std::fprintf(stderr, "placing made no step of its own\n");
                return 1;
            }
            changeTimes[QStringLiteral("place")].push_back(placingMs);
            undoAndRedo(QStringLiteral("place"));
            if (static_cast<int>(f2->Imagex.elements().size()) != placed) {
                std::fprintf(stderr, "placing redone gave %zu thumbnails\n", f2->Imagex.elements().size());
                return 1;
            }
            QAction* sort = f1->findChild<QAction*>(QStringLiteral("sortSheetByDateTaken"));
            if (!sort) {
                std::fprintf(stderr, "no sorting by date taken\n");
                return 1;
            }
            const int stepsBeforeSort = h.count();
            changeTimes[QStringLiteral("sort")].push_back(msOf([&] { sort->trigger(); }));
            if (h.count() != stepsBeforeSort + 1) {
                std::fprintf(stderr, "sorting by date taken made no step\n");
                return 1;
            }
            undoAndRedo(QStringLiteral("sort"));

            // 1,000 steps; the kind of each is remembered to time its undo and redo.
            const double before = residentMb();
            std::vector<QString> kinds;
            const int steps = history::SheetHistory::kStepLimit;
            const int maxid = p.state.maxid;
            QElapsedTimer changeTimer;
            for (int i = 0; i < steps; ++i) {
                changeTimer.start();
                const QUndoCommand* top = h.count() > 0 ? h.stack().command(h.count() - 1) : nullptr;
                const int n = 1 + (i * 7919) % (maxid - 1);
                auto select = [&](int k) {
                    p.state.titlesel = 0;
                    f1->Label2->setCaption(QString::number(k));
                    p.state.indexn2 = QString::number(k);
                };
                switch (i % 6) {
                    case 0:
                        select(n);
                        f1->Command1->click();
                        kinds.push_back(QStringLiteral("move"));
                        break;
                    case 1:
                        if (!f2->Labelx.at(n)) select(n);  // removed: move another thumbnail
                        listWindow->openCaptionEditor(n);
                        f2->Text1->setText(QStringLiteral("見出し %1").arg(i));
                        emit f2->Text1->returnPressed();
                        kinds.push_back(QStringLiteral("caption_text"));
                        break;
                    case 2:
                        f1->menus.m131[(i / 6) % 2]->trigger();
                        kinds.push_back(QStringLiteral("caption_frames"));
                        break;
                    case 3:
                        f1->menus.m141[(i / 6) % 3]->trigger();
                        kinds.push_back(QStringLiteral("caption_size"));
                        break;
                    case 4:
                        select(n);
                        f1->Command6->click();
                        kinds.push_back(QStringLiteral("remove"));
                        break;
                    case 5:
                        colour::applyPickedColour(p, QColor::fromHsv((i * 13) % 360, 90, 200));
                        kinds.push_back(QStringLiteral("background"));
                        break;
                }
                f2->hide();  // "表示消去" shows the list window
                QCoreApplication::processEvents();
                // A change refused (a number already removed) makes no step: it is not counted,
                // nor is an older step (the thumbnails' placing) taken for it when undoing.
                if (h.count() > 0 && h.stack().command(h.count() - 1) == top) {
                    kinds.pop_back();
                    continue;
                }
                changeTimes[kinds.back()].push_back(changeTimer.nsecsElapsed() / 1e6);
            }
            const double after = residentMb();
            std::printf("undo_bench photos=%d steps=%d history_mb=%.1f\n", placed, h.count(), after - before);

            // Undo every one of them, then redo them: the slowest of each kind.
            std::size_t undone = 0;
            for (int i = static_cast<int>(kinds.size()) - 1; i >= 0 && h.canUndo(); --i, ++undone) {
                const Took took = timeOf([&] { h.undo(); });
                times[kinds[i]].first.push_back(took.wall);
                cpuTimes[kinds[i]].first.push_back(took.cpu);
                ++counts[kinds[i]];
            }
            int redone = 0;
            for (std::size_t i = kinds.size() - undone; i < kinds.size() && h.canRedo(); ++i, ++redone) {
                const Took took = timeOf([&] { h.redo(); });
                times[kinds[i]].second.push_back(took.wall);
                cpuTimes[kinds[i]].second.push_back(took.cpu);
            }
            auto median = [](std::vector<double> v) {
                if (v.empty()) return 0.0;
                std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
                return v[v.size() / 2];
            };
            auto most = [](const std::vector<double>& v) {
                return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
            };
            for (const auto& [kind, t] : times)
                std::printf(
                    "undo_step kind=%s undo_ms_median=%.2f redo_ms_median=%.2f undo_ms_max=%.2f redo_ms_max=%.2f "
                    "change_ms_median=%.2f n=%d undo_cpu_ms_median=%.2f redo_cpu_ms_median=%.2f\n",
                    qPrintable(kind), median(t.first), median(t.second), most(t.first), most(t.second),
                    median(changeTimes[kind]), counts[kind], median(cpuTimes[kind].first),
                    median(cpuTimes[kind].second));

            // The whole sheet cleared, the clear undone and redone.
            const int onSheet = static_cast<int>(f2->Imagex.elements().size());
            const double clearMs = msOf([&] { f1->Command9->click(); });
            const double undoMs = msOf([&] { h.undo(); });
            const int back = static_cast<int>(f2->Imagex.elements().size());
            const double redoMs = msOf([&] { h.redo(); });
            std::printf("undo_clear photos=%d clear_ms=%.1f undo_ms=%.1f redo_ms=%.1f\n", onSheet, clearMs, undoMs,
                        redoMs);
            return back == onSheet && redone > 0 ? 0 : 1;
        });
}
