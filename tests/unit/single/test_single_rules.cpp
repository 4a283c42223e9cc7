// The single-image window's pure rules: display box, fit rule, mode layout, centring,
// number label captions and parse, and which number a step shows.
#include <QtTest>

#include "single/FitRule.h"
#include "single/ModeLayout.h"
#include "single/NumberLabel.h"
#include "single/StepPlan.h"

using namespace av::single;

namespace {
// 0.01 mm from pixels at 96 dpi, as the picture object reports it.
QSize himetric(int w, int h) {
    // 2540 / 96 hundredths of a millimetre per pixel, rounded to the nearest whole: 768 px gives
    // 20320, and 4000 px gives 105833.
    return QSize(static_cast<int>(std::lround(w * 2540.0 / 96.0)), static_cast<int>(std::lround(h * 2540.0 / 96.0)));
}
}  // namespace

class TestSingleRules : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the box sides pwidth3 and pheight3, its ratio oritu (height over width), and
    // the size fitToBox must return. The rows bear out this rule: a picture whose height-to-width
    // ratio exceeds oritu is scaled to the box height, and otherwise to the box width.
    void fitRule_data() {
        QTest::addColumn<QSize>("picturePx");
        QTest::addColumn<int>("pwidth3");
        QTest::addColumn<int>("pheight3");
        QTest::addColumn<float>("oritu");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Box of mode 0 on a 15360 x 11520 screen: 15360 x 11520, ratio 0.75.
        QTest::newRow("mode 0, exactly 4:3 fills the box")
            << QSize(768, 576) << 15360 << 11520 << 0.75f << 15360.0 << 11520.0;
        // 4000 x 3000 px becomes 105833 x 79375, a shade above 0.75, so the height rule applies:
        // 11520 x 105833 / 79375 gives 15359.9516.
        QTest::newRow("mode 0, 4:3 photo, a hair taller: height")
            << QSize(4000, 3000) << 15360 << 11520 << 0.75f << 15359.9516 << 11520.0;
        QTest::newRow("mode 0, portrait: full height, narrower")
            << QSize(3000, 4000) << 15360 << 11520 << 0.75f << 8640.0272 << 11520.0;
        QTest::newRow("mode 0, panorama: full width, lower")
            << QSize(4000, 1000) << 15360 << 11520 << 0.75f << 15360.0 << 3839.9637;
        // Box of mode 3: 15360 - 2200 = 13160 wide, 0.75 of that = 9870 high.
        QTest::newRow("mode 3, portrait by height")
            << QSize(3000, 4000) << 13160 << 9870 << 0.75f << 7402.5233 << 9870.0;
        // 50800 x 28575 has a ratio of 0.5625, below 0.75, so the width rule applies: 13160 x
        // 0.5625 gives 7402.5.
        QTest::newRow("mode 3, landscape by width") << QSize(1920, 1080) << 13160 << 9870 << 0.75f << 13160.0 << 7402.5;
        // Before any size mode, oritu is 0: every picture takes the height branch.
        QTest::newRow("oritu 0, panorama by height")
            << QSize(4000, 1000) << 15360 << 11520 << 0.0f << 46080.4354 << 11520.0;
        QTest::newRow("oritu 0, landscape by height")
            << QSize(1920, 1080) << 15360 << 11520 << 0.0f << 20480.0 << 11520.0;
    }
    void fitRule() {
        QFETCH(QSize, picturePx);
        QFETCH(int, pwidth3);
        QFETCH(int, pheight3);
        QFETCH(float, oritu);
        QFETCH(double, width);
        QFETCH(double, height);
        // The box sides go in as 16-bit values; every row here stays below 32768.
        const auto s = fitToBox(himetric(picturePx.width(), picturePx.height()), static_cast<std::int16_t>(pwidth3),
                                static_cast<std::int16_t>(pheight3), oritu);
        QVERIFY(s);
        QVERIFY2(std::abs(s->width() - width) < 0.001, qPrintable(QString::number(s->width(), 'f', 4)));
        QVERIFY2(std::abs(s->height() - height) < 0.001, qPrintable(QString::number(s->height(), 'f', 4)));
    }

    // A zero side gives no ratio to compare, so no size comes back whatever oritu is.
    void fitRuleRefusesPicturesThatCannotBeMeasured() {
        QVERIFY(!fitToBox(QSize(0, 100), 15360, 11520, 0.75f));
        QVERIFY(!fitToBox(QSize(100, 0), 15360, 11520, 0.0f));
    }

    // Each side is rounded half to even, and ratio is the rounded height over the rounded width:
    // 2500.5 gives 2500, 1001.5 gives 1002, and the ratio is 1002 / 2500. A side that is not a
    // number or rounds to zero gives no box, and 0.4 rounds to zero.
    void displayBox_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("pwidth3");
        QTest::addColumn<int>("pheight3");
        QTest::addColumn<float>("oritu");
        QTest::newRow("screen") << 15360.0 << 11520.0 << true << 15360 << 11520 << 0.75f;
        QTest::newRow("mode 3 box") << 13160.0 << 9870.0 << true << 13160 << 9870 << 0.75f;
        QTest::newRow("halves to even") << 2500.5 << 1001.5 << true << 2500 << 1002 << float(1002.0f / 2500.0f);
        QTest::newRow("zero width keeps the old box") << 0.0 << 2000.0 << false << 0 << 0 << 0.0f;
        QTest::newRow("zero height keeps the old box") << 3000.0 << 0.4 << false << 0 << 0 << 0.0f;
        QTest::newRow("a screen beyond 16 bits of twips") << 57600.0 << 32400.0 << true << 57600 << 32400 << 0.5625f;
        QTest::newRow("not a number keeps the old box") << qQNaN() << 30000.0 << false << 0 << 0 << 0.0f;
    }
    void displayBox() {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(bool, valid);
        const auto box = makeDisplayBox(width, height);
        QCOMPARE(bool(box), valid);
        if (!valid) return;
        QFETCH(int, pwidth3);
        QFETCH(int, pheight3);
        QFETCH(float, oritu);
        QCOMPARE(box->width, pwidth3);
        QCOMPARE(box->height, pheight3);
        QCOMPARE(box->ratio, oritu);
    }

    // On a 15360 x 11520 screen, mode 3 is inset 1100 left and 850 top, with a width of 15360 - 2
    // x 1100 = 13160. Mode 4 is inset 2500 and 1500, giving 15360 - 5000 = 10360. Mode 0 alone is
    // not maximised, and its window starts 300 above the screen top.
    void modeLayouts_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("width");
        QTest::newRow("0 with task bar") << 0 << false << true << 0.0 << 0.0 << 15360.0;
        QTest::newRow("1 maximum") << 1 << true << true << 0.0 << 0.0 << 15360.0;
        QTest::newRow("3 middle") << 3 << true << true << 1100.0 << 850.0 << 13160.0;
        QTest::newRow("4 small") << 4 << true << true << 2500.0 << 1500.0 << 10360.0;
        QTest::newRow("5 free") << 5 << true << true << 0.0 << 0.0 << 15360.0;
    }
    void modeLayouts() {
        QFETCH(int, mode);
        const ModeLayout l = modeLayout(mode, QSizeF(15360, 11520));
        QTEST(l.maximised, "maximised");
        QTEST(l.stretch, "stretch");
        QTEST(l.left, "left");
        QTEST(l.top, "top");
        QTEST(l.width, "width");
        QVERIFY(!l.centred);
        if (mode == 0) QCOMPARE(l.window, QRectF(0, -300, 15360, 11520));
    }

    // Mode 2 keeps the picture's own size and centres it, where the modes above stretch it and do
    // not centre it.
    void actualSizeModeIsCentredAtNaturalSize() {
        const ModeLayout l = modeLayout(2, QSizeF(15360, 11520));
        QVERIFY(l.maximised);
        QVERIFY(!l.stretch);
        QVERIFY(l.centred);
    }

    // The top-left is half the gap between screen and picture, rounded half to even. (15360 -
    // 9599.811) / 2 = 2880.09 gives 2880. In the last row, 1.5 and 2.5 both give 2. Larger
    // pictures give negative values without any 16-bit limit.
    void centring_data() {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("at");
        QTest::newRow("smaller than the screen") << QSizeF(9599.811, 7200) << QPointF(2880, 2160);
        QTest::newRow("larger: negative left and top") << QSizeF(30000.189, 22500.283) << QPointF(-7320, -5490);
        QTest::newRow("far beyond 16 bits") << QSizeF(120000, 90000) << QPointF(-52320, -39240);
        QTest::newRow("halves to even") << QSizeF(15357, 11515) << QPointF(2, 2);
    }
    void centring() {
        QFETCH(QSizeF, size);
        QTEST(centreOnScreen(QSizeF(15360, 11520), size), "at");
    }

    // The label keeps the image's left and stands 200 above its top.
    void numberLabelStandsAboveTheImage() { QCOMPARE(numberLabelPlace(1100, 850), QPointF(1100, 650)); }

    // The two forms differ: shownCaption writes N-zero and a blank before the number, while
    // steppedCaption writes N-O and no blank. parseNumberLabel reads both.
    void captions() {
        QCOMPARE(shownCaption(QStringLiteral("12")), QStringLiteral("  N0. 12"));
        QCOMPARE(shownCaption(QString()), QStringLiteral("  N0. "));
        QCOMPARE(steppedCaption(6), QStringLiteral("  NO.6"));
    }

    // No digits, letters in front of the digits, or a value over 32767 all give no number.
    void parse_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("number");  // -1: no number
        QTest::newRow("after enlarging") << "  N0. 12" << 12;
        QTest::newRow("after stepping") << "  NO.12" << 12;
        QTest::newRow("at start-up") << "  N0. 1" << 1;
        QTest::newRow("nothing selected") << "  N0. " << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("not a number") << "  NO.x7" << -1;
        QTest::newRow("beyond 16 bits") << "  NO.40000" << -1;
    }
    void parse() {
        QFETCH(QString, caption);
        QFETCH(int, number);
        const auto n = parseNumberLabel(caption);
        QCOMPARE(n ? int(*n) : -1, number);
    }

    // Forward goes to the next showable number up to maxid, or gives Last when there is none. Back
    // goes to the nearest showable number below. It gives First from 1, and FirstHidden when every
    // number below is missing. A current number past maxid steps back to maxid itself. With no
    // current number, forward searches from 1 and back gives First.
    void steps_data() {
        QTest::addColumn<int>("current");  // -1: the label holds no number
        QTest::addColumn<int>("dir");
        QTest::addColumn<int>("maxid");
        QTest::addColumn<QString>("missing");  // numbers that cannot be shown
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("number");
        QTest::newRow("forward over removed 4 and 5") << 3 << +1 << 8 << "4,5"
                                                      << "show" << 6;
        QTest::newRow("forward from maxid") << 8 << +1 << 8 << ""
                                            << "last" << 0;
        QTest::newRow("forward, nothing showable up to maxid") << 6 << +1 << 8 << "7,8"
                                                               << "last" << 0;
        QTest::newRow("back over removed 2") << 3 << -1 << 8 << "2"
                                             << "show" << 1;
        QTest::newRow("back with 1 and 2 removed") << 3 << -1 << 8 << "1,2"
                                                   << "hidden" << 0;
        QTest::newRow("back from 1") << 1 << -1 << 8 << ""
                                     << "first" << 0;
        QTest::newRow("back from beyond maxid") << 12 << -1 << 8 << ""
                                                << "show" << 8;
        QTest::newRow("no number, forward: first picture") << -1 << +1 << 8 << "1"
                                                           << "show" << 2;
        QTest::newRow("no number, back") << -1 << -1 << 8 << ""
                                         << "first" << 0;
        QTest::newRow("empty sheet") << -1 << +1 << 0 << ""
                                     << "last" << 0;
    }
    void steps() {
        QFETCH(int, current);
        QFETCH(int, dir);
        QFETCH(int, maxid);
        QFETCH(QString, missing);
        QFETCH(QString, outcome);
        QFETCH(int, number);
        QSet<int> gone;
        for (const QString& s : missing.split(QLatin1Char(','), Qt::SkipEmptyParts)) gone << s.toInt();
        // Matches a sheet's rule: a number is showable only from 1 to maxid and when it is not
        // listed as missing.
        const Showable showable = [&](int n) { return n >= 1 && n <= maxid && !gone.contains(n); };
        const std::optional<std::int16_t> cur = current < 0 ? std::nullopt : std::optional<std::int16_t>(current);
        const StepPlan plan = dir > 0 ? planStepForward(cur, maxid, showable) : planStepBackward(cur, maxid, showable);
        const QHash<QString, StepPlan::Outcome> kinds{{"show", StepPlan::Outcome::Show},
                                                      {"last", StepPlan::Outcome::Last},
                                                      {"first", StepPlan::Outcome::First},
                                                      {"hidden", StepPlan::Outcome::FirstHidden}};
        QCOMPARE(plan.outcome, kinds.value(outcome));
        // The number is compared only for Show; the test expects no particular number for the
        // other outcomes.
        if (plan.outcome == StepPlan::Outcome::Show) QCOMPARE(plan.number, number);
    }
};

QTEST_GUILESS_MAIN(TestSingleRules)
#include "test_single_rules.moc"
