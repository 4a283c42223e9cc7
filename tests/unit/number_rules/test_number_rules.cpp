/*
 * Checks the number helpers in common/NumberRules through Qt Test's data-driven slots: each
 * `_data` slot builds rows of inputs and expected outcomes, and its partner fetches one row at a
 * time and compares. toInt16 must round halves to even and refuse any value whose rounding falls
 * outside -32768..32767. parseDecimal takes only a whole text that is one decimal number, with
 * blanks around it allowed. parseTypedNumber also takes full-width digits, signs, points and
 * ideographic spaces, and formatNumber gives the shortest decimal text.
 */
#include <algorithm>
#include <QtTest>

#include "common/NumberRules.h"

using namespace av;

class TestNumberRules : public QObject {
    Q_OBJECT
private slots:
    void roundsIntoSixteenBits_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("expected");
        // 720.5 lies halfway between 720 and 721 and goes to the even one, 720, while 721.5 goes
        // up to 722, so rounding halves away from zero would fail these rows.
        QTest::newRow("half down to even") << 720.5 << true << 720;
        QTest::newRow("half up to even") << 721.5 << true << 722;
        QTest::newRow("negative half") << -2.5 << true << -2;
        QTest::newRow("350.5") << 350.5 << true << 350;
        QTest::newRow("top edge") << 32767.0 << true << 32767;
        QTest::newRow("rounds to top edge") << 32767.4 << true << 32767;
        // 32767.5 rounds to the even 32768, one past the top, so it is refused even though its
        // whole part fits.
        QTest::newRow("rounds past top edge") << 32767.5 << false << 0;
        QTest::newRow("bottom edge") << -32768.0 << true << -32768;
        // -32768.6 rounds to -32769, one below the bottom edge.
        QTest::newRow("below bottom") << -32768.6 << false << 0;
        QTest::newRow("screen of 15360") << 15360.0 << true << 15360;
        QTest::newRow("99999") << 99999.0 << false << 0;
    }
    void roundsIntoSixteenBits() {
        QFETCH(double, value);
        QFETCH(bool, fits);
        QFETCH(int, expected);
        const auto r = toInt16(value);
        QCOMPARE(r.has_value(), fits);
        // The expected column means nothing when the value does not fit, and dereferencing an
        // empty result is not allowed, so the comparison is guarded.
        if (fits) QCOMPARE(int(*r), expected);
    }

    void parsesDecimalTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "720" << true << 720.0;
        QTest::newRow("negative") << "-280" << true << -280.0;
        QTest::newRow("fraction") << "2.5" << true << 2.5;
        QTest::newRow("blanks around") << "  12 " << true << 12.0;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // The whole text must be the number: a number followed by other characters is refused, not
        // cut short.
        QTest::newRow("number then letters") << "12abc" << false << 0.0;
        QTest::newRow("two numbers") << "1 2" << false << 0.0;
        QTest::newRow("second separator") << "b；5" << false << 0.0;
    }
    void parsesDecimalTexts() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto r = parseDecimal(text);
        QCOMPARE(r.has_value(), isNumber);
        if (isNumber) QCOMPARE(*r, value);
    }

    // Texts typed with the input method on read as their half-width forms; the strict
    // reading of stored files does not take them.
    void readsTypedFullWidthTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("full-width digits") << "１６" << true << 16.0;
        QTest::newRow("full-width decimal point") << "１６．５" << true << 16.5;
        QTest::newRow("full-width minus") << "－２８０" << true << -280.0;
        QTest::newRow("full-width plus") << "＋５" << true << 5.0;
        QTest::newRow("ideographic spaces around") << "　１２　" << true << 12.0;
        QTest::newRow("half and full width mixed") << "1６" << true << 16.0;
        QTest::newRow("half-width") << "-2.5" << true << -2.5;
        QTest::newRow("full-width letters") << "ａｂｃ" << false << 0.0;
        QTest::newRow("circled digit is no digit") << "①" << false << 0.0;
        // The prolonged sound mark only looks like a minus, so the text is refused.
        QTest::newRow("prolonged sound mark is no minus") << "ー５" << false << 0.0;
    }
    void readsTypedFullWidthTexts() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const auto r = parseTypedNumber(text);
        QCOMPARE(r.has_value(), isNumber);
        if (isNumber) QCOMPARE(*r, value);
        // A text is half-width when every character is below 0x80. Any other text, including those
        // parseTypedNumber accepts, must be refused by the strict parseDecimal.
        const bool halfWidth = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (!halfWidth) QVERIFY(!parseDecimal(text));
    }

    void formatsShortestDecimal() {
        QCOMPARE(formatNumber(123.456), QStringLiteral("123.456"));
        // A whole value gets no trailing point or zero.
        QCOMPARE(formatNumber(2), QStringLiteral("2"));
        QCOMPARE(formatNumber(-280), QStringLiteral("-280"));
        QCOMPARE(formatNumber(0.001), QStringLiteral("0.001"));
    }
};

QTEST_GUILESS_MAIN(TestNumberRules)
#include "test_number_rules.moc"
