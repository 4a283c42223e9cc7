// Pictures on screens with more device pixels than logical pixels. CTest runs this at
// several QT_SCALE_FACTOR values: pictures are decoded and drawn for the device pixels
// they cover, places and sizes stay in logical pixels, and the files written are the
// same as on a screen of ratio 1.
#include <QImageReader>
#include <QProcess>
#include <QtTest>

#include "colour/Form4.h"
#include "common/DevicePixels.h"
#include "output/Form5.h"
#include "output/Form6.h"
#include "output/Form8.h"
#include "single/Form3.h"
#include "single/ShowRules.h"
#include "ui/list/ListFixtures.h"
#include "ui/single/SingleFixture.h"

using namespace av;
using namespace av::test;

namespace {

// Fine wood grain and a circuit board: blurred thumbnails differ clearly from sharp ones.
const QString kWood = QStringLiteral("photos/mate_wood_konica-minolta-z5_2560x1920.JPG");
const QString kBoard = QStringLiteral("photos/phone-xiaomi-mia3_circuit-board_IMG_20200827_231612.jpg");

double screenRatio() { return qApp->devicePixelRatio(); }
QSize scaled(QSize logical, double r) { return QSize(qRound(logical.width() * r), qRound(logical.height() * r)); }

QImage rgb(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }

QImage readPhoto(const QString& rel) {
    QImageReader r(corpus(rel));
    r.setAutoTransform(true);
    return rgb(r.read());
}

// Root mean square difference (0..1) of two images of the same size, inside a margin.
double rmse(const QImage& a, const QImage& b, int margin) {
    const QImage x = rgb(a), y = rgb(b);
    if (x.size() != y.size()) return 1.0;
    double sum = 0;
    qint64 n = 0;
    for (int j = margin; j < x.height() - margin; ++j)
        for (int i = margin; i < x.width() - margin; ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) sum += double(d) * d;
            n += 3;
        }
    return n ? std::sqrt(sum / n) / 255.0 : 1.0;
}

// Detail of a picture: the mean absolute Laplacian of its grey levels inside a margin.
double detail(const QImage& img, int margin) {
    const QImage g = img.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    qint64 n = 0;
    for (int y = std::max(1, margin); y < g.height() - std::max(1, margin); ++y) {
        const uchar *above = g.constScanLine(y - 1), *line = g.constScanLine(y), *below = g.constScanLine(y + 1);
        for (int x = std::max(1, margin); x < g.width() - std::max(1, margin); ++x) {
            sum += std::abs(4 * line[x] - line[x - 1] - line[x + 1] - above[x] - below[x]);
            ++n;
        }
    }
    return n ? sum / n : 0;
}

// The two photos as thumbnails 1 and 2 through "選択決定": box 2400 x 1800 twips, equal
// pitch, no preview.
void makePhotoSheet(TestProgram& t, PictureFolder& pics) {
    t.state().kankaku = 1;
    pics.copy(kWood, QStringLiteral("a_wood.jpg"));
    pics.copy(kBoard, QStringLiteral("b_board.jpg"));
    choose(t, pics, {QStringLiteral("a_wood.jpg"), QStringLiteral("b_board.jpg")});
    pressAdd(t);
    QCOMPARE(int(t.state().maxid), 2);
}

std::function<void(QWidget*)> emptyTitle() {
    return [](QWidget* w) { QVERIFY(qobject_cast<Form6*>(w)); };
}
std::function<void(QWidget*)> saveName(const QString& name) {
    return [name](QWidget* w) {
        auto* f8 = qobject_cast<Form8*>(w);
        QVERIFY(f8);
        f8->Text1->setText(name);
    };
}
std::function<void(QWidget*)> dismissNotice() {
    return [](QWidget* w) {
        auto* f8 = qobject_cast<Form8*>(w);
        QVERIFY(f8);
        QVERIFY(QMetaObject::invokeMethod(f8->Timer1, "timeout"));
    };
}

// Text and a line of one logical pixel drawn on the sheet's own surface, left of and
// below the thumbnails.
void drawOnSheet(Form2* f2) {
    f2->Picture1->paintDrawing([f2](QPainter& d) {
        d.setFont(f2->font());
        d.setPen(Qt::black);
        d.drawText(QPoint(4, 14), QStringLiteral("一覧 Ag 123"));
        d.fillRect(QRect(4, 180, 300, 1), QColor(0, 0, 160));
    });
}

// Makes the photo sheet in a list window of 660 x 373 pixels, with text and a line drawn
// on the sheet, saves it as list.bmp ("一覧画像BMP保存") and makes the album, written as
// album.png, into `folder`.
void writeOutputs(const QString& folder) {
    TestProgram t;
    Program& p = t.p();
    PictureFolder pics;
    makePhotoSheet(t, pics);
    Form2* f2 = p.form2();
    drawOnSheet(f2);
    f2->showNormal();
    f2->resize(660, 373);
    QVERIFY(QTest::qWaitForWindowExposed(f2));
    QTRY_COMPARE(f2->outerWidth(), 9900.0);

    t.platform.folderAnswers.enqueue(folder);
    t.platform.modalAnswers.enqueue(saveName(QStringLiteral("list.bmp")));
    t.platform.modalAnswers.enqueue(dismissNotice());
    p.form1()->menus.albumsave1->trigger();
    QVERIFY(QFile::exists(folder + QStringLiteral("/list.bmp")));

    t.platform.modalAnswers.enqueue(emptyTitle());
    p.form1()->menus.albam1->trigger();
    const QImage album = p.form5()->canvasImage();
    QVERIFY(!album.isNull());
    QVERIFY(album.save(folder + QStringLiteral("/album.png")));
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Checks a drawing layer as the screen shows it: `after`, a grab of the widget that owns
// the layer (device pixels), is `before` with the layer's device drawing composed over it
// with `mode`, pixel for pixel, inside `area` (logical pixels). With `detail` (text), the
// device drawing also holds detail finer than a logical pixel: it is drawn there, not a
// stretched copy of the drawing at one pixel per logical pixel.
void showsLayerAtDevicePixels(const QImage& before, const QImage& after, const DrawingLayer& layer, QRect area,
                              QPainter::CompositionMode mode, bool detail) {
    const double r = screenRatio();
    const QSize logical = layer.size();
    QImage drawn = layer.logical();
    if (r > 1) {
        QCOMPARE(layer.device().size(), QSize(qCeil(logical.width() * r), qCeil(logical.height() * r)));
        drawn = layer.device();
    } else {
        QVERIFY(layer.device().isNull());
    }
    drawn.setDevicePixelRatio(1);
    const QRect dev = device::coveredRect(area, r);
    QImage expected = rgb(before).copy(dev), shown = rgb(after).copy(dev);
    expected.setDevicePixelRatio(1);
    shown.setDevicePixelRatio(1);
    {
        QPainter p(&expected);
        p.setCompositionMode(mode);
        p.drawImage(0, 0, drawn.copy(dev));
    }
    int wrong = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y) && wrong++ < 3)
                qInfo("at %d,%d shown %08x, expected %08x", x + dev.x(), y + dev.y(), shown.pixel(x, y),
                      expected.pixel(x, y));
    QCOMPARE(wrong, 0);
    if (!detail || r <= 1) return;
    // Compared with the logical drawing stretched to the same pixels, where either has ink.
    const QImage own = drawn.copy(dev).convertToFormat(QImage::Format_ARGB32);
    const QImage stretched =
        layer.logical().copy(area).scaled(dev.size(), Qt::IgnoreAspectRatio).convertToFormat(QImage::Format_ARGB32);
    int ink = 0, differ = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QRgb a = own.pixel(x, y), b = stretched.pixel(x, y);
            if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
            ++ink;
            if (a != b) ++differ;
        }
    qInfo("%d of %d inked device pixels differ from a stretched logical drawing", differ, ink);
    QVERIFY(ink > 0);
    QVERIFY2(differ * 4 > ink, "the drawing on the screen is a stretched logical-size one");
}

// Colours along a line of a grab, as runs: 'G' the sheet, 'K' the frame, 'R' the
// picture, '?' anything else (a blend, a seam).
QString runsAlong(const QImage& img, QPoint from, QPoint step, int count) {
    QString runs;
    QPoint at = from;
    for (int i = 0; i < count; ++i, at += step) {
        const QRgb c = img.pixel(at);
        QChar k = QLatin1Char('?');
        if (c == qRgb(0, 255, 0))
            k = QLatin1Char('G');
        else if (c == qRgb(0, 0, 0))
            k = QLatin1Char('K');
        else if (c == qRgb(255, 0, 0))
            k = QLatin1Char('R');
        if (runs.isEmpty() || runs.back() != k) runs += k;
    }
    return runs;
}

}  // namespace

class TestDevicePixels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (!QFile::exists(corpus(kWood)) || !QFile::exists(corpus(kBoard))) QFAIL("corpus photos missing");
        qInfo("device pixel ratio %.2f", screenRatio());
    }

    // Each thumbnail keeps a decode of the device pixels its box covers and draws it
    // there; its place and size stay those of the box in logical pixels.
    void thumbnailsAreDecodedAndDrawnForDevicePixels() {
        const double r = screenRatio();
        TestProgram t;
        PictureFolder pics;
        makePhotoSheet(t, pics);
        for (int n : {1, 2}) {
            ImageControl* c = thumb(t, n);
            QCOMPARE(QRectF(c->Left(), c->Top(), c->Width(), c->Height()),
                     QRectF(n == 1 ? 210 : 2730, 720, 2400, 1800));
            QCOMPARE(c->size(), QSize(160, 120));
            const QSize device = scaled(QSize(160, 120), r);
            QCOMPARE(c->picture()->thumbnail().size(), device);

            const QImage shown = c->grab().toImage();
            QCOMPARE(shown.size(), device);
            const QImage photo = readPhoto(n == 1 ? kWood : kBoard);
            const QImage sharp = photo.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QImage soft = photo.scaled(QSize(160, 120), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const int frame = 2 * qCeil(r);
            const double toSharp = rmse(shown, sharp, frame), toSoft = rmse(shown, soft, frame);
            qInfo("thumbnail %d: rmse %.4f to the photo at %dx%d, %.4f to a stretched 160x120 one", n, toSharp,
                  device.width(), device.height(), toSoft);
            QVERIFY(toSharp < 0.05);
            if (r > 1) QVERIFY2(toSharp < 0.75 * toSoft, "the thumbnail is a stretched logical-size one");
        }
    }

    // Fitted to the box (the sheet's usual layout), photos of every shape stand on sizes that
    // at fractional ratios do not come out as whole device pixels. Each is still drawn from
    // a decode of the device pixels it covers on the sheet, not a slightly smaller or larger
    // decode resampled onto them (which blurs every pixel): as sharp as a device-size
    // reduction of the photo.
    void fittedThumbnailsAreAsSharpAsTheScreen() {
        const double r = screenRatio();
        const QStringList photos = {
            kWood,
            QStringLiteral("photos/kde_Path_olympus-em1_2560x1600.jpg"),
            QStringLiteral("photos/lomiri_bridge_by-Sander-Klootwijk_4352x2448.jpg"),
            QStringLiteral("photos/lomiri_friends-dogs_by-Aitzol-Berasategi_2056x3088.jpg"),
            QStringLiteral("photos/lomiri_seeding-dandelions_by-Clemens-Engelhardt_5312x2988.jpg"),
            kBoard,
            QStringLiteral("photos/phone-xiaomi-mia3_two-dogs_IMG_20200608_111614.jpg")};
        TestProgram t;
        PictureFolder pics;
        t.state().kankaku = 0;
        QStringList names;
        for (int i = 0; i < photos.size(); ++i) {
            names << QStringLiteral("%1.jpg").arg(i);
            pics.copy(photos[i], names.back());
        }
        choose(t, pics, names);
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), int(photos.size()));
        Form2* f2 = t.p().form2();
        f2->showNormal();
        f2->resize(1200, 400);
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        const QImage screen = rgb(f2->grab().toImage());
        for (int n = 1; n <= photos.size(); ++n) {
            ImageControl* c = thumb(t, n);
            const QRect place = device::coveredRect(QRect(c->mapTo(f2, QPoint(0, 0)), c->size()), r);
            QImage shown = screen.copy(place);
            shown.setDevicePixelRatio(1);
            const QImage reference =
                readPhoto(photos[n - 1]).scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const int frame = 2 * qCeil(r);
            const double sharpness = detail(shown, frame) / detail(reference, frame);
            const double error = rmse(shown, reference, frame);
            qInfo("thumbnail %d at %dx%d device pixels (decoded %dx%d): sharpness %.2f, rmse %.4f", n, place.width(),
                  place.height(), c->picture()->thumbnail().width(), c->picture()->thumbnail().height(), sharpness,
                  error);
            QVERIFY(error < 0.06);
            QVERIFY2(sharpness >= 0.6, "the thumbnail is blurred by resampling");
        }
    }

    // The thin frame lies on the outermost device pixels of the picture: at fractional
    // ratios neither the sheet nor a blend shows between picture and frame, wherever the
    // thumbnail stands, and the frame is as thick on every side.
    void frameMeetsThePictureWherever_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (int i = 0; i < 8; ++i)
            QTest::addRow("at %d,%d size %dx%d", 10 + 60 * i + i, 20 + i, 41 + i, 27 + 2 * i)
                << 10 + 60 * i + i << 20 + i << 41 + i << 27 + 2 * i;
    }
    void frameMeetsThePictureWherever() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        const double r = screenRatio();
        TestProgram t;
        Form2* f2 = t.p().form2();
        f2->Picture1->setBackColor(QColor(0, 255, 0));
        QImage red(37, 23, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        ImageControl* c = f2->Imagex.load(1);
        c->setPicture(Picture::fromImage(red));
        c->setBorder(true);
        c->setGeometryTw(left * 15.0, top * 15.0, width * 15.0, height * 15.0);
        c->show();
        f2->showNormal();
        f2->resize(640, 200);
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        const QImage shot = rgb(f2->grab().toImage());
        const QPoint sheet = f2->Picture1->pos();
        // From three logical pixels outside the control across to three beyond it.
        const int x0 = qFloor((sheet.x() + left - 3) * r), x1 = qCeil((sheet.x() + left + width + 3) * r);
        const int y0 = qFloor((sheet.y() + top - 3) * r), y1 = qCeil((sheet.y() + top + height + 3) * r);
        const int midY = qRound((sheet.y() + top + height / 2.0) * r),
                  midX = qRound((sheet.x() + left + width / 2.0) * r);
        const QString across = runsAlong(shot, QPoint(x0, midY), QPoint(1, 0), x1 - x0);
        const QString down = runsAlong(shot, QPoint(midX, y0), QPoint(0, 1), y1 - y0);
        QCOMPARE(across, QStringLiteral("GKRKG"));
        QCOMPARE(down, QStringLiteral("GKRKG"));
        // Frame thickness on each side, in device pixels.
        auto thickness = [&shot](QPoint from, QPoint step) {
            QPoint at = from;
            while (shot.pixel(at) != qRgb(0, 0, 0)) at += step;
            int n = 0;
            for (; shot.pixel(at) == qRgb(0, 0, 0); at += step) ++n;
            return n;
        };
        const int leftT = thickness(QPoint(x0, midY), QPoint(1, 0));
        QCOMPARE(thickness(QPoint(x1 - 1, midY), QPoint(-1, 0)), leftT);
        QCOMPARE(thickness(QPoint(midX, y0), QPoint(0, 1)), leftT);
        QCOMPARE(thickness(QPoint(midX, y1 - 1), QPoint(0, -1)), leftT);
        QCOMPARE(leftT, std::max(1, qRound(r)));
    }

    // The single-image window draws the full picture at its device pixels, and a step
    // shows the neighbour prepared ahead at exactly those pixels.
    void singleImageAndStepsAreDrawnForDevicePixels() {
        const double r = screenRatio();
        TestProgram t;
        PictureFolder pics;
        makePhotoSheet(t, pics);
        Form1* f1 = t.p().form1();
        Form3* f3 = t.p().form3();
        f1->menus.m711[0]->trigger();  // no frame over the pixels
        f1->Label2->setCaption(QStringLiteral("1"));
        f1->Command8->click();
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        // Mode 0: the 4:3 photo fills the 15360 x 11520-twip box, 1024 x 768 logical pixels.
        QCOMPARE(f3->Image1->size(), QSize(1024, 768));
        const QSize device = scaled(QSize(1024, 768), r);
        QCOMPARE(single::shownSizePx(t.p(), *thumb(t, 2)->picture()), device);

        // Drawn within the window, as the screen shows it.
        const QImage window = rgb(f3->grab().toImage());
        const QImage shown = window.copy(QRect(QPoint(0, 0), device));
        const QImage photo = readPhoto(kWood);
        const QImage sharp = photo.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage soft = photo.scaled(QSize(1024, 768), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double toSharp = rmse(shown, sharp, 0), toSoft = rmse(shown, soft, 0);
        qInfo("single image: rmse %.4f to the photo at device size, %.4f to a stretched one", toSharp, toSoft);
        QVERIFY(toSharp < 0.03);
        if (r > 1) QVERIFY(toSharp < 0.75 * toSoft);

        // The next picture is prepared at the device size and a step draws it as it is.
        single::ScaledAhead& ahead = f3->scaledAhead();
        const Picture* next = thumb(t, 2)->picture().get();
        QTRY_VERIFY_WITH_TIMEOUT(!ahead.ready(next, device).isNull(), 60000);
        const QImage prepared = rgb(ahead.ready(next, device));
        QCOMPARE(prepared.size(), device);
        click(f3->Image1, QPointF(300, 300), Qt::LeftButton);
        QCOMPARE(f3->Image1->picture().get(), next);
        // Image1 stands at the window's corner: drawn alone it lies on the same device pixels.
        QImage stepped = rgb(f3->Image1->grab().toImage());
        stepped.setDevicePixelRatio(1);
        QCOMPARE(stepped, prepared);
    }

    // Text and outlines the program draws on its windows are drawn at the device pixels
    // the screen shows: the colour picker's numbers and prompt, drawing on the sheet, the
    // single-image window's resize outline.
    void colourPickerWritingIsDrawnForDevicePixels() {
        TestProgram t;
        t.p().form1()->menus.m72->trigger();
        Form4* f4 = t.p().form4();
        QVERIFY(QTest::qWaitForWindowExposed(f4));
        const QImage after = f4->grab().toImage();
        // The prompt is written on the window's own grey.
        QImage before(after.size(), QImage::Format_RGB32);
        before.fill(QColor(192, 192, 192));
        QVERIFY(!f4->writtenTexts().empty());
        const QRect prompt = f4->writtenTexts().back().px;
        QCOMPARE(f4->writtenTexts().back().text, QStringLiteral("指定色をクリックしてください。"));
        showsLayerAtDevicePixels(before, after, f4->drawingLayer(), prompt, QPainter::CompositionMode_SourceOver, true);

        // The chart: every cell and line on whole device pixels of its own colour, so
        // that no blend shows between them. The box (353 logical pixels wide) shows the
        // chart's first 32 lines between cells.
        const QImage chart = rgb(f4->Picture1->grab().toImage());
        const double r = screenRatio();
        const int y = qFloor(8 * r);  // inside the first row of cells
        QString runs;
        int lines = 0;
        for (int x = 0; x < chart.width(); ++x) {
            const QColor c = chart.pixelColor(x, y);
            const bool line = c == QColor(232, 232, 232);
            if (!line && (c.red() != 255 || c.green() % 51 != 0 || c.blue() % 51 != 0))
                QFAIL(qPrintable(QStringLiteral("a blend at %1: %2").arg(x).arg(c.name())));
            const QChar k = line ? QLatin1Char('|') : QLatin1Char('#');
            if (runs.isEmpty() || runs.back() != k) {
                runs += k;
                if (line) ++lines;
            }
        }
        QCOMPARE(lines, 32);
    }

    void sheetDrawingIsDrawnForDevicePixels() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        f2->Picture1->setBackColor(Qt::white);
        f2->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        const QImage before = f2->Picture1->grab().toImage();
        drawOnSheet(f2);
        const QImage after = f2->Picture1->grab().toImage();
        showsLayerAtDevicePixels(before, after, f2->Picture1->drawingLayer(), QRect(0, 0, 200, 40),
                                 QPainter::CompositionMode_SourceOver, true);
        showsLayerAtDevicePixels(before, after, f2->Picture1->drawingLayer(), QRect(0, 170, 320, 20),
                                 QPainter::CompositionMode_SourceOver, false);
    }

    void singleImageOutlineIsDrawnForDevicePixels() {
        TestProgram t;
        makeSheet(t.p(), {QSize(768, 576)});
        select(t.p(), 1);
        t.p().form1()->Command8->click();
        Form3* f3 = t.p().form3();
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        f3->setBackColor(QColor(240, 240, 240));
        f3->Image1->setGeometryTw(1500, 1500, 4500, 3000);
        QCoreApplication::processEvents();
        const QImage before = f3->grab().toImage();
        // A right drag from the image draws the outline from its corner to the pointer.
        press(f3->Image1, QPointF(600, 450), Qt::RightButton);
        moveHeld(f3->Image1, QPointF(6000, 4500), Qt::RightButton);
        QVERIFY(f3->hasDrawing());
        const QImage after = f3->grab().toImage();
        showsLayerAtDevicePixels(before, after, f3->drawingLayer(), QRect(90, 90, 420, 320),
                                 QPainter::RasterOp_SourceXorDestination, false);
        release(f3->Image1, QPointF(6000, 4500), Qt::RightButton);
    }

    // Files keep their sizes in logical pixels, and a file made here is
    // the very file made on a screen of ratio 1: the same program in a child process on
    // such a screen writes the same sheet for comparison.
    void savedFilesAreTheSameAsAtRatioOne() {
        QTemporaryDir here, there;
        writeOutputs(here.path());
        if (QTest::currentTestFailed()) return;
        const QImage list(here.filePath(QStringLiteral("list.bmp")), "BMP");
        QCOMPARE(list.size(), QSize(653, 336));
        QCOMPARE(QImage(here.filePath(QStringLiteral("album.png"))).size(), QSize(653, 336));
        if (qFuzzyCompare(screenRatio(), 1.0)) return;

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("offscreen:configfile=" AV_SOURCE_DIR "/tests/support/screen.json"));
        env.insert(QStringLiteral("AV_OUTPUTS_FOLDER"), there.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("writeOutputsAtRatioOne")});
        QVERIFY(child.waitForFinished(300000));
        QCOMPARE(child.exitCode(), 0);
        for (const QString name : {QStringLiteral("list.bmp"), QStringLiteral("album.png")}) {
            const QByteArray mine = bytesOf(here.filePath(name)), theirs = bytesOf(there.filePath(name));
            QVERIFY2(!theirs.isEmpty(), qPrintable(name));
            QVERIFY2(mine == theirs, qPrintable(name + QStringLiteral(" differs from the one made at ratio 1")));
        }
    }

    // Run by savedFilesAreTheSameAsAtRatioOne in its child process.
    void writeOutputsAtRatioOne() {
        const QString folder = qEnvironmentVariable("AV_OUTPUTS_FOLDER");
        if (folder.isEmpty()) QSKIP("run by savedFilesAreTheSameAsAtRatioOne");
        QVERIFY(qFuzzyCompare(screenRatio(), 1.0));
        writeOutputs(folder);
    }
};

QTEST_MAIN(TestDevicePixels)
#include "test_device_pixels.moc"
