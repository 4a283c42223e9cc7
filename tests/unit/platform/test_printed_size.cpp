/*
 * Checks that a grabbed image prints at its pixel size divided by its device pixel ratio, and that
 * an image wider than the page shrinks to the page width while keeping its proportions.
 */
#include <QtTest>

#include "platform/PrintedSize.h"

using namespace av;

// A window grabbed on a screen of any ratio prints at the window's logical size.
class TestPrintedSize : public QObject {
    Q_OBJECT
private slots:
    void printedSize_data() {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("expected");
        const QSize page(794, 1123);  // A4 at 96 dpi
        QTest::newRow("100 %") << QSize(660, 373) << 1.0 << page << QSize(660, 373);
        QTest::newRow("200 %") << QSize(1320, 746) << 2.0 << page << QSize(660, 373);
        // 990 / 1.5 = 660 and 560 / 1.5 = 373.3, so the expected result is the same logical size
        // as the 100 % row.
        QTest::newRow("150 %") << QSize(990, 560) << 1.5 << page << QSize(660, 373);
        // 1024 is wider than the 794-wide page, so the image shrinks by 794 / 1024 and 768 becomes
        // 595.5, expected as 595.
        QTest::newRow("wider than the page") << QSize(1024, 768) << 1.0 << page << QSize(794, 595);
        QTest::newRow("wider than the page at 200 %") << QSize(2048, 1536) << 2.0 << page << QSize(794, 595);
    }
    void printedSize() {
        QFETCH(QSize, pixels);
        QFETCH(double, ratio);
        QFETCH(QSize, area);
        QFETCH(QSize, expected);
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QCOMPARE(av::printedSize(image, area), expected);
    }
};

QTEST_GUILESS_MAIN(TestPrintedSize)
#include "test_printed_size.moc"
