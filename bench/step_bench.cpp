// Steps forward through a folder of photos in the single-image window, as a user who
// clicks once a second would, and measures the user-interface thread's time from each
// click to the new picture drawn.
//
//   step_bench SETTINGS_FILE PHOTO_FOLDER [COUNT] [PAUSE_MS]
//
// Last line: step photos=N ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
// where full_decode_ms is the median time of decoding one photo in full on this thread,
// the wait a step would cost if its picture were not decoded ahead.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include "list/Form2.h"
#include "platform/QtPlatform.h"
#include "shell/Form1.h"
#include "app/Program.h"
#include "single/Form3.h"

namespace {

// The real platform, except that message boxes are counted instead of waiting.
class BenchPlatform : public av::QtPlatform {
public:
    QStringList messages;
    av::Answer message(const QString& text, const QString&, av::Buttons) override {
        messages << text;
        return av::Answer::Ok;
    }
    void execModal(QWidget* w) override {
        if (w) w->hide();
    }
};

void pause(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Counts the paint events a widget receives, to make sure each step was drawn.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 4.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: step_bench SETTINGS_FILE PHOTO_FOLDER [COUNT] [PAUSE_MS]\n");
        return 2;
    }
    const int count = args.size() > 3 ? args[3].toInt() : 50;
    const int pauseMs = args.size() > 4 ? args[4].toInt() : 1000;

    QStringList photos = QDir(args[2]).entryList({"*.jpg", "*.JPG"}, QDir::Files, QDir::Name);
    if (photos.size() < count) {
        std::fprintf(stderr, "need %d photos in %s, found %d\n", count, qPrintable(args[2]), int(photos.size()));
        return 2;
    }
    photos = photos.mid(0, count);
    for (QString& f : photos) f = QDir(args[2]).filePath(f);

    QTemporaryDir dir;
    if (!QFile::copy(args[1], dir.filePath(QStringLiteral("KELM01.INI")))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(args[1]));
        return 2;
    }
    BenchPlatform platform;
    av::Program program(platform, dir.path(), dir.path());
    if (!program.start()) return 2;

    // The sheet: one thumbnail per photo, loaded the way the list builder loads them
    // (header and a decode the size of the thumbnail box, 160 x 120 pixels).
    av::Form2* f2 = program.form2();
    for (int i = 0; i < count; ++i) {
        QString error;
        av::PicturePtr pic = av::Picture::load(photos[i], QSize(160, 120), &error);
        if (!pic) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(photos[i]), qPrintable(error));
            return 2;
        }
        av::ImageControl* thumb = f2->Imagex.load(i + 1);
        thumb->setPicture(pic);
        thumb->show();
    }
    program.state.maxid = static_cast<std::int16_t>(count);

    program.form1()->Label2->setCaption(QStringLiteral("1"));
    av::Form3* f3 = program.form3();
    QElapsedTimer first;
    first.start();
    program.form1()->Command8->click();
    while (!f3->windowHandle() || !f3->windowHandle()->isExposed()) QCoreApplication::processEvents();
    f3->repaint();
    // Nothing was decoded ahead for the first picture: its full decode is in here.
    const double firstMs = first.nsecsElapsed() / 1e6;

    PaintCounter counter;
    f3->Image1->installEventFilter(&counter);
    std::vector<double> ui;
    for (int n = 2; n <= count; ++n) {
        pause(pauseMs);
        QElapsedTimer t;
        t.start();
        click(f3->Image1);
        f3->repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        if (counter.paints == 0) {
            std::fprintf(stderr, "step to %d was not drawn\n", n);
            return 1;
        }
        counter.paints = 0;
        const QString expected = QStringLiteral("  NO.") + QString::number(n);
        if (f3->Label3->caption() != expected) {
            std::fprintf(stderr, "step to %d shows '%s'\n", n, qPrintable(f3->Label3->caption()));
            return 1;
        }
        ui.push_back(ms);
        std::fprintf(stderr, "step %d: %.1f ms\n", n, ms);
    }

    std::vector<double> decode;
    for (int i = 0; i < std::min(count, 5); ++i) {
        QElapsedTimer t;
        t.start();
        QImageReader reader(photos[i]);
        reader.setAutoTransform(true);
        const QImage img = reader.read();
        decode.push_back(t.nsecsElapsed() / 1e6);
        if (img.isNull()) return 1;
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const QSize screen = f3->size();
    std::printf("first picture (no decode ahead) %.1f ms; window %dx%d px; peak memory %ld MB; messages %d\n", firstMs,
                screen.width(), screen.height(), usage.ru_maxrss / 1024, int(platform.messages.size()));
    std::printf("step photos=%d ui_median_ms=%.1f ui_worst_ms=%.1f full_decode_ms=%.1f\n", count, median(ui),
                *std::max_element(ui.begin(), ui.end()), median(decode));
    return 0;
}
