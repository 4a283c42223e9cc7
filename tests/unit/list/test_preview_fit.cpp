/*
 * Checks previewFit, which sizes a picture of a given height-to-width ratio inside a preview box
 * of 1.85 × 1.385 units and converts both sides to twips. A ratio of 0.75 or more fills the box
 * height and derives the width as 1.385 / ratio. A lower ratio fills the width and derives the
 * height as 1.85 × ratio.
 */
#include <QtTest>

#include "list/PreviewFit.h"

using namespace av::list;

class TestPreviewFit : public QObject {
    Q_OBJECT
private slots:
    void fit_data() {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Single-precision results, as the preview stores them.
        QTest::newRow("exactly 0.75 fills the height") << 0.75 << double(float(1.385f / 0.75)) << double(1.385f);
        QTest::newRow("square") << 1.0 << double(1.385f) << double(1.385f);
        QTest::newRow("twice as wide") << 0.5 << double(1.85f) << double(float(1.85f * 0.5));
        QTest::newRow("portrait 4:3") << 4.0 / 3.0 << double(float(1.385f * 0.75)) << double(1.385f);
        QTest::newRow("just under 0.75 fills the width") << 0.7499 << double(1.85f) << double(float(1.85f * 0.7499));
    }
    void fit() {
        QFETCH(double, ratio);
        QFETCH(double, width);
        QFETCH(double, height);
        const PreviewSize s = previewFit(ratio);
        QCOMPARE(s.widthUnits, width);
        QCOMPARE(s.heightUnits, height);
        // Twips use separate factors for width (1440.199) and height (1439.927).
        QCOMPARE(s.widthTw, width * 1440.199);
        QCOMPARE(s.heightTw, height * 1439.927);
    }

    void boxIsTheDesignSize() {
        // The box of 1.85 x 1.385 units is the preview's design size of 2664 x 1995 twips.
        const PreviewSize wide = previewFit(0.5);
        // 1.85 × 1440.199 = 2664.37, which rounds to 2664.
        QCOMPARE(qRound(wide.widthTw), 2664);
        const PreviewSize tall = previewFit(1.0);
        QCOMPARE(qRound(tall.heightTw), 1994);  // 1.385 x 1439.927 = 1994.3
    }

    void ratioBetweenTheBoxAndTheThresholdComesOutHigher() {
        // 0.7486 < 0.7490 < 0.75: fills the width, a little higher than the box.
        const PreviewSize s = previewFit(0.749);
        QCOMPARE(s.widthUnits, double(1.85f));
        QVERIFY(s.heightUnits > 1.385);
        QVERIFY(s.heightUnits - 1.385 <= 0.0025);
    }
};

QTEST_GUILESS_MAIN(TestPreviewFit)
#include "test_preview_fit.moc"
