// A photo tagged Display P3 keeps its colours everywhere the program shows or writes it: on
// the sheet, in the single-image window, the album, the BMP and PNG saves and the PDF (which
// names its colours sRGB), each against lcms2's own transform of the photo. A monitor profile changes what the screen
// shows as lcms2 predicts, and nothing that is saved. The menu item turned off gives the
// stored numbers, and is kept in the additions' settings file.
#include <QAction>
#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <lcms2.h>

#include "app/OpenFiles.h"
#include "extras/ExtrasMenu.h"
#include "list/Form2.h"
#include "output/Form6.h"
#include "output/Form8.h"
#include "common/picture/ColourProfile.h"
#include "platform/ScreenColours.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/ColourDifference.h"
#include "support/ColourFixtures.h"
#include "support/TestProgram.h"
#include "ui/list/ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

// The photo's numbers as a JPEG tagged with `profile` (see profileNamed()), or as CMYK inks
// ("cmyk ..." with the press profile the inks are made for, embedded or not), and lcms2's
// sRGB picture of the file at its full size.
struct Tagged {
    QByteArray jpeg;
    QByteArray icc;  // the RGB profile, empty for CMYK
    QImage want;
};
Tagged tagged(const QString& profile) {
    const QImage numbers = photo();
    Tagged t;
    if (profile.startsWith("cmyk")) {
        const QByteArray press = readFile(kIcc + "ghostscript/ps_cmyk.icc");
        const QByteArray fallback = readFile(kIcc + "ghostscript/default_cmyk.icc");
        const bool embedded = profile == "cmyk with its profile";
        t.jpeg = cmykJpeg(inksOfPhoto(numbers, embedded ? press : fallback), numbers.size(),
                          embedded ? press : QByteArray());
        t.want = lcmsOfInks(t.jpeg, embedded ? press : fallback);
        return t;
    }
    t.icc = profileNamed(profile);
    t.jpeg = withJpegProfile(encoded(numbers, "JPEG", 95), t.icc, 2);
    QImageReader r;
    QBuffer buffer(&t.jpeg);
    r.setDevice(&buffer);
    t.want = lcmsToSrgb(r.read(), t.icc);
    return t;
}

// lcms2's sRGB picture at `size` as the sheet decodes it: RGB numbers read at that size (as
// Qt's reader scales them) and then transformed; CMYK inks transformed whole, then scaled.
QImage wantAt(const Tagged& t, const QString& path, QSize size);

QImage scaledTo(const QImage& img, QSize size) {
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage wantAt(const Tagged& t, const QString& path, QSize size) {
    if (t.icc.isEmpty()) return scaledTo(t.want, size);
    QImageReader r(path);
    r.setScaledSize(size);
    return lcmsToSrgb(r.read(), t.icc);
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// CIEDE2000 of `got` against the reference picture: mean at most 1, largest at most 3.
void closeTo(const QImage& got, const QImage& want, const char* what) {
    const ColourDifference d = deltaE2000(got, want);
    QVERIFY2(d.mean <= 1.0 && d.max <= 3.0,
             qPrintable(QStringLiteral("%1: mean %2 max %3").arg(what).arg(d.mean).arg(d.max)));
}

QAction* extrasAction(TestProgram& t, const QString& name) {
    return t.p().form1()->menuBar()->findChild<QAction*>(name);
}

// "保存（一覧画像Bmp形式）" into `folder`.
QImage saveListBmp(TestProgram& t, const QString& folder) {
    t.platform.folderAnswers.enqueue(folder);
    t.platform.modalAnswers.enqueue([](QWidget* w) { qobject_cast<Form8*>(w)->Text1->setText("list.bmp"); });
    t.platform.modalAnswers.enqueue([](QWidget*) {});  // the wait notice
    t.p().form1()->menus.albumsave1->trigger();
    QImage img;
    return img.load(folder + "/list.bmp", "BMP") ? img.convertToFormat(QImage::Format_RGB32) : QImage();
}

// A sheet of the one photo, no caption, on a magenta ground that finds it on paper.
ImageControl* placePhoto(TestProgram& t, const QString& path) {
    t.p().form1()->menus.m11[0]->trigger();  // no captions
    app::openFiles(t.p(), {path});
    if (t.state().maxid != 1) return nullptr;
    Form2* f2 = t.p().form2();
    f2->Picture1->setBackColor(QColor(255, 0, 255));
    f2->showNormal();
    return QTest::qWaitForWindowExposed(f2) ? thumb(t, 1) : nullptr;
}

// The photo as an output shows it on the sheet's magenta ground: the box of what is not
// magenta inside the ground (the ground's own edges on paper are blended with white).
QRect photoBox(const QImage& output) {
    const auto magenta = [&](int x, int y) {
        const QRgb c = output.pixel(x, y);
        return qRed(c) > 230 && qGreen(c) < 30 && qBlue(c) > 230;
    };
    QRect ground;
    for (int y = 0; y < output.height(); ++y)
        for (int x = 0; x < output.width(); ++x)
            if (magenta(x, y)) ground |= QRect(x, y, 1, 1);
    QRect box;
    const QRect inside = ground.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (!magenta(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The photo in an output against the reference drawn at the size the output shows it, two
// pixels in from its edges (the thumbnail's frame, and edges blended with the ground).
void photoCloseTo(const QImage& output, const QImage& want, const char* what) {
    const QImage img = output.convertToFormat(QImage::Format_RGB32);
    const QRect box = photoBox(img);
    QVERIFY2(box.width() > 50 && box.height() > 30, what);
    const QRect inner = box.adjusted(2, 2, -2, -2);
    closeTo(img.copy(inner), scaledTo(want, box.size()).copy(inner.translated(-box.topLeft())), what);
}
// The PDF reads without complaint and names its colours sRGB: its catalog's output intent
// holds a profile that lcms2 reads as sRGB.
void pdfNamesSrgb(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    QVERIFY(info.waitForFinished(60000) && info.exitCode() == 0);
    QCOMPARE(info.readAllStandardError(), QByteArray());
    const QByteArray bytes = readFile(pdf);
    const QRegularExpressionMatch intent =
        QRegularExpression("/OutputIntents \\[(\\d+) 0 R\\]").match(QString::fromLatin1(bytes));
    QVERIFY2(intent.hasMatch(), "no output intent");
    const QByteArray number = intent.captured(1).toLatin1();
    const qsizetype object = bytes.indexOf("\n" + number + " 0 obj");
    QVERIFY(object > 0);
    const QRegularExpressionMatch dest =
        QRegularExpression("/DestOutputProfile (\\d+) 0 R").match(QString::fromLatin1(bytes.mid(object, 400)));
    QVERIFY(dest.hasMatch());
    const qsizetype profile = bytes.indexOf("\n" + dest.captured(1).toLatin1() + " 0 obj");
    const qsizetype start = bytes.indexOf("stream\n", profile) + 7, end = bytes.indexOf("\nendstream", start);
    QVERIFY(profile > 0 && start > profile && end > start);
    const QByteArray icc = bytes.mid(start, end - start);
    cmsHPROFILE p = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    QVERIFY(p);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    const uchar in[6] = {200, 60, 40, 40, 160, 90};
    uchar out[6] = {};
    cmsDoTransform(t, in, out, 2);
    cmsDeleteTransform(t);
    cmsCloseProfile(srgb);
    cmsCloseProfile(p);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 6), QByteArray(reinterpret_cast<const char*>(in), 6));
}

}  // namespace

class TestColourOutputs : public QObject {
    Q_OBJECT
private slots:
    void init() {
        screencolours::setMonitorProfile(QByteArray());
        picture::setColourManagement(true);
    }

    // The sheet's thumbnail (held and drawn), the single-image window, the album, the BMP and
    // PNG saves of the sheet and the PDF: each within CIEDE2000 1 on average, 3 at most, of
    // lcms2's transform of the photo.
    void everyOutputMatchesLcms_data() {
        QTest::addColumn<QString>("profile");
        for (const char* profile : {"Display P3", "colord/AdobeRGB1998.icc", "colord/ProPhotoRGB.icc", "table",
                                    "colord/SwappedRedAndGreen.icc", "cmyk with its profile", "cmyk without one"})
            QTest::newRow(profile) << QString::fromLatin1(profile);
    }
    void everyOutputMatchesLcms() {
        QFETCH(QString, profile);
        PictureFolder pics;
        const QString path = pics.file(QStringLiteral("tagged.jpg"));
        const Tagged fixture = tagged(profile);
        QVERIFY(writeFile(path, fixture.jpeg));
        const QImage want = fixture.want;
        QCOMPARE(want.size(), QSize(320, 200));

        TestProgram t;
        ImageControl* control = placePhoto(t, path);
        QVERIFY(control);
        const QImage thumbnail = control->picture()->thumbnail();
        const QImage wantSmall = wantAt(fixture, path, thumbnail.size());
        closeTo(thumbnail, wantSmall, "sheet thumbnail");
        closeTo(control->picture()->fullImage(), want, "full picture");
        photoCloseTo(t.p().form2()->Picture1->grab().toImage(), wantSmall, "sheet on screen");

        QTemporaryDir work;
        photoCloseTo(saveListBmp(t, work.path()), wantSmall, "BMP list save");
        t.platform.fileAnswers.enqueue(work.filePath("list.png"));
        extrasAction(t, "saveListImagePng")->trigger();
        photoCloseTo(QImage(work.filePath("list.png")), wantSmall, "PNG list save");
        t.platform.modalAnswers.enqueue([](QWidget* w) { qobject_cast<Form6*>(w)->Text1->setText(QString()); });
        t.p().form1()->menus.albam1->trigger();
        photoCloseTo(t.p().form3()->Image1->picture()->fullImage(), wantSmall, "album");

        t.p().form1()->Label2->setCaption(QStringLiteral("1"));
        t.p().form1()->Command8->click();
        Form3* f3 = t.p().form3();
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        const QRect shown = f3->Image1->geometry().adjusted(2, 2, -2, -2);
        closeTo(f3->grab().toImage().copy(shown),
                scaledTo(want, f3->Image1->size()).copy(shown.translated(-f3->Image1->pos())), "single-image window");

        const QString pdf = work.filePath("sheet.pdf");
        t.platform.fileAnswers.enqueue(pdf);
        extrasAction(t, "saveSheetPdf")->trigger();
        pdfNamesSrgb(pdf);
        QProcess ppm;
        ppm.start("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, work.filePath("page")});
        QVERIFY(ppm.waitForFinished(120000) && ppm.exitCode() == 0);
        // On paper the photo is resampled by the PDF's renderer, not by Qt, and lies a fraction of
        // a pixel elsewhere: compared as blocks of 16 x 16 pixels' average colour, so that the
        // test holds the colours, not the resampling (Display P3's stored numbers are 2.5 apart).
        const QImage page = QImage(work.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
        const QRect box = photoBox(page);
        QVERIFY2(box.width() > 100, "the photo is not on the PDF's page");
        const QRect inner = box.adjusted(4, 4, -4, -4);  // the frame is two pixels wide at 150 dpi
        const QSize blocks(inner.width() / 16, inner.height() / 16);
        closeTo(scaledTo(page.copy(inner), blocks),
                scaledTo(scaledTo(want, box.size()).copy(inner.translated(-box.topLeft())), blocks), "PDF");
    }

    // A monitor profile changes what the screen shows, as lcms2 converts sRGB for that
    // monitor, and leaves the album and saves as they were.
    void monitorProfileChangesOnlyTheScreen() {
        PictureFolder pics;
        const QString path = pics.file(QStringLiteral("p3.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(tagged("Display P3").jpeg) > 0);
        f.close();
        TestProgram t;
        ImageControl* control = placePhoto(t, path);
        QVERIFY(control);
        const QRect r = control->geometry();
        QTemporaryDir before, after;
        const QImage bmpBefore = saveListBmp(t, before.path());
        const QImage screenBefore =
            t.p().form2()->Picture1->grab().toImage().copy(r).convertToFormat(QImage::Format_RGB32);

        const QByteArray monitor = readFile(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
        QVERIFY(!monitor.isEmpty());
        screencolours::setMonitorProfile(monitor);
        const QImage screen = t.p().form2()->Picture1->grab().toImage().copy(r).convertToFormat(QImage::Format_RGB32);
        // lcms2's prediction: the sRGB thumbnail turned into the monitor's numbers.
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE mon = cmsOpenProfileFromMem(monitor.constData(), cmsUInt32Number(monitor.size()));
        cmsHTRANSFORM toMonitor = cmsCreateTransform(srgb, TYPE_BGRA_8, mon, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
        QImage predicted(screenBefore.size(), QImage::Format_RGB32);
        for (int y = 0; y < predicted.height(); ++y)
            cmsDoTransform(toMonitor, screenBefore.constScanLine(y), predicted.scanLine(y),
                           cmsUInt32Number(predicted.width()));
        cmsDeleteTransform(toMonitor);
        cmsCloseProfile(mon);
        cmsCloseProfile(srgb);
        for (int y = 0; y < predicted.height(); ++y)
            for (int x = 0; x < predicted.width(); ++x) {
                const QRgb a = screen.pixel(x, y), b = predicted.pixel(x, y);
                QVERIFY2(
                    qAbs(qRed(a) - qRed(b)) <= 1 && qAbs(qGreen(a) - qGreen(b)) <= 1 && qAbs(qBlue(a) - qBlue(b)) <= 1,
                    qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        QVERIFY(deltaE2000(screen, screenBefore).mean > 2.0);  // the monitor profile did change the screen
        QCOMPARE(saveListBmp(t, after.path()), bmpBefore);
    }

    // Off: the stored numbers; the choice is kept in the additions' settings file and holds
    // at the next start.
    void switchedOffGivesTheStoredNumbers() {
        PictureFolder pics;
        const QString path = pics.file(QStringLiteral("p3.jpg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(tagged("Display P3").jpeg) > 0);
        f.close();
        QTemporaryDir folder;
        {
            TestProgram t(deliveredSettings(), true, folder.path());
            QAction* item = extrasAction(t, "colourManagement");
            QVERIFY(item);
            QCOMPARE(item->text(), QStringLiteral("カラーマネジメント"));
            QVERIFY(item->isChecked());
            item->trigger();
            QVERIFY(!item->isChecked());
        }
        QVERIFY(readFile(folder.filePath("album-viewer-extras.ini")).contains("colourManagement=off"));
        picture::setColourManagement(true);
        TestProgram t(deliveredSettings(), true, folder.path());
        QVERIFY(!extrasAction(t, "colourManagement")->isChecked());
        ImageControl* control = placePhoto(t, path);
        QVERIFY(control);
        QImageReader plain(path);
        plain.setScaledSize(control->picture()->thumbnailSize());
        QCOMPARE(control->picture()->thumbnail(), plain.read().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestColourOutputs)
#include "test_colour_outputs.moc"
