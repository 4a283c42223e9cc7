// The designed sizes of the title window (4350 x 1755 twips), the save file name window
// (4605 x 3135) and the colour picker (5460 x 3300) are outer sizes, frame included. Where
// a frame would cut off a control, the window grows just enough to show it.
// Runs on an offscreen screen whose windows have a frame of 2 pixels on every side.
#include <QtTest>

#include "colour/Form4.h"
#include "common/OuterSize.h"
#include "output/Form6.h"
#include "output/Form8.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {
QWidget* window(TestProgram& t, const QString& name) {
    if (name == QLatin1String("Form6")) return t.p().form6();
    if (name == QLatin1String("Form8")) return t.p().form8();
    return t.p().form4();
}
}  // namespace

class TestWindowSizes : public QObject {
    Q_OBJECT
private slots:
    // The inside each frame leaves. jwm's frame adds 8 x 31 pixels (4 at the sides and
    // the bottom, 27 on top).
    void insideForAFrame_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("inside");
        // No frame: the designed size itself (4350 x 1755 twips are 290 x 117 pixels).
        QTest::newRow("title window, no frame") << "Form6" << QSize(0, 0) << QSize(290, 117);
        QTest::newRow("save window, no frame") << "Form8" << QSize(0, 0) << QSize(307, 209);
        QTest::newRow("colour picker, no frame") << "Form4" << QSize(0, 0) << QSize(364, 220);
        // jwm: OK of the title window ends at 1575 twips (105 px), the save window's wait
        // notice at 3135 (209 px) and OK at 4495 (300 px), the colour chart at 5415 x 3255 (361 x 217 px).
        QTest::newRow("title window, jwm") << "Form6" << QSize(8, 31) << QSize(282, 105);
        QTest::newRow("save window, jwm") << "Form8" << QSize(8, 31) << QSize(300, 209);
        QTest::newRow("colour picker, jwm") << "Form4" << QSize(8, 31) << QSize(361, 217);
        // A thin frame cuts nothing off the title window.
        QTest::newRow("title window, thin frame") << "Form6" << QSize(4, 4) << QSize(286, 113);
    }
    void insideForAFrame() {
        QFETCH(QString, form);
        QFETCH(QSize, frame);
        QFETCH(QSize, inside);
        TestProgram t;
        const QSize designed = form == QLatin1String("Form6")   ? QSize(290, 117)
                               : form == QLatin1String("Form8") ? QSize(307, 209)
                                                                : QSize(364, 220);
        QCOMPARE(insideForOuter(window(t, form), designed, frame), inside);
    }

    // Shown on a screen whose frame is 2 pixels all round: the title window stands at its
    // designed outer size; the other two grow by what the frame would cut off.
    void shownWindowTakesItsOuterSize_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("title window") << "Form6" << QSize(290, 117);
        QTest::newRow("save window: the wait notice ends at 209") << "Form8" << QSize(307, 213);
        QTest::newRow("colour picker: the chart ends at 361 x 217") << "Form4" << QSize(365, 221);
    }
    void shownWindowTakesItsOuterSize() {
        QFETCH(QString, form);
        QFETCH(QSize, outer);
        TestProgram t;
        QWidget* w = window(t, form);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().size() - w->size(), QSize(4, 4), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().size(), outer, 10000);
        // Fixed: the user cannot resize it.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        w->hide();
    }
};

QTEST_MAIN(TestWindowSizes)
#include "test_window_sizes.moc"
