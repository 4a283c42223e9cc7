// Runs a slideshow over a folder of large photos at the given slide time, on the real
// timer, and measures the user-interface thread's time in each tick: the tick itself
// (Timer1's handler) and the drawing it leaves for the event loop.
//
// The sheet holds a small title card as thumbnail 1 and the photos after it; the show
// starts on the card, so that every one of the photos is brought in by a tick.
//
// Usage: slideshow_bench FOLDER [PHOTOS=50] [SECONDS=1]
// Prints on stdout: slideshow ticks=N ui_median_ms=X ui_worst_ms=Y full_decode_ms=Z
// and on stderr every tick's times, the split between the handler and the drawing, and
// how many pictures were decoded and scaled to the screen ahead of their tick.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <cstdio>

#include "BenchProgram.h"
#include "common/DevicePixels.h"
#include "common/Fonts.h"
#include "list/Form2.h"
#include "platform/QtPlatform.h"
#include "single/Form3.h"

namespace {

// The real platform, except that a message is printed instead of waiting for a click;
// the end of the show ends the run once the last picture has been drawn (an application
// on its way out draws nothing).
class BenchPlatform : public av::QtPlatform {
public:
    av::Answer message(const QString& text, const QString&, av::Buttons) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        messages << text;
        QTimer::singleShot(200, qApp, &QCoreApplication::quit);
        return av::Answer::Ok;
    }
    QStringList messages;
};

// Times every timer event of Timer1 (the tick) and the drawing that follows it, and
// checks that the picture was drawn in each.
class TickMeter : public QObject {
public:
    TickMeter(av::Program& program) : program_(program), f3_(program.form3()), timer_(program.form1()->Timer1) {
        timer_->installEventFilter(this);
        f3_->Image1->installEventFilter(this);
    }
    QList<double> handlerMs, drawingMs, totalMs;
    int decodedAhead = 0, drawnFromScaledAhead = 0, drawn = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == f3_->Image1 && e->type() == QEvent::Paint) ++paints_;
        if (watched != timer_ || e->type() != QEvent::Timer) return false;
        const av::ImageControl* next = program_.form2()->Imagex.at(program_.state.scount);
        if (next && next->picture() && next->picture()->fullIsReady()) ++decodedAhead;
        const int paintsBefore = paints_;

        QElapsedTimer t;
        t.start();
        static_cast<QObject*>(timer_)->event(e);  // the timer's own handling: the tick
        const qint64 afterTick = t.nsecsElapsed();
        // What the tick left for the event loop, the drawing above all, in the loop's order.
        QCoreApplication::sendPostedEvents();
        const qint64 afterDrawing = t.nsecsElapsed();

        const av::ImageControl* img = f3_->Image1;
        // Prepared for the device pixels the picture covers (Image1 lies straight on the window).
        const QSize covered = av::device::coveredRect(img->geometry(), f3_->devicePixelRatioF()).size();
        if (!f3_->scaledAhead().ready(img->picture().get(), covered).isNull()) ++drawnFromScaledAhead;
        if (paints_ > paintsBefore) ++drawn;
        handlerMs << afterTick / 1e6;
        drawingMs << (afterDrawing - afterTick) / 1e6;
        totalMs << afterDrawing / 1e6;
        std::fprintf(stderr, "tick %3lld (%s): handler %6.2f ms, drawing %6.2f ms\n",
                     static_cast<long long>(totalMs.size()), qPrintable(f3_->Label3->caption().trimmed()),
                     handlerMs.last(), drawingMs.last());
        return true;
    }

private:
    av::Program& program_;
    av::Form3* f3_;
    QTimer* timer_;
    int paints_ = 0;
};

double median(QList<double> v) {
    if (v.isEmpty()) return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
double worst(const QList<double>& v) { return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end()); }

av::PicturePtr titleCard() {
    QImage img(1600, 1200, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 1600, 1200);
    g.setColorAt(0, QColor(20, 40, 90));
    g.setColorAt(1, QColor(200, 120, 40));
    p.fillRect(img.rect(), g);
    return av::Picture::fromImage(img);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: slideshow_bench FOLDER [PHOTOS=50] [SECONDS=1]\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const int wanted = argc > 2 ? std::atoi(argv[2]) : 50;
    const QString seconds = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("1");
    av::fonts::installSubstitutions();

    QStringList files = QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (wanted < 1 || files.size() < wanted) {
        std::fprintf(stderr, "%s holds %lld photos, %d wanted\n", qPrintable(folder),
                     static_cast<long long>(files.size()), wanted);
        return 1;
    }
    files = files.mid(0, wanted);
    for (QString& f : files) f = folder + QLatin1Char('/') + f;

    BenchPlatform platform;
    av::bench::BenchProgram bench;
    if (!bench.startWithFolder(platform, folder)) return 1;
    av::Program& program = *bench.program;
    av::Form1* f1 = program.form1();

    // The sheet: the title card, then the photos as thumbnails, loaded as the list builder
    // loads them (header and a decode the size of the thumbnail box), on worker threads.
    const QList<av::PicturePtr> photos = QtConcurrent::blockingMapped(files, [](const QString& path) {
        QString error;
        return av::Picture::load(path, QSize(160, 120), &error);
    });
    av::Form2* f2 = program.form2();
    f2->Imagex.load(1)->setPicture(titleCard());
    for (int i = 0; i < photos.size(); ++i) {
        if (!photos[i]) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(files[i]));
            return 1;
        }
        f2->Imagex.load(i + 2)->setPicture(photos[i]);
    }
    program.state.maxid = static_cast<std::int16_t>(photos.size() + 1);

    // A full decode of a photo on this thread, for scale: what a tick would cost if its
    // picture were not decoded ahead (fresh picture objects, so nothing comes from the cache).
    QList<double> decodeMs;
    for (int i = 0; i < 3; ++i) {
        const av::PicturePtr fresh = av::Picture::load(files[i % files.size()], QSize(160, 120), nullptr);
        QElapsedTimer t;
        t.start();
        if (!fresh || fresh->fullImage().isNull()) return 1;
        decodeMs << t.nsecsElapsed() / 1e6;
    }

    // The show: select the card, choose the slide time, start ascending.
    f1->Combo1->setEditText(seconds);
    f1->Label2->setCaption(QStringLiteral("1"));
    TickMeter meter(program);
    f1->menus.m31[0]->trigger();
    if (!f1->Timer1->isActive()) {
        std::fprintf(stderr, "the show did not start\n");
        return 1;
    }
    // A show that stalls ends the run after twice its expected length.
    QTimer::singleShot(static_cast<int>((wanted + 2) * 2000 * seconds.toDouble()), &app, &QCoreApplication::quit);
    app.exec();

    const qsizetype ticks = meter.totalMs.size();
    std::fprintf(stderr, "handler median %.2f ms, worst %.2f ms; drawing median %.2f ms, worst %.2f ms\n",
                 median(meter.handlerMs), worst(meter.handlerMs), median(meter.drawingMs), worst(meter.drawingMs));
    std::fprintf(stderr,
                 "of %lld ticks: %d drew their picture, %d found it decoded ahead, %d drew it scaled ahead; "
                 "window %dx%d px\n",
                 static_cast<long long>(ticks), meter.drawn, meter.decodedAhead, meter.drawnFromScaledAhead,
                 program.form3()->width(), program.form3()->height());
    std::printf("slideshow ticks=%lld ui_median_ms=%.1f ui_worst_ms=%.1f full_decode_ms=%.1f\n",
                static_cast<long long>(ticks), median(meter.totalMs), worst(meter.totalMs), median(decodeMs));
    const bool ended = platform.messages == QStringList{QStringLiteral("スライドショーの終了です。")};
    if (!ended || ticks != wanted || meter.drawn != wanted) {
        std::fprintf(stderr, "the show did not run to its end over %d photos, each drawn\n", wanted);
        return 1;
    }
    return 0;
}
