// Printing the whole sheet through the real print service: a PDF printer of CUPS (A4) gives
// the same pages as the saved PDF, and the job handed to it holds the same text; once the
// printer is gone, the print error message appears and nothing is printed.
//
// cups-pdf makes its PDF through PostScript (pdftops, then Ghostscript), which keeps the
// glyphs but drops what maps them back to characters: the text read from its output is not
// the captions', whatever PDF it was given. So the text is compared in the job, the pages
// as pictures. Run by print_cups.sh, which starts a print service of
// its own and names the printer and the folder the printer writes to.
#include <QtTest>

#include "ui/sheetprint/SheetPdfFixtures.h"

using namespace av;
using namespace av::test;

class TestSheetPrintCups : public QObject {
    Q_OBJECT
    QString queue = qEnvironmentVariable("AV_TEST_CUPS_QUEUE");
    QString outFolder = qEnvironmentVariable("AV_TEST_CUPS_OUT");

    QStringList printedFiles() const {
        return QDir(outFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

private slots:
    void theCupsPdfPrinterGetsTheSavedPages() {
        if (queue.isEmpty() || outFolder.isEmpty()) QSKIP("run by print_cups.sh, which starts the print service");
        TestProgram t;
        PictureFolder pics;
        buildThreePageSheet(t, pics);
        if (QTest::currentTestFailed()) return;
        const QString saved = pics.file(QStringLiteral("アルバム.pdf"));
        t.platform.fileAnswers.enqueue(saved);
        extrasItem(t.p(), "saveSheetPdf")->trigger();
        QVERIFY(t.platform.messages.isEmpty());

        // The real print service's default printer, as the program finds it.
        t.platform.systemPrintService = true;
        const QStringList before = printedFiles();
        extrasItem(t.p(), "printSheet")->trigger();
        QVERIFY2(t.platform.messages.isEmpty(), qPrintable(t.platform.messageTexts().join('\n')));
        QCOMPARE(t.platform.pdfPrinters, QStringList{queue});
        // cups-pdf writes the file a moment after the job is taken.
        QTRY_VERIFY_WITH_TIMEOUT(printedFiles().size() == before.size() + 1, 60000);
        QString printed;
        for (const QString& f : printedFiles())
            if (!before.contains(f)) printed = QDir(outFolder).filePath(f);
        QTRY_VERIFY_WITH_TIMEOUT(pdfPageCount(printed) == 3, 20000);
        QCOMPARE(t.platform.printedPdfs.size(), 1);
        const QString job = pics.file(QStringLiteral("job.pdf"));
        QVERIFY(writeFileAtomically(job, t.platform.printedPdfs.first(), nullptr));
        QCOMPARE(pdfPageCount(job), 3);
        QCOMPARE(pdfText(job), pdfText(saved));
        // Page by page, the printed PDF shows what the saved one shows.
        QTemporaryDir pages;
        for (const auto& [pdf, stem] :
             {std::pair{saved, QStringLiteral("saved")}, std::pair{printed, QStringLiteral("printed")}})
            QVERIFY(runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"),
                                                         QStringLiteral("-png"), pdf, pages.filePath(stem)}));
        for (int i = 1; i <= 3; ++i) {
            const QImage a =
                QImage(pages.filePath(QStringLiteral("saved-%1.png").arg(i))).convertToFormat(QImage::Format_RGB32);
            const QImage b =
                QImage(pages.filePath(QStringLiteral("printed-%1.png").arg(i))).convertToFormat(QImage::Format_RGB32);
            QCOMPARE(b.size(), a.size());
            double sum = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    sum +=
                        std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
                }
            const double mean = sum / (3.0 * a.width() * a.height());
            QVERIFY2(mean < 4, qPrintable(QStringLiteral("page %1 differs by %2").arg(i).arg(mean)));
        }

        // No printer at all: the print error message, and no job.
        QCOMPARE(QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}), 0);
        extrasItem(t.p(), "printSheet")->trigger();
        QCOMPARE(t.platform.messageTexts(), QStringList{QStringLiteral("エラーが発生しました。印刷を取消します。")});
        QCOMPARE(t.platform.pdfPrinters, QStringList{queue});
    }
};

QTEST_MAIN(TestSheetPrintCups)
#include "test_sheet_print_cups.moc"
