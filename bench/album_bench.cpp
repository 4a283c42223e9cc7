// Times "一覧表のアルバム化" on a sheet of thumbnails in full mode: the list window maximised,
// the sheet as wide as the screen and much taller, the title window answered at once.
// Thumbnails are placed in rows as the list builder places them (box 2400 x 1800 twips,
// the spacing of KELM01.INI); pictures are loaded once each and shared when the folder
// holds fewer files than thumbnails.
//
// Usage: album_bench FOLDER [THUMBNAILS [ALBUM_PNG]]   (offscreen unless QT_QPA_PLATFORM
// says otherwise; ALBUM_PNG keeps the album for a look)
// Prints: album thumbnails=N wall_ms=X width_px=W height_px=H
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "common/Fonts.h"
#include "list/Form2.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"
#include "shell/Program.h"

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: album_bench FOLDER [THUMBNAILS]\n");
        return 2;
    }
    const QDir folder(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());  // before the program changes folder
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 500;
    av::fonts::installSubstitutions();

    QTemporaryDir start;
    if (!QFile::copy(QStringLiteral(AV_SOURCE_DIR "/data/KELM01.INI"), start.filePath(QStringLiteral("KELM01.INI")))) {
        std::fprintf(stderr, "cannot copy KELM01.INI\n");
        return 1;
    }
    BenchPlatform platform;
    av::Program program(platform, start.path(), start.path());
    if (!program.start()) return 1;

    // The pictures, each decoded once at thumbnail size.
    const QSize box(160, 120);
    QList<av::PicturePtr> pictures;
    for (const QString& name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name)) {
        QString error;
        if (auto p = av::Picture::load(folder.filePath(name), box, &error)) pictures << p;
    }
    if (pictures.isEmpty() || count <= 0) {
        std::fprintf(stderr, "no pictures in %s\n", qPrintable(folder.path()));
        return 1;
    }

    // Rows that wrap at the sheet's width.
    av::Form2* f2 = program.form2();
    const auto& layout = program.state.layout;
    const double boxW = 2400, boxH = 1800, sheetW = f2->Picture1->Width();
    double x = layout.xspace, y = layout.topmargin, bottom = y;
    for (int n = 1; n <= count; ++n) {
        const av::PicturePtr& pic = pictures[(n - 1) % pictures.size()];
        double w = boxW, h = boxW * pic->ratio();
        if (h > boxH) h = boxH, w = boxH / pic->ratio();
        if (x + w > sheetW) x = layout.xspace, y = bottom + layout.yspace;
        auto* e = f2->Imagex.load(n);
        e->setPicture(pic);
        e->setGeometryTw(x, y, w, h);
        e->show();
        x += w + layout.xspace;
        bottom = std::max(bottom, y + h);
    }
    program.state.maxid = static_cast<std::int16_t>(count);
    f2->Picture1->setHeight(bottom + layout.topmargin);
    f2->showMaximized();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    program.form1()->menus.albam1->trigger();
    const qint64 ms = timer.elapsed();

    const QImage album = program.form5()->canvasImage();
    const QSize sheet = f2->Picture1->size();
    if (album.size() != sheet) {
        std::fprintf(stderr, "album %dx%d is not the sheet's %dx%d (list window %g of %g twips)\n", album.width(),
                     album.height(), sheet.width(), sheet.height(), f2->outerWidth(), program.screenWidth());
        return 1;
    }
    if (argc > 3) album.save(QString::fromLocal8Bit(argv[3]));
    std::printf("album thumbnails=%d wall_ms=%lld width_px=%d height_px=%d\n", count, static_cast<long long>(ms),
                album.width(), album.height());
    return 0;
}
