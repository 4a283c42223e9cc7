// The caption menu: caption kind, hiding and showing all captions, the album heading
// and its content, caption background, frame and font size.
#include <QFontDatabase>
#include <QtTest>

#include "colour/Form4.h"
#include "list/Form2.h"
#include "output/Form6.h"
#include "shell/Form1.h"
#include "support/TestProgram.h"
#include "ui/list_arrange/SheetFixture.h"

using namespace av;
using namespace av::test;

namespace {
// The one message the heading dialog shows for a bad size or an unknown font.
const QString kNoSuchFont = QStringLiteral("指定フォントがありませんでした。");

// Thumbnails 1, 2 and 4 with captions, 3 removed, 5 without caption.
void sheetWithGaps(Program& p) {
    // Number 3 is skipped and number 5 has no caption, so every menu command below has to step
    // over missing entries.
    addThumbnail(p, 1, 210, 720);
    addThumbnail(p, 2, 2730, 720);
    addThumbnail(p, 4, 7770, 720);
    addThumbnail(p, 5, 10290, 720, false);
}

// The template is included so that style commands can be checked on captions made later as well as
// on those already on the sheet.
QList<AutoLabel*> captions(Program& p) {
    Form2* f2 = p.form2();
    return {f2->Labelx.templ(), f2->Labelx.at(1), f2->Labelx.at(2), f2->Labelx.at(4)};
}
}  // namespace

class TestCaptionOptions : public QObject {
    Q_OBJECT
private slots:
    void captionKindChoosesForLaterThumbnails_data() {
        QTest::addColumn<int>("entry");
        for (int i = 0; i <= 5; ++i) QTest::addRow("kind %d", i) << i;
    }
    void captionKindChoosesForLaterThumbnails() {
        QFETCH(int, entry);
        TestProgram t;
        Form1* f1 = t.p().form1();
        sheetWithGaps(t.p());
        // Kind 3 is chosen first so that most rows change from another kind to their own; the row
        // for 3 chooses it a second time.
        f1->menus.m11[3]->trigger();
        f1->menus.m11[entry]->trigger();
        QCOMPARE(int(t.state().labelno), entry);
        QCOMPARE(checkedIndex(f1->menus.m11), entry);
        // Exactly one entry in the caption-kind menu is checked after each choice.
        for (int i = 0; i < f1->menus.m11.size(); ++i) QCOMPARE(f1->menus.m11[i]->isChecked(), i == entry);
        // Captions on the sheet keep their text and visibility; none is added.
        Form2* f2 = t.p().form2();
        QCOMPARE(f2->Labelx.at(1)->caption(), QStringLiteral("picture1.jpg"));
        QVERIFY(f2->Labelx.at(2)->isVisibleTo(f2->Picture1));
        // A new kind does not create a caption for thumbnail 5, which has none.
        QVERIFY(!f2->Labelx.exists(5));
    }

    void hideAllThenShowAll() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        sheetWithGaps(t.p());
        // Captions and the album heading are turned on first so that hiding all of them has
        // something to hide.
        f1->menus.m11[2]->trigger();
        f1->menus.al11[1]->trigger();
        QVERIFY(f2->Label1->isVisibleTo(f2->Picture1));

        // Hiding everything hides the captions and the heading, sets labelno and albumflag to 0,
        // and moves both menus' marks.
        f1->menus.m11[6]->trigger();  // "全見出し非表示"
        for (int n : {1, 2, 4}) QVERIFY(f2->Labelx.at(n)->isHidden());
        QVERIFY(f2->Label1->isHidden());
        QCOMPARE(int(t.state().labelno), 0);
        QCOMPARE(checkedIndex(f1->menus.m11), 6);
        QCOMPARE(checkedIndex(f1->menus.al11), 0);
        QCOMPARE(int(t.state().albumflag), 0);

        // Showing everything reveals only the captions that exist, and returns labelno and the
        // mark to 1 because they were 0. The heading is shown and albumflag is 1, while the
        // heading menu's mark stays on entry 0.
        f1->menus.m11x->trigger();  // "全見出し呼出"
        for (int n : {1, 2, 4}) QVERIFY(!f2->Labelx.at(n)->isHidden());
        QVERIFY(!f2->Labelx.exists(3));
        QVERIFY(!f2->Labelx.exists(5));  // none is created
        QVERIFY(!f2->Label1->isHidden());
        QCOMPARE(checkedIndex(f1->menus.m11), 1);
        QVERIFY(!f1->menus.m11[6]->isChecked());
        QCOMPARE(int(t.state().labelno), 1);
        QCOMPARE(int(t.state().albumflag), 1);
        QCOMPARE(checkedIndex(f1->menus.al11), 0);  // the heading menu can still say "無し"
        QVERIFY(!f1->menus.m11x->isChecked());
        QVERIFY(t.platform.messages.isEmpty());
    }

    void showAllKeepsAChosenKind() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        sheetWithGaps(t.p());
        f1->menus.m11[3]->trigger();
        f2->Labelx.at(2)->hide();  // hidden some other way
        // Because a kind other than none was chosen, show-all keeps kind 3; it also reveals a
        // caption that was hidden by other means.
        f1->menus.m11x->trigger();
        QVERIFY(!f2->Labelx.at(2)->isHidden());
        QCOMPARE(checkedIndex(f1->menus.m11), 3);
        QCOMPARE(int(t.state().labelno), 3);
        QVERIFY(!f2->Label1->isHidden());
        QCOMPARE(int(t.state().albumflag), 1);
    }

    void albumHeadingOnAndOff() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        QCOMPARE(checkedIndex(f1->menus.al11), 0);
        // The heading menu's two entries work as a pair: checking one unchecks the other and sets
        // albumflag to match.
        f1->menus.al11[1]->trigger();
        QVERIFY(!f2->Label1->isHidden());
        QCOMPARE(int(t.state().albumflag), 1);
        QCOMPARE(checkedIndex(f1->menus.al11), 1);
        QVERIFY(!f1->menus.al11[0]->isChecked());
        f1->menus.al11[0]->trigger();
        QVERIFY(f2->Label1->isHidden());
        QCOMPARE(int(t.state().albumflag), 0);
        QCOMPARE(checkedIndex(f1->menus.al11), 0);
        QVERIFY(!f1->menus.al11[1]->isChecked());
    }

    void headingContent_data() {
        // Each row gives the size and font typed into the dialog, whether a message is expected,
        // and the point size and family the title ends with.
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<double>("pointSize");
        QTest::addColumn<QString>("family");
        // The title starts in "ＭＳ ゴシック" 18 pt.
        QTest::newRow("size and mapped font") << "24"
                                              << "ＭＳ 明朝" << false << 24.0 << "ＭＳ 明朝";
        QTest::newRow("HG name") << "16"
                                 << "HG丸ｺﾞｼｯｸM-PRO" << false << 16.0 << "HG丸ｺﾞｼｯｸM-PRO";
        QTest::newRow("fractional size") << "12.5"
                                         << "標準ゴシック" << false << 12.5 << "標準ゴシック";
        // A size that is not a positive number is reported and applies nothing, so the title stays
        // at 18 pt in its starting family.
        QTest::newRow("size not a number") << "大きめ"
                                           << "ＭＳ 明朝" << true << 18.0 << "ＭＳ ゴシック";
        QTest::newRow("empty size") << ""
                                    << "ＭＳ 明朝" << true << 18.0 << "ＭＳ ゴシック";
        QTest::newRow("size zero") << "0"
                                   << "ＭＳ 明朝" << true << 18.0 << "ＭＳ ゴシック";
        // The size is taken before the font name fails; nothing is undone.
        QTest::newRow("unknown font") << "28"
                                      << "どこにもない書体" << true << 28.0 << "ＭＳ ゴシック";
        // An empty or unknown font is reported after the size has already been applied, which is
        // why these rows end at 28 pt.
        QTest::newRow("empty font") << "28"
                                    << "" << true << 28.0 << "ＭＳ ゴシック";
    }
    void headingContent() {
        QFETCH(QString, size);
        QFETCH(QString, font);
        QFETCH(bool, reported);
        QFETCH(double, pointSize);
        QFETCH(QString, family);
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        AutoLabel* title = f2->Label1;
        // The heading is switched on first so that the later checks on visibility and albumflag
        // start from a known state.
        f1->menus.al11[1]->trigger();
        const double left = title->Left(), top = title->Top();
        // The queued callback fills in Form6 when the platform shows it modally; exactly one modal
        // window is expected.
        t.platform.modalAnswers.enqueue([&](QWidget* w) {
            auto* f6 = qobject_cast<Form6*>(w);
            QVERIFY(f6);
            f6->Text1->setText(QStringLiteral("夏の旅行"));
            f6->Combo1->setEditText(size);
            f6->Combo2->setEditText(font);
        });

        // Entry 2 opens the heading dialog but is never left checked.
        f1->menus.al11[2]->trigger();

        QCOMPARE(t.platform.modalWindows.size(), 1);
        QCOMPARE(title->caption(), QStringLiteral("夏の旅行"));  // the text is taken in any case
        QCOMPARE(title->labelFont().pointSizeF(), pointSize);
        QCOMPARE(title->labelFont().family(), family);
        if (reported) {
            QCOMPARE(t.platform.messages.size(), 1);
            QCOMPARE(t.platform.messages[0].text, kNoSuchFont);
            QCOMPARE(t.platform.messages[0].title, QString());  // the application's title
            QCOMPARE(t.platform.messages[0].buttons, Buttons::Ok);
        } else {
            QVERIFY(t.platform.messages.isEmpty());
        }
        // Left edge kept, not centred again; visibility, albumflag and marks unchanged.
        QCOMPARE(title->Left(), left);
        QCOMPARE(title->Top(), top);
        QVERIFY(!title->isHidden());
        QCOMPARE(int(t.state().albumflag), 1);
        QCOMPARE(checkedIndex(f1->menus.al11), 1);
        QVERIFY(!f1->menus.al11[2]->isChecked());
    }

    void headingContentWithAnInstalledFamily() {
        // Skipped where the font is not installed, so the result does not depend on the machine's
        // fonts.
        if (!QFontDatabase::families().contains(QStringLiteral("IPAMincho"))) QSKIP("IPAMincho is not installed");
        TestProgram t;
        t.platform.modalAnswers.enqueue([](QWidget* w) {
            auto* f6 = qobject_cast<Form6*>(w);
            f6->Combo1->setEditText(QStringLiteral("20"));
            f6->Combo2->setEditText(QStringLiteral("IPAMincho"));
        });
        t.p().form1()->menus.al11[2]->trigger();
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(t.p().form2()->Label1->labelFont().family(), QStringLiteral("IPAMincho"));
    }

    void headingContentWithAnEmptyText() {
        TestProgram t;
        // An empty text is applied as it is, without any message.
        t.platform.modalAnswers.enqueue([](QWidget* w) { qobject_cast<Form6*>(w)->Text1->clear(); });
        t.p().form1()->menus.al11[2]->trigger();
        QCOMPARE(t.p().form2()->Label1->caption(), QString());
        QVERIFY(t.platform.messages.isEmpty());
    }

    void transparentThenOpaqueAgain() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        sheetWithGaps(t.p());
        const QColor yellow(255, 255, 0);
        // Every caption and the template are made yellow first, so it can be seen that turning the
        // background off and on again keeps the colour.
        for (AutoLabel* c : captions(t.p())) c->setBackColor(yellow);
        // The title's opacity is recorded because the background commands leave the title alone.
        const bool titleOpaque = f2->Label1->opaque();

        f1->menus.m121[1]->trigger();  // "背景色無し"
        for (AutoLabel* c : captions(t.p())) QVERIFY(!c->opaque());
        QCOMPARE(f2->Label1->opaque(), titleOpaque);
        QCOMPARE(int(t.state().midasicol), 0);
        QCOMPARE(checkedIndex(f1->menus.m121), 1);
        // Turning the background off sets midasicol to 0 and does not load Form4; turning it on
        // sets midasicol to 1 and opens Form4.
        QVERIFY(!t.p().form4Loaded());

        f1->menus.m121[0]->trigger();  // "背景色設定"
        for (AutoLabel* c : captions(t.p())) {
            QVERIFY(c->opaque());
            QCOMPARE(c->backColor(), yellow);  // in the colour it already had
        }
        QCOMPARE(int(t.state().midasicol), 1);
        QCOMPARE(checkedIndex(f1->menus.m121), 0);
        QVERIFY(t.p().form4Loaded());
        QVERIFY(t.p().form4()->isVisible());
    }

    void chooseBackgroundThenTransparentEndsCaptionMode() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        f1->menus.m121[0]->trigger();
        QCOMPARE(int(t.state().midasicol), 1);
        // Choosing transparent after setting a background clears midasicol again.
        f1->menus.m121[1]->trigger();
        QCOMPARE(int(t.state().midasicol), 0);
    }

    void captionFrame() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        sheetWithGaps(t.p());
        // Captions start framed, and the frame entries change all of them together, template
        // included.
        for (AutoLabel* c : captions(t.p())) QVERIFY(c->border());  // framed at start
        f1->menus.m131[1]->trigger();
        for (AutoLabel* c : captions(t.p())) QVERIFY(!c->border());
        QCOMPARE(checkedIndex(f1->menus.m131), 1);
        f1->menus.m131[0]->trigger();
        for (AutoLabel* c : captions(t.p())) QVERIFY(c->border());
        QCOMPARE(checkedIndex(f1->menus.m131), 0);
        QVERIFY(!f1->menus.m131[1]->isChecked());
    }

    void captionFontSize_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<double>("points");
        QTest::newRow("標準") << 0 << 10.0;
        QTest::newRow("中") << 1 << 12.0;
        QTest::newRow("大") << 2 << 14.0;
    }
    void captionFontSize() {
        QFETCH(int, entry);
        QFETCH(double, points);
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        sheetWithGaps(t.p());
        // The template's 9.75 pt holds until a size entry is chosen.
        QCOMPARE(f2->Labelx.templ()->labelFont().pointSizeF(), 9.75);  // until a size is chosen
        const QFont titleFont = f2->Label1->labelFont();
        const QString family = f2->Labelx.at(1)->labelFont().family();
        // Another size is chosen first so that the tested entry is a real change: entry 2 first
        // selects entry 0, and entry 0 first selects entry 1.
        f1->menus.m141[(entry + 1) % 3]->trigger();
        const double widthBefore = f2->Labelx.at(1)->Width();

        f1->menus.m141[entry]->trigger();

        for (AutoLabel* c : captions(t.p())) {
            QCOMPARE(c->labelFont().pointSizeF(), points);
            QCOMPARE(c->labelFont().family(), family);
        }
        // The caption is resized to fit its text in the new font, so its width changes, while the
        // title's font is left alone.
        QVERIFY(f2->Labelx.at(1)->Width() != widthBefore);  // the caption fits its text again
        QCOMPARE(f2->Label1->labelFont(), titleFont);
        QCOMPARE(checkedIndex(f1->menus.m141), entry);
        // A caption made later from the template takes the size.
        QCOMPARE(f2->Labelx.load(7)->labelFont().pointSizeF(), points);
    }

    void stylesWithAnEmptySheetChangeTheTemplate() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        AutoLabel* templ = t.p().form2()->Labelx.templ();
        // With no captions on the sheet, the style commands change only the template and show no
        // message.
        f1->menus.m131[1]->trigger();
        f1->menus.m141[1]->trigger();
        f1->menus.m121[1]->trigger();
        QVERIFY(!templ->border());
        QCOMPARE(templ->labelFont().pointSizeF(), 12.0);
        QVERIFY(!templ->opaque());
        QVERIFY(t.platform.messages.isEmpty());
    }

    void laterThumbnailGetsTheLargeCaption() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        PictureFolder pics;
        // Caption kind 1 names each new caption after its file, and the first picture's caption is
        // made at the template's 9.75 pt.
        f1->menus.m11[1]->trigger();
        addFiles(t, pics, {"p01.bmp"});
        QCOMPARE(f2->Labelx.at(1)->labelFont().pointSizeF(), 9.75);
        f1->menus.m141[2]->trigger();  // "大"
        addFiles(t, pics, {"p02.bmp"});
        QVERIFY(f2->Labelx.exists(2));
        QCOMPARE(f2->Labelx.at(2)->caption(), QStringLiteral("p02.bmp"));
        // Once 大 is chosen, a caption made later from the template is 14 pt.
        QCOMPARE(f2->Labelx.at(2)->labelFont().pointSizeF(), 14.0);
    }
};

// QTEST_MAIN supplies main(), and the .moc include is needed for the Q_OBJECT class in this file.
QTEST_MAIN(TestCaptionOptions)
#include "test_caption_options.moc"
