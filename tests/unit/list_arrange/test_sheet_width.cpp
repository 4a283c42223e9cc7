#include <QtTest>

#include "list/SheetWidth.h"

using namespace av;

class TestSheetWidth : public QObject {
    Q_OBJECT
private slots:
    void widthForEachEntry_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<double>("screen");
        QTest::addColumn<double>("expected");
        QTest::newRow("same as screen") << 0 << 15360.0 << 15360.0;
        QTest::newRow("1.2 times") << 1 << 15360.0 << 18432.0;
        QTest::newRow("1.5 times") << 2 << 15360.0 << 23040.0;
        QTest::newRow("twice") << 3 << 15360.0 << 30720.0;
        // 1.2 and 1.5 round to whole twips, halves to even.
        QTest::newRow("1.5 times, half down to even") << 2 << 15363.0 << 23044.0;
        QTest::newRow("1.5 times, half up to even") << 2 << 15361.0 << 23042.0;
        QTest::newRow("1.2 times rounds") << 1 << 15361.0 << 18433.0;
        // Twice is not rounded.
        QTest::newRow("twice, not rounded") << 3 << 15360.25 << 30720.5;
        // The largest screens whose products still fit 16 bits.
        QTest::newRow("1.2 times at 27306") << 1 << 27306.0 << 32767.0;
        QTest::newRow("1.5 times at 21844") << 2 << 21844.0 << 32766.0;
        // Wider screens get the product as it stands instead of a failure.
        QTest::newRow("1.2 times at 27307") << 1 << 27307.0 << 32768.4;
        QTest::newRow("1.5 times at 21845") << 2 << 21845.0 << 32767.5;
        QTest::newRow("1.5 times at 30720") << 2 << 30720.0 << 46080.0;
    }
    void widthForEachEntry() {
        QFETCH(int, entry);
        QFETCH(double, screen);
        QFETCH(double, expected);
        QCOMPARE(sheetWidthFor(entry, screen), expected);
    }
};

QTEST_GUILESS_MAIN(TestSheetWidth)
#include "test_sheet_width.moc"
