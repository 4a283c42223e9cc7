// Numbers typed with the Japanese input method on: every box that takes a number reads
// full-width digits, signs and decimal points as the half-width ones, and refuses letters
// with the box's own message. The texts arrive as the input method commits them.
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include "output/Form6.h"
#include "shell/Form7.h"
#include "ui/list/ListFixtures.h"
#include "ui/single/SingleFixture.h"

using namespace av;
using namespace av::test;

namespace {

// The old text selected and replaced by what the input method commits.
void commitTyped(QLineEdit* edit, const QString& text) {
    // A null edit fails the test and returns from this helper.
    QVERIFY(edit);
    // The old text is selected first, so the committed text replaces it instead of being inserted
    // at the cursor.
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    // sendEvent delivers the commit at once, so the edit holds the text before the next line runs.
    QCoreApplication::sendEvent(edit, &commit);
    // The text must arrive unchanged: full-width characters are converted only when the box is
    // read, not when they are typed.
    QCOMPARE(edit->text(), text);
}

// These messages are compared exactly with what the program shows.
const QString kBadBox = QStringLiteral("横サイズ・縦サイズには 0 より大きく 32767 以下の数値を入力してください。");
const QString kNoSuchFont = QStringLiteral("指定フォントがありませんでした。");
const QString kSlideNotANumber = QStringLiteral("スライド時間(秒)には秒数を数字で入力してください。");
const QString kSlideNotPositive = QStringLiteral("スライド時間(秒)には0.001秒以上の秒数を入力してください。");

}  // namespace

class TestTypedNumbers : public QObject {
    Q_OBJECT
private slots:
    // "横サイズ": the box width of new thumbnails (equal pitch, so the thumbnail takes it).
    void thumbnailBoxWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("width");  // 0: refused
        QTest::newRow("full-width digits") << "１６" << 16.0;
        QTest::newRow("full-width decimal") << "１６．５" << 16.5;
        QTest::newRow("full-width with ideographic space") << "　２４００" << 2400.0;
        QTest::newRow("half-width") << "16" << 16.0;
        // The full-width minus reads as a minus, giving -280. This is refused as not above 0, with
        // the same message as letters.
        QTest::newRow("full-width minus is still negative") << "－２８０" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("full-width letters") << "ａｂｃ" << 0.0;
    }
    void thumbnailBoxWidth() {
        QFETCH(QString, text);
        QFETCH(double, width);
        TestProgram t;
        t.state().kankaku = 1;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {"a.jpg"});
        commitTyped(t.p().form1()->Text1, text);
        pressAdd(t);
        if (width > 0) {
            QVERIFY(t.platform.messages.isEmpty());
            // The expected width is passed through float, so for example 16.5 matches a width that
            // is kept as a float.
            QCOMPARE(thumb(t, 1)->Width(), double(float(width)));
        } else {
            QCOMPARE(t.platform.messageTexts(), QStringList{kBadBox});
            // A refused width adds nothing to the sheet: maxid stays 0.
            QCOMPARE(int(t.state().maxid), 0);
        }
    }

    // "スライド時間(秒)": the slideshow's interval.
    void slideTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("message");
        QTest::newRow("full-width digits") << "１６" << 16000 << QString();
        QTest::newRow("full-width decimal") << "１６．５" << 16500 << QString();
        QTest::newRow("half-width") << "16.5" << 16500 << QString();
        // -280 is read as a number but is below 0.001, so it gets the "not positive" message.
        // Letters, half-width or full-width, fail to be read and get the "not a number" message.
        QTest::newRow("full-width minus") << "－２８０" << 0 << kSlideNotPositive;
        QTest::newRow("letters") << "abc" << 0 << kSlideNotANumber;
        QTest::newRow("full-width letters") << "ａｂｃ" << 0 << kSlideNotANumber;
    }
    void slideTime() {
        QFETCH(QString, text);
        QFETCH(int, ms);
        QFETCH(QString, message);
        TestProgram t;
        Program& p = t.p();
        // Three pictures on the sheet and picture 1 selected, so that m31[0] has something to
        // show. For example, "１６．５" seconds becomes an interval of 16500 ms.
        makeSheet(p, QList<QSize>(3, QSize(768, 576)));
        commitTyped(p.form1()->Combo1->lineEdit(), text);
        select(p, 1);
        p.form1()->menus.m31[0]->trigger();
        if (ms) {
            QVERIFY(t.platform.messages.isEmpty());
            QCOMPARE(p.form1()->Timer1->interval(), ms);
        } else {
            QCOMPARE(t.platform.messageTexts(), QStringList{message});
            // On refusal the slideshow timer is never started.
            QVERIFY(!p.form1()->Timer1->isActive());
        }
    }

    // "詳細設定": the caption's height offset "高位置", which takes negative values.
    void detailedSetting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("value");
        QTest::newRow("full-width digits") << "１６" << true << 16;
        // 16.5 falls between 16 and 17 and rounds to the even 16. Negative values such as -280 are
        // kept.
        QTest::newRow("full-width decimal rounds half to even") << "１６．５" << true << 16;
        QTest::newRow("full-width minus") << "－２８０" << true << -280;
        QTest::newRow("half-width") << "-280" << true << -280;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("full-width letters") << "ａｂｃ" << false << 0;
    }
    void detailedSetting() {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(int, value);
        TestProgram t;
        // The value before the edit is kept, so a refused entry can be shown to leave midasiy
        // unchanged.
        const int before = t.state().layout.midasiy;
        t.p().form1()->menus.deteil1->trigger();
        Form7* f7 = t.p().form7();
        commitTyped(f7->box(4)->lineEdit(), text);
        QTest::mouseClick(f7->Command1, Qt::LeftButton);
        if (taken) {
            QVERIFY(t.platform.messages.isEmpty());
            QCOMPARE(int(t.state().layout.midasiy), value);
        } else {
            // The message quotes the text as it was typed; for "ａｂｃ" the full-width letters appear
            // in it.
            QCOMPARE(t.platform.messageTexts(),
                     QStringList{QStringLiteral("「高位置」の値「%1」は -32768 から 32767 までの数値ではありません。\n"
                                                "値は変更されていません。")
                                     .arg(text)});
            QCOMPARE(int(t.state().layout.midasiy), before);
        }
    }

    // The title window's font size, read by "表示内容設定".
    void titleFontSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("pointSize");  // 0: refused
        QTest::newRow("full-width digits") << "１６" << 16.0;
        QTest::newRow("full-width decimal") << "１６．５" << 16.5;
        QTest::newRow("half-width") << "16.5" << 16.5;
        QTest::newRow("full-width minus") << "－２８０" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("full-width letters") << "ａｂｃ" << 0.0;
    }
    void titleFontSize() {
        QFETCH(QString, text);
        QFETCH(double, pointSize);
        TestProgram t;
        Form1* f1 = t.p().form1();
        // The answer is queued before the menu is triggered, so it runs when Form6 is shown
        // modally. It types the size and fills in the font name.
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            auto* f6 = qobject_cast<Form6*>(w);
            QVERIFY(f6);
            commitTyped(f6->Combo1->lineEdit(), text);
            f6->Combo2->setEditText(QStringLiteral("標準ゴシック"));
        });
        // The size before the dialog is read, so a refused size can be shown to leave the title
        // font as it was.
        const double before = t.p().form2()->Label1->labelFont().pointSizeF();
        f1->menus.al11[2]->trigger();
        // Exactly one modal window, Form6, is shown. A refused size gives the font message, not a
        // number message.
        QCOMPARE(t.platform.modalWindows.size(), 1);
        if (pointSize > 0) {
            QVERIFY(t.platform.messages.isEmpty());
            QCOMPARE(t.p().form2()->Label1->labelFont().pointSizeF(), pointSize);
        } else {
            QCOMPARE(t.platform.messageTexts(), QStringList{kNoSuchFont});
            QCOMPARE(t.p().form2()->Label1->labelFont().pointSizeF(), before);
        }
    }
};

QTEST_MAIN(TestTypedNumbers)
#include "test_typed_numbers.moc"
