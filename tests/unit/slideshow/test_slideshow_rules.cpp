// The slideshow's pure rules: the slide time as the timer's interval, and which number a
// tick shows.
#include <QtTest>

#include "slideshow/SlideTime.h"
#include "slideshow/TickPlan.h"

using namespace av::slideshow;
using Outcome = TickPlan::Outcome;

Q_DECLARE_METATYPE(TickPlan)
Q_DECLARE_METATYPE(QList<int>)

class TestSlideshowRules : public QObject {
    Q_OBJECT
private slots:
    // Rows of accepted text and the timer interval in ms expected. Seconds become milliseconds
    // rounded half to even, so 0.0025 s (2.5 ms) gives 2 and 0.0035 s (3.5 ms) gives 4.
    void slideTimeAccepted_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        QTest::newRow("listed 5") << "5" << 5000;
        QTest::newRow("listed 20") << "20" << 20000;
        QTest::newRow("typed 2.5") << "2.5" << 2500;
        QTest::newRow("blanks around") << " 3 " << 3000;
        QTest::newRow("leading point") << ".75" << 750;
        QTest::newRow("exponent") << "1e1" << 10000;
        QTest::newRow("half a ms rounds down to even") << "0.0025" << 2;
        QTest::newRow("half a ms rounds up to even") << "0.0035" << 4;
        QTest::newRow("1000.5 ms rounds to 1000") << "1.0005" << 1000;
        QTest::newRow("0.6 ms rounds to 1") << "0.0006" << 1;
        // 2147483.647 s is 2147483647 ms, the largest value an int holds.
        QTest::newRow("largest interval") << "2147483.647" << 2147483647;
        // Full-width digits and a full-width point are read like their ASCII forms.
        QTest::newRow("full-width digits") << QStringLiteral("２．５") << 2500;
    }
    void slideTimeAccepted() {
        QFETCH(QString, text);
        QFETCH(int, ms);
        const auto r = slideTimeMs(text);
        // The variant is checked first because std::get on the other alternative would throw
        // instead of failing the row.
        QVERIFY(std::holds_alternative<int>(r));
        QCOMPARE(std::get<int>(r), ms);
    }

    // Rows of refused text, each with the error kind expected and the exact message
    // slideTimeMessage must give for it.
    void slideTimeRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("message");
        const QString nan = QStringLiteral("スライド時間(秒)には秒数を数字で入力してください。");
        const QString low = QStringLiteral("スライド時間(秒)には0.001秒以上の秒数を入力してください。");
        const QString high = QStringLiteral("スライド時間(秒)が長すぎます。\n2147483秒以下の秒数を入力してください。");
        // The error kinds go into an int column, since only TickPlan and QList<int> are declared
        // as metatypes here.
        const int nanE = int(SlideTimeError::NotANumber), lowE = int(SlideTimeError::NotPositive),
                  highE = int(SlideTimeError::TooLarge);
        QTest::newRow("empty") << "" << nanE << nan;
        QTest::newRow("letters") << "abc" << nanE << nan;
        QTest::newRow("unit typed") << QStringLiteral("5秒") << nanE << nan;
        QTest::newRow("two numbers") << "5 5" << nanE << nan;
        QTest::newRow("comma as decimal sign") << "2,5" << nanE << nan;
        QTest::newRow("zero") << "0" << lowE << low;
        QTest::newRow("negative") << "-3" << lowE << low;
        // 0.0005 s is 0.5 ms, which rounds half to even to 0 and so counts as not positive.
        QTest::newRow("half a ms rounds to zero") << "0.0005" << lowE << low;
        QTest::newRow("hugely negative") << "-1e12" << lowE << low;
        // 2147483.6475 s is 2147483647.5 ms, which rounds to 2147483648, one past the int range.
        QTest::newRow("just past the timer") << "2147483.6475" << highE << high;
        QTest::newRow("a year") << "31536000" << highE << high;
    }
    void slideTimeRefused() {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(QString, message);
        const auto r = slideTimeMs(text);
        QVERIFY(std::holds_alternative<SlideTimeError>(r));
        QCOMPARE(int(std::get<SlideTimeError>(r)), error);
        QCOMPARE(slideTimeMessage(std::get<SlideTimeError>(r)), message);
    }

    // Each row holds a counter scount, a direction stp, the highest number maxid, the removed
    // numbers and the expected plan. On EndHidden the plan's number is 0 and next is where the
    // counter stopped.
    void tick_data() {
        QTest::addColumn<int>("scount");
        QTest::addColumn<int>("stp");
        QTest::addColumn<int>("maxid");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<TickPlan>("plan");
        const QList<int> none;
        // Show puts the counter's number on view and moves next one step in stp's direction, so 3
        // going up gives 3 and then 4.
        QTest::newRow("ascending, shows the counter") << 3 << 1 << 8 << none << TickPlan{Outcome::Show, 3, 4};
        QTest::newRow("descending, shows the counter") << 3 << -1 << 8 << none << TickPlan{Outcome::Show, 3, 2};
        QTest::newRow("ascending, the last ends with it on view")
            << 8 << 1 << 8 << none << TickPlan{Outcome::ShowAndEnd, 8, 9};
        QTest::newRow("descending, number 1 ends with it on view")
            << 1 << -1 << 8 << none << TickPlan{Outcome::ShowAndEnd, 1, 0};
        // Removed 4 and 5 are passed over, so 6 is shown and next becomes 7.
        QTest::newRow("removed 4 and 5 skipped upwards")
            << 4 << 1 << 8 << QList<int>{4, 5} << TickPlan{Outcome::Show, 6, 7};
        QTest::newRow("removed 4 and 5 skipped downwards")
            << 5 << -1 << 8 << QList<int>{4, 5} << TickPlan{Outcome::Show, 3, 2};
        // ShowAndEnd comes when the number shown is the last one in the direction of travel: 8
        // going up, 1 going down.
        QTest::newRow("skip onto the last ends the show")
            << 6 << 1 << 8 << QList<int>{6, 7} << TickPlan{Outcome::ShowAndEnd, 8, 9};
        QTest::newRow("skip onto the first ends the show")
            << 3 << -1 << 8 << QList<int>{2, 3} << TickPlan{Outcome::ShowAndEnd, 1, 0};
        QTest::newRow("ascending past maxid ends hidden") << 9 << 1 << 8 << none << TickPlan{Outcome::EndHidden, 0, 10};
        QTest::newRow("descending onto the template ends hidden")
            << 0 << -1 << 8 << none << TickPlan{Outcome::EndHidden, 0, -1};
        QTest::newRow("all below removed ends hidden")
            << 2 << -1 << 8 << QList<int>{1, 2} << TickPlan{Outcome::EndHidden, 0, 0};
        // The sheet shrank while the show ran: the counter steps down onto maxid + 1 and
        // goes on from there.
        QTest::newRow("descending from above the sheet") << 6 << -1 << 5 << none << TickPlan{Outcome::Show, 5, 4};
        // The counter 8 is not skipped down to maxid 5. The show ends hidden, with next one step
        // down at 7.
        QTest::newRow("descending from far above the sheet")
            << 8 << -1 << 5 << none << TickPlan{Outcome::EndHidden, 0, 7};
        // With stp 0 the counter never moves, so the unshowable 3 ends the show instead of being
        // skipped for ever.
        QTest::newRow("no direction never loops") << 3 << 0 << 8 << QList<int>{3} << TickPlan{Outcome::EndHidden, 0, 3};
    }
    void tick() {
        QFETCH(int, scount);
        QFETCH(int, stp);
        QFETCH(int, maxid);
        QFETCH(QList<int>, removed);
        QFETCH(TickPlan, plan);
        // This models the sheet for planTick: a number is showable only when it lies in 1..maxid
        // and is not removed, so 0 never is.
        const auto showable = [&](int n) { return n >= 1 && n <= maxid && !removed.contains(n); };
        const TickPlan got = planTick(scount, stp, maxid, showable);
        // Each field is compared on its own, with the outcome compared as an int.
        QCOMPARE(int(got.outcome), int(plan.outcome));
        QCOMPARE(got.number, plan.number);
        QCOMPARE(got.next, plan.next);
    }
};

// This runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSlideshowRules)
#include "test_slideshow_rules.moc"
