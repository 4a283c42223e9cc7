// Times "一覧表のアルバム化" on a sheet in full mode: the thumbnails of every picture of a
// folder made by the program's own list builder (the default box), the list window
// maximised, the title window answered at once. Only the album command is timed.
//
// Usage: album_bench FOLDER [ALBUM_PNG]   (offscreen unless QT_QPA_PLATFORM says otherwise;
// ALBUM_PNG keeps the album for a look)
// Prints: album thumbnails=N wall_ms=X width_px=W height_px=H
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "BenchProgram.h"
#include "common/Fonts.h"
#include "list/Form2.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "platform/QtPlatform.h"
#include "shell/FolderLists.h"
#include "shell/Form1.h"
#include "app/Program.h"

namespace {

// The real platform, answering every dialog at once.
class BenchPlatform : public av::QtPlatform {
public:
    av::Answer message(const QString&, const QString&, av::Buttons) override { return av::Answer::Ok; }
    void execModal(QWidget* window) override {
        if (auto* f6 = qobject_cast<av::Form6*>(window)) f6->Text1->setText(QStringLiteral("ベンチマーク アルバム"));
        window->hide();
    }
};

}  // namespace

int main(int argc, char** argv) {
    return av::bench::runBench<BenchPlatform>(
        argc, argv, "album_bench FOLDER [ALBUM_PNG]", [&](av::bench::BenchProgram& bench) {
            av::Program& program = *bench.program;

            // The sheet, built by the list builder from every picture of the folder.
            av::Form1* f1 = program.form1();
            const int files = bench.selected;
            f1->Command7->click();
            QCoreApplication::processEvents();
            av::Form2* f2 = program.form2();
            const int placed = static_cast<int>(f2->Imagex.elements().size());
            if (placed == 0 || placed != files) {
                std::fprintf(stderr, "the list builder placed %d of %d pictures\n", placed, files);
                return 1;
            }
            f2->showMaximized();
            for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();

            QElapsedTimer timer;
            timer.start();
            f1->menus.albam1->trigger();
            const qint64 ms = timer.elapsed();

            const QImage album = program.form5()->canvasImage();
            const QSize sheet = f2->Picture1->size();
            if (album.size() != sheet) {
                std::fprintf(stderr, "album %dx%d is not the sheet's %dx%d (list window %g of %g twips)\n",
                             album.width(), album.height(), sheet.width(), sheet.height(), f2->outerWidth(),
                             program.screenWidth());
                return 1;
            }
            if (argc > 2) album.save(QString::fromLocal8Bit(argv[2]));
            std::printf("album thumbnails=%d wall_ms=%lld width_px=%d height_px=%d\n", placed,
                        static_cast<long long>(ms), album.width(), album.height());
            return 0;
        });
}
