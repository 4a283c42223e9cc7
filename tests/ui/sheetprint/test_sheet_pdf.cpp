// The whole sheet as a PDF and on paper, on the fake platform: pages, text, pictures at
// their places, a save that fails on a full disk, and printing with and without a printer.
#include <QMenu>
#include <QtTest>
#include <functional>
#include <memory>

#include "ui/sheetprint/SheetPdfFixtures.h"
#include "support/SmallDisk.h"

using namespace av;
using namespace av::test;

namespace {

const QString kPrintFailed = QStringLiteral("エラーが発生しました。印刷を取消します。");
const QString kSaveFailedStart =
    QStringLiteral("PDFを保存できませんでした。前からあるファイルはそのまま残っています。\n");

// An A4 page rendered at 300 dpi: 2480 x 3509 dots, 10 mm (118.11 dots) of margin, and the
// sheet's 15360 twips across the 2244 dots of the printable width.
constexpr double kMarginDots = 118.11;
constexpr double kDotsPerTwip = 2244.0 / 15360.0;

QRect dotsOf(const TwipGeometry& g, double pageTop) {
    return QRectF(kMarginDots + g.Left() * kDotsPerTwip, kMarginDots + (g.Top() - pageTop) * kDotsPerTwip,
                  g.Width() * kDotsPerTwip, g.Height() * kDotsPerTwip)
        .toAlignedRect();
}

// Mean difference per colour channel between a region of the page and the picture scaled
// to that region (a few dots inside its edges, where smoothing blends in the neighbours).
double difference(const QImage& page, const QRect& region, const QImage& picture) {
    const QRect inner = region.adjusted(6, 6, -6, -6);
    const QImage expected = picture.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .copy(inner.translated(-region.topLeft()))
                                .convertToFormat(QImage::Format_RGB32);
    const QImage shown = page.copy(inner).convertToFormat(QImage::Format_RGB32);
    if (shown.size() != expected.size()) return 255;
    double sum = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    return sum / (3.0 * shown.width() * shown.height());
}

int countPixels(const QImage& page, const QRect& region, const std::function<bool(QColor)>& wanted) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) n += wanted(page.pixelColor(x, y)) ? 1 : 0;
    return n;
}

}  // namespace

class TestSheetPdf : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProgram> t;
    std::unique_ptr<PictureFolder> pics;
    QString pdf;

    void save(const QString& path) {
        t->platform.fileAnswers.enqueue(path);
        QAction* item = extrasItem(t->p(), "saveSheetPdf");
        QVERIFY(item);
        item->trigger();
    }

private slots:
    void initTestCase() {
        t = std::make_unique<TestProgram>();
        pics = std::make_unique<PictureFolder>();
        buildThreePageSheet(*t, *pics);
        if (QTest::currentTestFailed()) return;
        pdf = pics->file(QStringLiteral("アルバム.pdf"));
        save(pics->file(QStringLiteral("アルバム")));  // the suffix is added
        QVERIFY(t->platform.messages.isEmpty());
        QCOMPARE(t->platform.fileDialogTitles, QStringList{QStringLiteral("一覧をPDFで保存")});
    }

    void theItemsStandInTheExtrasMenu() {
        QStringList texts;
        for (QAction* a : t->p().form1()->menuBar()->actions().last()->menu()->actions()) texts << a->text();
        QVERIFY2(texts.contains(QStringLiteral("一覧をPDFで保存...")), qPrintable(texts.join(',')));
        QVERIFY2(texts.contains(QStringLiteral("一覧を印刷")), qPrintable(texts.join(',')));
    }

    void thePdfHasThreePagesAndEveryCaptionAsText() {
        QCOMPARE(pdfPageCount(pdf), 3);
        const QString text = pdfText(pdf);
        for (const QString& name : kPhotoNames) QVERIFY2(text.contains(name), qPrintable(name + " in " + text));
        QVERIFY2(text.contains(QStringLiteral("家族旅行二〇二四")), qPrintable(text));
    }

    // Each row that does not fit starts the next page with its caption; the pictures show
    // at their places, drawn from their files for the dots they cover.
    void pagesShowThePicturesAtTheirPlacesAt300Dpi() {
        QTemporaryDir out;
        QVERIFY(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"),
                                                     QStringLiteral("-png"), pdf, out.filePath("page")}));
        QImage pages[3];
        for (int i = 0; i < 3; ++i) {
            pages[i] = QImage(out.filePath(QStringLiteral("page-%1.png").arg(i + 1)));
            QCOMPARE(pages[i].size(), QSize(2480, 3509));
        }
        // Two rows on each page; a page begins at the caption of its first thumbnail.
        const int pageOf[6] = {0, 0, 1, 1, 2, 2};
        const double pageTops[3] = {0, caption(*t, 3)->Top(), caption(*t, 5)->Top()};
        for (int n = 1; n <= 6; ++n) {
            const QImage& page = pages[pageOf[n - 1]];
            const QRect region = dotsOf(*thumb(*t, n), pageTops[pageOf[n - 1]]);
            QVERIFY2(page.rect().contains(region), qPrintable(QStringLiteral("thumbnail %1").arg(n)));
            // The file list sorts the names, so the photo of each thumbnail is found by name.
            const int photo = kPhotoNames.indexOf(QFileInfo(thumb(*t, n)->picture()->path()).fileName());
            QVERIFY(photo >= 0);
            const double d = difference(page, region, quarters(photo));
            QVERIFY2(d < 8, qPrintable(QStringLiteral("thumbnail %1 differs by %2").arg(n).arg(d)));
        }
        // Below the band of the sheet a page shows, down to its end, only paper: the row
        // that would have crossed the end is not cut.
        const int bandEnd = dotsOf(*caption(*t, 3), 0).top();
        const QRect below(0, bandEnd + 2, 2480, 3508 - bandEnd - 2);
        QCOMPARE(countPixels(pages[0], below, [](QColor c) { return c != QColor(Qt::white); }), 0);
        // The second caption in red on yellow, as on the sheet.
        const QRect second = dotsOf(*caption(*t, 2), 0);
        QVERIFY(countPixels(pages[0], second, [](QColor c) { return c == QColor(255, 255, 0); }) >
                second.width() * second.height() / 3);
        QVERIFY(countPixels(pages[0], second,
                            [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }) > 20);
    }

    void printingSendsTheSamePagesToThePrinter() {
        t->platform.printedPdfs.clear();
        extrasItem(t->p(), "printSheet")->trigger();
        QVERIFY(t->platform.messages.isEmpty());
        QCOMPARE(t->platform.pdfPrinters, QStringList{QStringLiteral("テスト用プリンタ")});
        QCOMPARE(t->platform.printedPdfs.size(), 1);
        QTemporaryDir dir;
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        QVERIFY(writeFileAtomically(printed, t->platform.printedPdfs.first(), nullptr));
        QCOMPARE(pdfPageCount(printed), 3);
        QCOMPARE(pdfText(printed), pdfText(pdf));
    }

    void withNoPrinterTheErrorAppearsAndNothingElseChanges() {
        t->platform.hasPrinter = false;
        t->platform.printedPdfs.clear();
        const QByteArray saved = fileBytes(pdf);
        QList<bool> marks;
        for (QAction* a : t->p().form1()->menus.p11) marks << a->isChecked();
        extrasItem(t->p(), "printSheet")->trigger();
        QCOMPARE(t->platform.messageTexts(), QStringList{kPrintFailed});
        QCOMPARE(t->platform.messages.first().title, QString());
        QVERIFY(t->platform.printedPdfs.isEmpty());
        QList<bool> after;
        for (QAction* a : t->p().form1()->menus.p11) after << a->isChecked();
        QCOMPARE(after, marks);
        QCOMPARE(t->state().maxid, std::int16_t(6));
        QCOMPARE(fileBytes(pdf), saved);
        t->platform.messages.clear();
        t->platform.hasPrinter = true;
    }

    void aSaveOnAFullDiskKeepsTheOldFileAndSaysSo() {
        SmallDisk disk(512);
        if (!disk.mounted()) QSKIP("mounting a small tmpfs needs root");
        const QString target = disk.filePath(QStringLiteral("アルバム.pdf"));
        const QByteArray old("%PDF-1.4 the album as it was\n");
        QVERIFY(writeFileAtomically(target, old, nullptr));
        QVERIFY(QFileInfo(pdf).size() > 64 * 1024);
        disk.fillLeaving(16 * 1024);
        save(target);
        QCOMPARE(t->platform.messages.size(), 1);
        QVERIFY2(t->platform.messages.first().text.startsWith(kSaveFailedStart + target + QLatin1Char('\n')),
                 qPrintable(t->platform.messages.first().text));
        QCOMPARE(fileBytes(target), old);
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("filler"), QStringLiteral("アルバム.pdf")}));
        // With room again the same save succeeds.
        t->platform.messages.clear();
        disk.makeRoom();
        save(target);
        QVERIFY(t->platform.messages.isEmpty());
        QCOMPARE(pdfPageCount(target), 3);
    }

    void cleanupTestCase() {
        t.reset();
        pics.reset();
    }
};

QTEST_MAIN(TestSheetPdf)
#include "test_sheet_pdf.moc"
