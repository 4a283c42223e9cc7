/*
 * Checks the caption formatting functions with Qt data-driven tests. Each _data slot builds a
 * table of named rows, and QtTest runs the matching slot once per row, reading its columns with
 * QFETCH. The caption kind number picks which CaptionSource field is rendered, and the date and
 * size helpers are also tested directly.
 */
#include <QtTest>

#include "list/CaptionText.h"

using namespace av::list;

class TestCaptionText : public QObject {
    Q_OBJECT
private slots:
    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("file name") << 1 << "IMG_0012.JPG";
        QTest::newRow("full path") << 2 << "/home/u/写真/IMG_0012.JPG";
        QTest::newRow("date and time") << 3 << "2023/11/04 9:05:07";
        // Kind 4 gives the same text as fileSizeText(123456) in sizes_data.
        QTest::newRow("size") << 4 << "  123.456Kb";
        QTest::newRow("number") << 5 << "  N0. 12";
    }
    void kinds() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // One source fills every field, so the rows differ only in the kind they pick.
        CaptionSource s;
        s.fileName = QStringLiteral("IMG_0012.JPG");
        s.fullPath = QStringLiteral("/home/u/写真/IMG_0012.JPG");
        s.lastWritten = QDateTime(QDate(2023, 11, 4), QTime(9, 5, 7));
        s.sizeBytes = 123456;
        s.number = 12;
        QCOMPARE(captionText(kind, s), expected);
    }

    void dates_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("expected");
        // Only an exact midnight drops the time. Hours are unpadded, while minutes and seconds
        // keep two digits.
        QTest::newRow("midnight gives the date alone") << QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0)) << "2024/03/05";
        QTest::newRow("one second past midnight")
            << QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1)) << "2024/03/05 0:00:01";
        QTest::newRow("afternoon") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)) << "1999/12/31 23:59:59";
        // The 400 ms row still counts as midnight, so milliseconds are ignored when deciding
        // whether to drop the time.
        QTest::newRow("fractions of a second are not shown")
            << QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0, 400)) << "2024/03/05";
    }
    void dates() {
        QFETCH(QDateTime, time);
        QFETCH(QString, expected);
        QCOMPARE(fileDateText(time), expected);
    }

    void sizes_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        // Sizes are bytes divided by 1000 with trailing zeros dropped: 123456 gives 123.456 and
        // 2000 gives 2. Each result has two leading spaces and the Kb suffix.
        QTest::newRow("123456") << qint64(123456) << "  123.456Kb";
        QTest::newRow("2000") << qint64(2000) << "  2Kb";
        QTest::newRow("empty file") << qint64(0) << "  0Kb";
        QTest::newRow("one byte") << qint64(1) << "  0.001Kb";
        QTest::newRow("12 megabytes") << qint64(12345678) << "  12345.678Kb";
    }
    void sizes() {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(fileSizeText(bytes), expected);
    }
};

// The moc include is needed because this .cpp file declares a Q_OBJECT class.
QTEST_GUILESS_MAIN(TestCaptionText)
#include "test_caption_text.moc"
