// Times "一覧をPDFで保存..." on a sheet of every picture of a folder, made by the program's
// own list builder (the default box). Only the save is timed. The peak memory before and
// after the save says what the save itself added: it draws one picture at a time, so that
// should not grow with the number of pictures.
//
// Usage: sheetpdf_bench FOLDER PDF   (offscreen unless QT_QPA_PLATFORM says otherwise)
// Prints: sheetpdf thumbnails=N wall_ms=X pdf_kb=K rss_before_mb=A rss_added_mb=B
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <cstdio>
#include <sys/resource.h>

#include "BenchProgram.h"
#include "list/Form2.h"
#include "platform/QtPlatform.h"

namespace {

// The real platform, with the file dialog answered by the PDF's name.
class BenchPlatform : public av::QtPlatform {
public:
    QString pdf;
    QString error;
    av::Answer message(const QString& text, const QString&, av::Buttons) override {
        error = text;
        return av::Answer::Ok;
    }
    QString saveFileName(const QString&, const QString&, const QString&) override { return pdf; }
    void execModal(QWidget* window) override { window->hide(); }
};

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    return av::bench::runBench<BenchPlatform>(
        argc, argv, "sheetpdf_bench FOLDER PDF", [&](av::bench::BenchProgram& bench) {
            if (argc < 3) return 2;
            av::Program& program = *bench.program;
            auto& platform = static_cast<BenchPlatform&>(program.platform);
            platform.pdf = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
            program.form1()->Command7->click();
            QCoreApplication::processEvents();
            const int placed = static_cast<int>(program.form2()->Imagex.elements().size());
            if (placed == 0 || placed != bench.selected) {
                std::fprintf(stderr, "the list builder placed %d of %d pictures\n", placed, bench.selected);
                return 1;
            }
            QAction* save = program.form1()->menuBar()->findChild<QAction*>(QStringLiteral("saveSheetPdf"));
            if (!save) return 1;
            const long before = peakRssKb();
            QElapsedTimer timer;
            timer.start();
            save->trigger();
            const qint64 ms = timer.elapsed();
            const long after = peakRssKb();
            if (!platform.error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(platform.error));
                return 1;
            }
            std::printf("sheetpdf thumbnails=%d wall_ms=%lld pdf_kb=%lld rss_before_mb=%.0f rss_added_mb=%.0f\n",
                        placed, static_cast<long long>(ms),
                        static_cast<long long>(QFileInfo(platform.pdf).size() / 1024), before / 1024.0,
                        (after - before) / 1024.0);
            return 0;
        });
}
