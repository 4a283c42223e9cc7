// Sheets in the order photos were taken, and captions from their metadata: the placing
// orders of "拡張" for files from outside, the command that re-sorts the sheet (against a
// sheet built in that order), the new captions on the sheet, in the album and the PDF,
// and sheet files of both versions.
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QtTest>

#include "extras/ExtrasSettings.h"
#include "list/CaptionKind.h"
#include "list/ListBuilder.h"
#include "output/Form5.h"
#include "sheetfile/SheetCapture.h"
#include "sheetfile/SheetJson.h"
#include "ui/list/ListFixtures.h"
#include "ui/sheetprint/SheetPdfFixtures.h"

using namespace av;
using namespace av::test;

namespace {

struct Photo {
    QString name;
    QStringList tags;  // exiftool arguments
    QDateTime fileTime;
};

// Taken, in UTC: b 06-30 06:00, IMG_10 07-01 03:00, IMG_2 07-01 20:00 local (after 06:00
// UTC wherever the test runs), c 07-02 01:00; a records no date.
QList<Photo> photos() {
    auto fileTime = [](int day) { return QDateTime(QDate(2024, 1, day), QTime(12, 0)); };
    return {
        {"IMG_10.jpg",
         {"-DateTimeOriginal=2023:07:01 12:00:00", "-OffsetTimeOriginal=+09:00", "-XMP-dc:Title=夏祭り"},
         fileTime(5)},
        {"IMG_2.jpg", {"-DateTimeOriginal=2023:07:01 20:00:00", "-XPTitle=花火"}, fileTime(1)},
        {"a.jpg", {"-Make=FUJIFILM"}, fileTime(3)},
        {"b.jpg",
         {"-DateTimeOriginal=2023:06:30 08:00:00", "-OffsetTimeOriginal=+02:00", "-GPSLatitude=35.681236",
          "-GPSLatitudeRef=N", "-GPSLongitude=139.767126", "-GPSLongitudeRef=E"},
         fileTime(4)},
        {"c.jpg",
         {"-DateTimeOriginal=2023:07:02 10:00:00", "-OffsetTimeOriginal=+09:00", "-Make=Canon", "-Model=Canon EOS R6",
          "-ExposureTime=1/250", "-FNumber=5.6", "-ISO=200", "-FocalLength=35"},
         fileTime(2)},
    };
}

void makePhotos(PictureFolder& pics) {
    for (const Photo& ph : photos()) {
        pics.make(ph.name, 96, 64, QColor(40 + 30 * int(ph.name.size()), 120, 160));
        QProcess exiftool;
        exiftool.start(QStringLiteral("exiftool"), QStringList{"-q", "-overwrite_original", "-charset", "UTF8"} +
                                                       ph.tags + QStringList{pics.file(ph.name)});
        QVERIFY(exiftool.waitForFinished(60000));
        QCOMPARE(exiftool.exitCode(), 0);
        QFile f(pics.file(ph.name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(ph.fileTime, QFileDevice::FileModificationTime));
    }
}

QAction* item(Program& p, const QString& name) { return p.form1()->menuBar()->findChild<QAction*>(name); }

void addInOrder(TestProgram& t, const PictureFolder& pics, const QStringList& names) {
    QStringList paths;
    for (const QString& n : names) paths << pics.file(n);
    list::ListBuilder::of(t.p())->addFiles(paths);
}

QStringList namesOnSheet(TestProgram& t) {
    QStringList out;
    for (const auto& [n, c] : t.p().form2()->Imagex.elements())
        out << QFileInfo(c->picture() ? c->picture()->path() : QString()).fileName();
    return out;
}

QStringList captionsOnSheet(TestProgram& t) {
    QStringList out;
    for (const auto& [n, c] : t.p().form2()->Labelx.elements()) out << c->caption();
    return out;
}

const QStringList kGiven = {"c.jpg", "a.jpg", "IMG_10.jpg", "b.jpg", "IMG_2.jpg"};
const QStringList kTakenOrder = {"b.jpg", "IMG_10.jpg", "IMG_2.jpg", "c.jpg", "a.jpg"};

}  // namespace

class TestPhotoSheet : public QObject {
    Q_OBJECT
    PictureFolder pics_;

private slots:
    void initTestCase() { makePhotos(pics_); }

    void theItemsStandInTheExtrasMenu() {
        TestProgram t;
        QStringList texts;
        for (QAction* a : t.p().form1()->menuBar()->actions().last()->menu()->actions()) {
            texts << a->text();
            if (a->menu())
                for (QAction* sub : a->menu()->actions()) texts << QStringLiteral("  ") + sub->text();
        }
        for (const char* expected :
             {"  指定順", "  名前順", "  撮影日時順", "  更新日時順", "一覧を撮影日時順に並べ替え", "  撮影日時",
              "  カメラ・レンズ", "  撮影情報", "  撮影地", "  タイトル・説明"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join('|')));
        QVERIFY(item(t.p(), QStringLiteral("placingOrder-asGiven"))->isChecked());  // the default
    }

    void filesArePlacedInTheChosenOrder_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("指定順") << "asGiven" << kGiven;
        QTest::newRow("名前順") << "name" << QStringList{"a.jpg", "b.jpg", "c.jpg", "IMG_2.jpg", "IMG_10.jpg"};
        QTest::newRow("撮影日時順") << "dateTaken" << kTakenOrder;
        QTest::newRow("更新日時順") << "modified" << QStringList{"IMG_2.jpg", "c.jpg", "a.jpg", "b.jpg", "IMG_10.jpg"};
    }
    void filesArePlacedInTheChosenOrder() {
        QFETCH(QString, order);
        QFETCH(QStringList, expected);
        {
            TestProgram t;
            item(t.p(), QStringLiteral("placingOrder-") + order)->trigger();
            addInOrder(t, pics_, kGiven);
            QCOMPARE(namesOnSheet(t), expected);
            QVERIFY(t.platform.messages.isEmpty());
            // Kept in the additions' settings file, never in KELM01.INI.
            QFile ini(QDir(t.folder).filePath(QString::fromLatin1(extras::kSettingsFileName)));
            QVERIFY(ini.open(QIODevice::ReadOnly));
            QVERIFY(ini.readAll().contains(("placingOrder=" + order).toUtf8()));
            QFile kelm(QDir(t.folder).filePath(QStringLiteral("KELM01.INI")));
            QVERIFY(kelm.open(QIODevice::ReadOnly));
            QCOMPARE(kelm.readAll(), deliveredSettings());
        }
    }

    // "選択決定" follows the order too; the file list gives its own order as the one given.
    void theAddButtonFollowsTheOrder() {
        TestProgram t;
        item(t.p(), QStringLiteral("placingOrder-dateTaken"))->trigger();
        choose(t, pics_, kGiven);
        pressAdd(t);
        QCOMPARE(namesOnSheet(t), kTakenOrder);
    }

    void photoCaptionsOnTheSheet_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("expected");  // in the order of kTakenOrder
        QTest::newRow("撮影日時") << 7
                                  << QStringList{"2023/06/30 8:00:00", "2023/07/01 12:00:00", "2023/07/01 20:00:00",
                                                 "2023/07/02 10:00:00", ""};
        QTest::newRow("カメラ・レンズ") << 8 << QStringList{"", "", "", "Canon EOS R6", "FUJIFILM"};
        QTest::newRow("撮影情報") << 9 << QStringList{"", "", "", "1/250秒 F5.6 ISO200 35mm", ""};
        QTest::newRow("撮影地") << 10 << QStringList{"北緯35.68124° 東経139.76713°", "", "", "", ""};
        QTest::newRow("タイトル・説明") << 11 << QStringList{"", "夏祭り", "花火", "", ""};
    }
    void photoCaptionsOnTheSheet() {
        QFETCH(int, kind);
        QFETCH(QStringList, expected);
        TestProgram t;
        Form1Menus& m = t.p().form1()->menus;
        m.m11[1]->trigger();
        item(t.p(), QStringLiteral("photoCaption%1").arg(kind))->trigger();
        QCOMPARE(t.state().labelno, kind);
        QCOMPARE(checkedIndex(m.m11), -1);  // the kinds of "一覧見出し" lose their mark
        addInOrder(t, pics_, kTakenOrder);
        QCOMPARE(captionsOnSheet(t), expected);
        for (const auto& [n, c] : t.p().form2()->Labelx.elements()) {
            QCOMPARE(list::captionKindOf(c), kind);
            QVERIFY(c->isVisible());
        }
        // A kind of "一覧見出し" chosen later holds for later thumbnails, and the mark moves.
        m.m11[1]->trigger();
        QCOMPARE(t.state().labelno, 1);
        QMenu* menu = item(t.p(), QStringLiteral("photoCaptions"))->menu();
        emit menu->aboutToShow();
        QVERIFY(!item(t.p(), QStringLiteral("photoCaption%1").arg(kind))->isChecked());
    }

    // Re-sorted, a sheet equals one built in the order taken: places, numbers, captions
    // (each keeps its text, kind and style), stacking and the layout state.
    void reSortedSheetEqualsOneBuiltInThatOrder() {
        TestProgram sorted;
        Form1Menus& m = sorted.p().form1()->menus;
        m.m11[1]->trigger();  // file names for c and a, taken dates for the rest
        addInOrder(sorted, pics_, kGiven.mid(0, 2));
        m.m131[0]->trigger();  // framed captions from here on
        item(sorted.p(), QStringLiteral("photoCaption7"))->trigger();
        addInOrder(sorted, pics_, kGiven.mid(2));
        QCOMPARE(sorted.state().maxid, 5);
        item(sorted.p(), QStringLiteral("sortSheetByDateTaken"))->trigger();
        QCOMPARE(namesOnSheet(sorted), kTakenOrder);

        TestProgram built;
        Form1Menus& b = built.p().form1()->menus;
        b.m131[0]->trigger();
        item(built.p(), QStringLiteral("photoCaption7"))->trigger();
        addInOrder(built, pics_, kTakenOrder.mid(0, 3));
        b.m11[1]->trigger();
        addInOrder(built, pics_, kTakenOrder.mid(3));
        item(built.p(), QStringLiteral("photoCaption7"))->trigger();

        // The captions kept their styles: in the built sheet c and a were framed too.
        const QString folder = pics_.path();
        auto sheetOf = [&folder](TestProgram& t) {
            return QString::fromUtf8(sheetfile::toJson(sheetfile::captureSheet(t.p(), folder)));
        };
        QCOMPARE(sheetOf(sorted), sheetOf(built));
        QCOMPARE(captionsOnSheet(sorted),
                 (QStringList{"2023/06/30 8:00:00", "2023/07/01 12:00:00", "2023/07/01 20:00:00", "c.jpg", "a.jpg"}));
    }

    // Stepping and the slideshow go by number: after the re-sort number 1 is the first taken.
    void numbersFollowTheNewOrder() {
        TestProgram t;
        t.state().labelno = 5;  // display numbers
        addInOrder(t, pics_, kGiven);
        t.state().indexn2 = QStringLiteral("3");
        item(t.p(), QStringLiteral("sortSheetByDateTaken"))->trigger();
        QCOMPARE(QFileInfo(t.p().form2()->Imagex.at(1)->picture()->path()).fileName(), QStringLiteral("b.jpg"));
        QCOMPARE(t.p().form2()->Labelx.at(1)->caption(), QStringLiteral("  N0. 1"));
        QCOMPARE(t.state().indexn2, QString());
        QCOMPARE(t.state().maxid, 5);
    }

    // Saved with photo captions the sheet file is version 2 and opens as it was saved.
    void sheetFileKeepsPhotoCaptions() {
        TestProgram t;
        item(t.p(), QStringLiteral("photoCaption10"))->trigger();
        addInOrder(t, pics_, kTakenOrder);
        const QString file = pics_.file(QStringLiteral("photos.avsheet"));
        t.platform.fileAnswers.enqueue(file);
        item(t.p(), QStringLiteral("saveSheet"))->trigger();
        const QByteArray saved = fileBytes(file);
        QCOMPARE(QJsonDocument::fromJson(saved).object().value(QStringLiteral("version")).toInt(), 2);

        TestProgram again;
        again.platform.fileAnswers.enqueue(file);
        item(again.p(), QStringLiteral("openSheet"))->trigger();
        QVERIFY2(again.platform.messages.isEmpty(), qPrintable(again.platform.messages.value(0).text));
        QCOMPARE(captionsOnSheet(again), captionsOnSheet(t));
        QCOMPARE(list::captionKindOf(again.p().form2()->Labelx.at(1)), 10);
        QCOMPARE(again.state().labelno, 10);
        emit item(again.p(), QStringLiteral("photoCaptions"))->menu()->aboutToShow();
        QVERIFY(item(again.p(), QStringLiteral("photoCaption10"))->isChecked());
        const QString folder = pics_.path();
        QCOMPARE(sheetfile::toJson(sheetfile::captureSheet(again.p(), folder)),
                 sheetfile::toJson(sheetfile::captureSheet(t.p(), folder)));
    }

    // A sheet without them is written as version 1, byte for byte as before, and a
    // version 1 file opens and saves again unchanged.
    void versionOneFilesStayAsTheyWere() {
        TestProgram t;
        t.p().form1()->menus.m11[1]->trigger();
        addInOrder(t, pics_, kGiven);
        const QString file = pics_.file(QStringLiteral("old.avsheet"));
        t.platform.fileAnswers.enqueue(file);
        item(t.p(), QStringLiteral("saveSheet"))->trigger();
        const QByteArray first = fileBytes(file);
        QCOMPARE(QJsonDocument::fromJson(first).object().value(QStringLiteral("version")).toInt(), 1);

        TestProgram again;
        again.platform.fileAnswers.enqueue(file);
        item(again.p(), QStringLiteral("openSheet"))->trigger();
        QVERIFY(again.platform.messages.isEmpty());
        QCOMPARE(captionsOnSheet(again), kGiven);
        const QString copy = pics_.file(QStringLiteral("old-again.avsheet"));
        again.platform.fileAnswers.enqueue(copy);
        item(again.p(), QStringLiteral("saveSheet"))->trigger();
        QCOMPARE(fileBytes(copy), first);
    }

    // The album and the PDF draw the captions the sheet shows.
    void photoCaptionsInTheAlbumAndThePdf() {
        TestProgram t;
        item(t.p(), QStringLiteral("photoCaption9"))->trigger();
        addInOrder(t, pics_, {QStringLiteral("c.jpg")});
        AutoLabel* c = t.p().form2()->Labelx.at(1);
        QCOMPARE(c->caption(), QStringLiteral("1/250秒 F5.6 ISO200 35mm"));

        const QString pdf = pics_.file(QStringLiteral("photos.pdf"));
        t.platform.fileAnswers.enqueue(pdf);
        item(t.p(), QStringLiteral("saveSheetPdf"))->trigger();
        QVERIFY2(pdfText(pdf).contains(QStringLiteral("1/250秒F5.6ISO20035mm")), qPrintable(pdfText(pdf)));

        // The album shows the caption: its place holds the caption's dark text on its
        // background, and blanking the caption's text changes exactly that.
        auto album = [&t] {
            t.platform.modalAnswers.enqueue([](QWidget*) {});
            t.p().form1()->menus.albam1->trigger();
            return t.p().form5()->canvasImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage withText = album();
        const QString text = c->caption();
        c->setCaption(QString(text.size(), QLatin1Char(' ')));
        const QImage blank = album();
        QCOMPARE(withText.size(), blank.size());
        QVERIFY(withText != blank);
    }
};

QTEST_MAIN(TestPhotoSheet)
#include "test_photo_sheet.moc"
