// The item "全画像形式を表示（HEIC・RAW等）" of "拡張": the file list, files from outside,
// the sheet and the single-image window with PNG, WebP and 16-bit TIFF pictures, and the
// item's state kept in the additions' settings file across a restart.
#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QMenu>
#include <QtTest>

#include "app/OpenFiles.h"
#include "common/picture/ExactThumbnails.h"
#include "common/picture/PreviewStandIns.h"
#include "extras/ExtrasMenu.h"
#include "list/Form2.h"
#include "list/ListBuilder.h"
#include "output/CaptureSheet.h"
#include "output/Form5.h"
#include "shell/Form1.h"
#include "single/Form3.h"
#include "support/DngWriter.h"
#include "support/HeicWriter.h"
#include "support/TestProgram.h"
#include "ui/list/ListFixtures.h"
#include "ui/output/SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {

const QString kCaption = QStringLiteral("全画像形式を表示（HEIC・RAW等）");
const QString kRefused = QStringLiteral("次のファイルは画像として読み込めなかったため、一覧に追加しませんでした。");

QAction* allTypesItem(TestProgram& t) {
    for (QAction* a : extras::extrasMenu(t.p())->actions())
        if (a->text() == kCaption) return a;
    return nullptr;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList listed(TestProgram& t) {
    QStringList names;
    FileList* list = t.p().form1()->File1;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

void touch(const QString& path) {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::gray);
    QVERIFY2(img.save(path, "PNG"), qPrintable(path));
}

// 40 x 30 quadrants: red and blue on the left, opaque; on the right nothing (fully
// transparent) above, half-transparent green below.
QImage quadrants(QImage::Format format) {
    QImage img(40, 30, format);
    img.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            if (x < 20)
                img.setPixelColor(x, y, y < 15 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            else if (y >= 15)
                img.setPixelColor(x, y, QColor(0, 255, 0, 128));
        }
    return img;
}

// Pixels of two pictures of the same size that differ as ARGB (all when the sizes differ).
int differingPixels(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size()) return x.width() * x.height() + 1;
    int n = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            if (x.pixel(i, j) != y.pixel(i, j)) ++n;
    return n;
}

// The colour at a fraction of a rectangle of the image.
QColor colourAt(const QImage& img, const QRect& r, double fx, double fy) {
    return img.pixelColor(r.left() + int(r.width() * fx), r.top() + int(r.height() * fy));
}

bool near(const QColor& a, const QColor& b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

#define VERIFY_NEAR(actual, expected) \
    QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("%1 != %2").arg((actual).name(), (expected).name())))

// The quadrants as drawn over `back`: opaque colours as they are, nothing shows the
// background, half-transparent green lies half over it.
void checkDrawn(const QImage& shot, const QRect& r, const QColor& back) {
    VERIFY_NEAR(colourAt(shot, r, 0.25, 0.25), QColor(255, 0, 0));
    VERIFY_NEAR(colourAt(shot, r, 0.25, 0.75), QColor(0, 0, 255));
    VERIFY_NEAR(colourAt(shot, r, 0.75, 0.25), back);
    VERIFY_NEAR(colourAt(shot, r, 0.75, 0.75), QColor(back.red() / 2, (back.green() + 255) / 2, back.blue() / 2));
}

const QRgb kMagenta = qRgb(255, 0, 255);

// Three phone pictures, each unlike the others, whose thumbnail items are magenta.
const QStringList kPhones{QStringLiteral("a.heic"), QStringLiteral("b.heic"), QStringLiteral("c.heic")};
void makePhonePictures(PictureFolder& pics) {
    const QSize sizes[] = {{640, 480}, {480, 640}, {800, 400}};
    for (int i = 0; i < 3; ++i) {
        QImage thumbnail(sizes[i], QImage::Format_RGB32);
        thumbnail.fill(kMagenta);
        QVERIFY(
            writeHeic(pics.file(kPhones[i]), {patternImage(sizes[i].width(), sizes[i].height(), i + 1), thumbnail}));
    }
}

// How many thumbnails show magenta (within the encoder's loss) at their centres.
int magentaThumbnails(TestProgram& t) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) {
        const QImage img = thumb(t, i)->grab().toImage();
        const QRgb c = img.pixel(img.width() / 2, img.height() / 2);
        if (qRed(c) > 240 && qGreen(c) < 16 && qBlue(c) > 240) ++n;
    }
    return n;
}

// What the user gets from a complete sheet of the phone pictures: the list window, the sheet as
// the saves take it, and the album.
struct Outputs {
    QImage sheet, saved, album;
};

// Places the phone pictures (stand-ins waiting while the sheet is filled) and waits until the
// sheet shows no magenta.
void buildPhoneSheet(TestProgram& t, PictureFolder& pics, bool expectStandIns, Outputs& out) {
    QAction* item = allTypesItem(t);
    QVERIFY(item);
    item->trigger();
    Form2* f2 = t.p().form2();
    f2->showNormal();
    f2->resize(900, 640);
    QVERIFY(QTest::qWaitForWindowExposed(f2));
    choose(t, pics, kPhones);
    {
        const picture::ExactThumbnails::Hold filling;  // as while a longer sheet is still filled
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 3);
        for (int n = 1; n <= 3; ++n) QCOMPARE(thumb(t, n)->picture()->thumbnailIsStandIn(), expectStandIns);
        QCOMPARE(magentaThumbnails(t), expectStandIns ? 3 : 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(magentaThumbnails(t), 0, 20000);
    out.sheet = f2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(CaptureSheet(t.p(), false));
    out.saved = t.p().form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
    t.platform.modalAnswers.enqueue([](QWidget*) {});  // the album's title as it is
    t.p().form1()->menus.albam1->trigger();
    out.album = t.p().form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestAllPictureTypes : public QObject {
    Q_OBJECT
private slots:
    // Off, the file list is the five kinds' list; on, the other picture types (those of Qt's
    // plugins, HEIC/AVIF, JPEG XL and camera RAW) join at once;
    // off again, they go. Files from outside follow the same list.
    void fileListAndFilesFromOutsideFollowTheItem() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 8, 8);
        pics.make(QStringLiteral("b.BMP"), 8, 8);
        for (const char* name :
             {"c.png", "d.webp", "e.tif", "f.TIFF", "h.jpeg", "i.heic", "j.AVIF", "k.jxl", "l.dng", "m.nef"})
            touch(pics.file(name));
        pics.write(QStringLiteral("g.txt"), "text");
        openFolder(t, pics.path());

        QAction* item = allTypesItem(t);
        QVERIFY(item);
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QCOMPARE(t.p().form1()->File1->pattern(), QStringLiteral("*.jpg;*.bmp;*.ico;*.gif;*.wmf"));
        QCOMPARE(listed(t), QStringList({"a.jpg", "b.BMP"}));

        // Off: a PNG given from outside is refused as any file of another kind.
        app::openFiles(t.p(), {pics.file("c.png"), pics.file("i.heic")});
        QCOMPARE(int(t.state().maxid), 0);
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(t.platform.messages[0].text.startsWith(kRefused));
        QVERIFY(t.platform.messages[0].text.contains(QStringLiteral("c.png")));
        QVERIFY(t.platform.messages[0].text.contains(QStringLiteral("i.heic")));

        item->trigger();
        QCOMPARE(listed(t), QStringList({"a.jpg", "b.BMP", "c.png", "d.webp", "e.tif", "f.TIFF", "h.jpeg", "i.heic",
                                         "j.AVIF", "k.jxl", "l.dng", "m.nef"}));
        app::openFiles(t.p(), {pics.file("e.tif"), pics.file("c.png")});
        QCOMPARE(int(t.state().maxid), 2);
        QCOMPARE(thumb(t, 1)->picture()->path(), pics.file("e.tif"));
        QCOMPARE(t.platform.messages.size(), 1);

        item->trigger();
        QCOMPARE(listed(t), QStringList({"a.jpg", "b.BMP"}));
    }

    // The state is kept in the additions' file and read again by the next program started
    // in the folder; KELM01.INI stays byte for byte as it was.
    void stateSurvivesARestart() {
        QTemporaryDir dir;  // outlives both programs
        const QString folder = dir.path();
        auto first = std::make_unique<TestProgram>(deliveredSettings(), true, folder);
        const QByteArray ini = readAll(folder + "/KELM01.INI");
        touch(folder + "/shot.png");
        QVERIFY(allTypesItem(*first));
        allTypesItem(*first)->trigger();
        QVERIFY(allTypesItem(*first)->isChecked());
        // The test fixture's own line (the thumbnail cache off) stays before it.
        QCOMPARE(readAll(folder + "/album-viewer-extras.ini"), QByteArray("thumbnailCache=off\nallPictureTypes=on\n"));
        first.reset();

        TestProgram second(QByteArray(), true, folder);
        QVERIFY(second.started);
        QVERIFY(allTypesItem(second)->isChecked());
        openFolder(second, folder);
        QVERIFY(listed(second).contains(QStringLiteral("shot.png")));
        allTypesItem(second)->trigger();
        QVERIFY(!listed(second).contains(QStringLiteral("shot.png")));
        QCOMPARE(readAll(folder + "/album-viewer-extras.ini"), QByteArray("thumbnailCache=off\nallPictureTypes=off\n"));
        QCOMPARE(readAll(folder + "/KELM01.INI"), ini);
    }

    // The thumbnail items of phone pictures stand in on the sheet while it is filled; once it
    // is complete, the sheet on the screen, what the saves take and the album are those of a
    // program that decodes every small picture from the picture itself.
    void heicThumbnailsStandInUntilTheSheetIsComplete() {
        PictureFolder pics;
        makePhonePictures(pics);
        Outputs plain;
        {
            picture::setPreviewStandInsUsed(false);
            TestProgram t;
            buildPhoneSheet(t, pics, false, plain);
            picture::setPreviewStandInsUsed(true);
            if (QTest::currentTestFailed()) return;
        }
        QVERIFY(!plain.album.isNull());
        TestProgram t;
        Outputs quick;
        buildPhoneSheet(t, pics, true, quick);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(quick.sheet, plain.sheet);
        QCOMPARE(quick.saved, plain.saved);
        QCOMPARE(quick.album, plain.album);
    }

    // A camera's DNG, turned a quarter clockwise by the camera: the sheet's thumbnail is the
    // preview libraw's own tool extracts, turned upright, and the sheet and the single-image
    // window draw it so. The preview holds opaque quadrants: red, green above; blue, yellow
    // below.
    void dngOnTheSheetAndInTheSingleWindow() {
        PictureFolder pics;
        QImage preview(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                preview.setPixel(x, y,
                                 y < 15 ? (x < 20 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                        : (x < 20 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && preview.save(&buffer, "JPEG", 100));
        QFile dng(pics.file(QStringLiteral("camera.dng")));
        QVERIFY(dng.open(QIODevice::WriteOnly));
        dng.write(linearDng(jpeg, preview.size(), 6));
        dng.close();
        QProcess extract;
        extract.start(QStringLiteral("simple_dcraw"), {QStringLiteral("-e"), dng.fileName()});
        if (!extract.waitForFinished(60000) || extract.exitCode() != 0) QSKIP("libraw-bin is not installed");
        const QImage reference =
            QImage(dng.fileName() + QStringLiteral(".thumb.jpg")).transformed(QTransform().rotate(90));
        QCOMPARE(reference.size(), QSize(30, 40));
        QVERIFY(QFile::remove(dng.fileName() + QStringLiteral(".thumb.jpg")));

        TestProgram t;
        allTypesItem(t)->trigger();
        choose(t, pics, {QStringLiteral("camera.dng")});
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 1);
        QVERIFY(t.platform.messages.isEmpty());
        ImageControl* control = thumb(t, 1);
        QCOMPARE(control->picture()->pixelSize(), QSize(30, 40));
        QCOMPARE(differingPixels(control->picture()->thumbnail(), reference), 0);

        // Upright: blue and red above, yellow and green below.
        const auto checkUpright = [](const QImage& shot, const QRect& r) {
            const QColor shown[] = {colourAt(shot, r, 0.25, 0.25), colourAt(shot, r, 0.75, 0.25),
                                    colourAt(shot, r, 0.25, 0.75), colourAt(shot, r, 0.75, 0.75)};
            const QColor upright[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0)};
            for (int i = 0; i < 4; ++i)
                QVERIFY2(near(shown[i], upright[i], 24),
                         qPrintable(QStringLiteral("%1 != %2").arg(shown[i].name(), upright[i].name())));
        };
        Form2* f2 = t.p().form2();
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        checkUpright(f2->Picture1->grab().toImage(), control->geometry());
        if (QTest::currentTestFailed()) return;
        t.p().form1()->Label2->setCaption(QStringLiteral("1"));
        t.p().form1()->Command8->click();
        Form3* f3 = t.p().form3();
        QCOMPARE(f3->Image1->picture(), control->picture());
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        checkUpright(f3->grab().toImage(), f3->Image1->geometry());
    }

    // PNG, WebP, 16-bit TIFF, HEIC, AVIF and JPEG XL pictures with transparency, chosen with
    // "選択決定": the sheet's thumbnail holds the reference decode (Qt's, or for the types
    // Qt does not read, the decode of the library's own tool), and the sheet and the
    // single-image window draw it over their background colours as they draw transparent GIFs.
    void picturesOnTheSheetAndInTheSingleWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("imageFormat");
        QTest::addColumn<int>("decodedDepth");     // bits a pixel as Qt reads the file
        QTest::addColumn<QStringList>("encoder");  // from in.png to the file, losslessly
        QTest::addColumn<QStringList>("decoder");  // from the file to reference.png
        QTest::newRow("png") << "pic.png" << QByteArray("png") << int(QImage::Format_ARGB32) << 32 << QStringList()
                             << QStringList();
        QTest::newRow("webp") << "pic.webp" << QByteArray("webp") << int(QImage::Format_ARGB32) << 32 << QStringList()
                              << QStringList();
        QTest::newRow("16-bit tiff") << "pic.tif" << QByteArray("tiff") << int(QImage::Format_RGBA64) << 64
                                     << QStringList() << QStringList();
        QTest::newRow("heic") << "pic.heic" << QByteArray() << int(QImage::Format_ARGB32) << 32
                              << QStringList({"heif-enc", "-L", "-p", "chroma=444", "in.png", "-o", "pic.heic"})
                              << QStringList({"heif-convert", "pic.heic", "reference.png"});
        QTest::newRow("avif") << "pic.avif" << QByteArray() << int(QImage::Format_ARGB32) << 32
                              << QStringList({"avifenc", "-l", "in.png", "pic.avif"})
                              << QStringList({"heif-convert", "pic.avif", "reference.png"});
        QTest::newRow("jpeg xl") << "pic.jxl" << QByteArray() << int(QImage::Format_ARGB32) << 32
                                 << QStringList({"cjxl", "-d", "0", "in.png", "pic.jxl"})
                                 << QStringList({"djxl", "pic.jxl", "reference.png"});
    }
    void picturesOnTheSheetAndInTheSingleWindow() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, imageFormat);
        QFETCH(int, decodedDepth);
        QFETCH(QStringList, encoder);
        QFETCH(QStringList, decoder);
        PictureFolder pics;
        QImage reference;
        if (encoder.isEmpty()) {
            QImageWriter writer(pics.file(name), format);
            writer.setQuality(100);  // WebP: lossless
            QVERIFY2(writer.write(quadrants(QImage::Format(imageFormat))), qPrintable(writer.errorString()));
            reference = QImageReader(pics.file(name)).read();
        } else {
            QVERIFY(quadrants(QImage::Format(imageFormat)).save(pics.file(QStringLiteral("in.png"))));
            const auto run = [&pics](const QStringList& command) {
                QProcess p;
                p.setWorkingDirectory(pics.path());
                p.start(command.first(), command.mid(1));
                return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
            };
            if (!run(encoder)) QSKIP(qPrintable(encoder.first() + QStringLiteral(" is not installed")));
            QVERIFY(run(decoder));
            reference = QImage(pics.file(QStringLiteral("reference.png")));
            QFile::remove(pics.file(QStringLiteral("in.png")));
            QFile::remove(pics.file(QStringLiteral("reference.png")));
        }
        QCOMPARE(reference.depth(), decodedDepth);

        TestProgram t;
        QAction* item = allTypesItem(t);
        QVERIFY(item);
        item->trigger();
        choose(t, pics, {name});
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 1);
        QVERIFY(t.platform.messages.isEmpty());
        ImageControl* control = thumb(t, 1);
        QCOMPARE(control->picture()->pixelSize(), QSize(40, 30));
        // Pixel for pixel (a reference read from a file with a colour profile compares unequal
        // as an image).
        QCOMPARE(differingPixels(control->picture()->thumbnail(), reference), 0);

        Form2* f2 = t.p().form2();
        const QColor sheetBack(250, 240, 200);
        f2->Picture1->setBackColor(sheetBack);
        QVERIFY(QTest::qWaitForWindowExposed(f2));
        checkDrawn(f2->Picture1->grab().toImage(), control->geometry(), sheetBack);

        const QColor singleBack(40, 60, 80);
        t.p().form3()->setBackColor(singleBack);
        t.p().form1()->Label2->setCaption(QStringLiteral("1"));
        t.p().form1()->Command8->click();
        Form3* f3 = t.p().form3();
        QCOMPARE(f3->Image1->picture(), control->picture());
        QVERIFY(QTest::qWaitForWindowExposed(f3));
        checkDrawn(f3->grab().toImage(), f3->Image1->geometry(), singleBack);
    }
};

QTEST_MAIN(TestAllPictureTypes)
#include "test_all_picture_types.moc"
