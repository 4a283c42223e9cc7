// The list builder behind "選択決定", driven through the main window on the fake platform.
#include <QSignalSpy>
#include <QtTest>

#include "list/ListBuilder.h"
#include "shell/Form7.h"
#include "ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {
// The text of each question the preview asks before a picture is listed; tests compare whole
// message texts with it, or strip it out when only the other messages matter.
const QString kConfirm = QStringLiteral("この画像を一覧表示しますか。");
}  // namespace

// Each slot starts from its own TestProgram and PictureFolder, and pressAdd clicks the real
// button, so every run here goes through the main window as a user's press would.
class TestListBuilder : public QObject {
    Q_OBJECT
private slots:
    void workedExampleOnTheRealSheet() {
        TestProgram t;
        t.state().kankaku = 1;  // equal pitch
        PictureFolder pics;
        // Thirteen equal boxes fill two rows of six and leave the thirteenth alone on a third row,
        // so both the pitch across and the step down are checked.
        const QStringList names = chooseNew(t, pics, QStringLiteral("cat"), 13);
        // The pictures are made and selected first, then each file's contents are replaced by one
        // real progressive 320 x 240 JPEG; the selection holds names, so the swap leaves it
        // intact.
        for (const QString& n : names) pics.copy(QStringLiteral("valid/jpeg/imagers_progressive_cat-320x240.jpg"), n);
        pressAdd(t);

        QCOMPARE(int(t.state().maxid), 13);
        // With kankaku 1 every box is 2400 wide and the pitch is 2400 + 120 = 2520 from 210: 210,
        // 2730, ... 12810. A seventh at 15330 would end at 17730, so it wraps instead.
        const double lefts[] = {210, 2730, 5250, 7770, 10290, 12810};
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(thumb(t, n)->Left(), lefts[n - 1]);
            QCOMPARE(thumb(t, n)->Top(), 720.0);
            QCOMPARE(thumb(t, n)->Width(), 2400.0);
            QCOMPARE(thumb(t, n)->Height(), 1800.0);
            QVERIFY(thumb(t, n)->isVisible());
        }
        // Each new row starts at the left margin again, one step of 1800 + 350 = 2150 lower: 720 +
        // 2150 = 2870, then 2870 + 2150 = 5020 for the third row.
        QCOMPARE(thumb(t, 7)->Left(), 210.0);
        QCOMPARE(thumb(t, 7)->Top(), 2870.0);
        QCOMPARE(thumb(t, 13)->Left(), 210.0);
        QCOMPARE(thumb(t, 13)->Top(), 5020.0);
        QCOMPARE(t.p().form2()->Picture1->Height(), 7820.0);
        // 4670 is the second row's top, 2870, plus the box height, 1800; both maxtop and yn are
        // read back from the shared state once the run is over.
        QCOMPARE(t.state().maxtop, 4670.0);
        QCOMPARE(t.state().yn, 2L);
        QVERIFY(t.p().form2()->isVisible());
        // Neither a preview question nor a skip notice comes up when every file reads and the
        // preview is off.
        QVERIFY(t.platform.messages.isEmpty());
        // Each file was read once, into the thumbnail that shows it.
        QCOMPARE(thumb(t, 13)->picture()->path(), pics.file(names[12]));
    }

    // Values put into effect in the detailed settings window reach thumbnails added
    // afterwards; the ones already on the sheet stay where they are.
    void layoutValuesTakeEffectForLaterThumbnails() {
        TestProgram t;
        t.state().kankaku = 1;
        t.state().labelno = 5;
        PictureFolder pics;
        chooseNew(t, pics, QStringLiteral("a"), 2, QSize(40, 30));
        pressAdd(t);
        // Number 2 sits at 210 + 2400 + 120 before any setting changes; this is the position that
        // must stay put afterwards.
        QCOMPARE(thumb(t, 2)->Left(), 2730.0);

        Form7* f7 = t.p().form7();
        // The combo boxes are edited as text and take effect only when Command1 is clicked; the
        // check on xspace confirms the click stored 500.
        f7->Combo2->setEditText(QStringLiteral("500"));
        f7->Combo5->setEditText(QStringLiteral("-400"));
        f7->Command1->click();
        QCOMPARE(int(t.state().layout.xspace), 500);

        chooseNew(t, pics, QStringLiteral("b"), 1, QSize(40, 30));
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 3);
        QCOMPARE(thumb(t, 1)->Left(), 210.0);
        QCOMPARE(thumb(t, 2)->Left(), 2730.0);
        // The caption of number 2 keeps the old offset of -280, so putting a new value into effect
        // does not move captions already placed.
        QCOMPARE(t.p().form2()->Labelx.at(2)->Top(), 720.0 - 280);
        // Number 3 follows number 2 with the new gap, 2730 + 2400 + 500 = 5630, and its caption
        // uses the new offset, 720 - 400 = 320.
        QCOMPARE(thumb(t, 3)->Left(), 2730.0 + 2400 + 500);
        QCOMPARE(t.p().form2()->Labelx.at(3)->Top(), 720.0 - 400);
    }

    void sheetHeightBeforeTheThirdRow() {
        TestProgram t;
        t.state().kankaku = 1;
        PictureFolder pics;
        const QStringList names = chooseNew(t, pics, QStringLiteral("p"), 7, QSize(40, 30));
        pressAdd(t);
        // Seven boxes need two rows; the sheet height for that case is fixed at 10520, a different
        // figure from the 7820 checked with thirteen boxes.
        QCOMPARE(t.p().form2()->Picture1->Height(), 10520.0);
    }

    // Fit to the picture (the default spacing), box height 1800.
    void fitToThePicture() {
        TestProgram t;
        // A fresh TestProgram starts with kankaku 0, the mode in which each box keeps the height
        // 1800 and takes its width from the picture.
        QCOMPARE(int(t.state().kankaku), 0);
        PictureFolder pics;
        // Sides in multiples of 48 pixels give whole sizes in 0.01 mm, so exact ratios.
        pics.make(QStringLiteral("a_tall.jpg"), 144, 192);
        pics.make(QStringLiteral("b_square.jpg"), 96, 96);
        pics.make(QStringLiteral("c_wide.jpg"), 384, 192);
        choose(t, pics, {"a_tall.jpg", "b_square.jpg", "c_wide.jpg"});
        pressAdd(t);
        // Each width is 1800 times width over height: 1800 x 144 / 192 = 1350, 1800 x 96 / 96 =
        // 1800, 1800 x 384 / 192 = 3600.
        QCOMPARE(thumb(t, 1)->Width(), 1350.0);
        QCOMPARE(thumb(t, 2)->Width(), 1800.0);
        QCOMPARE(thumb(t, 3)->Width(), 3600.0);
        for (int n = 1; n <= 3; ++n) QCOMPARE(thumb(t, n)->Height(), 1800.0);
        // Fitted boxes are also 120 apart, so each left adds the previous width plus 120: 210 +
        // 1350 + 120 = 1680, then 1680 + 1800 + 120 = 3600.
        QCOMPARE(thumb(t, 2)->Left(), 210.0 + 1350 + 120);
        QCOMPARE(thumb(t, 3)->Left(), 210.0 + 1350 + 120 + 1800 + 120);
    }

    void previewWithCancelOnTheSecond() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("1.jpg"), 192, 144);
        pics.make(QStringLiteral("2.jpg"), 96, 96);
        pics.make(QStringLiteral("3.jpg"), 384, 192);
        choose(t, pics, {"1.jpg", "2.jpg", "3.jpg"});
        Form1* f1 = t.p().form1();
        // Check2 turns the preview on, so each picture is shown in Imagex0 and must be confirmed
        // before it is listed.
        f1->Check2->setChecked(true);
        // The fake platform hands out these answers in order, one per question: yes for 1.jpg, no
        // for 2.jpg, yes for 3.jpg.
        t.platform.answers << Answer::Ok << Answer::Cancel << Answer::Ok;
        QStringList previewedWhileAsking;
        // Runs while each question is up and records which picture the preview holds at that
        // moment; an empty entry would mean the preview showed nothing.
        t.platform.onMessage = [&](const ShownMessage&) {
            auto pic = f1->Imagex0->picture();
            previewedWhileAsking << (pic ? QFileInfo(pic->path()).fileName() : QString());
        };
        pressAdd(t);

        QCOMPARE(previewedWhileAsking, QStringList({"1.jpg", "2.jpg", "3.jpg"}));
        QCOMPARE(t.platform.messages.size(), 3);
        for (const auto& m : t.platform.messages) {
            QCOMPARE(m.text, kConfirm);
            QCOMPARE(m.title, QStringLiteral("PREVIEW"));
            QCOMPARE(m.buttons, Buttons::OkCancel);
        }
        // The declined picture takes no display number: 3.jpg becomes number 2, not 3.
        QCOMPARE(int(t.state().maxid), 2);
        QCOMPARE(QFileInfo(thumb(t, 1)->picture()->path()).fileName(), QStringLiteral("1.jpg"));
        QCOMPARE(QFileInfo(thumb(t, 2)->picture()->path()).fileName(), QStringLiteral("3.jpg"));
        // The thumbnail holds the preview's picture object itself.
        QCOMPARE(thumb(t, 2)->picture().get(), f1->Imagex0->picture().get());
        // The preview was fitted to the last picture (2:1): 1.85 x 0.925 units.
        QCOMPARE(f1->Imagex0->Width(), double(1.85f) * 1440.199);
        QCOMPARE(f1->Imagex0->Height(), double(float(1.85f * 0.5)) * 1439.927);
        // The preview keeps its place at 144, 120 whatever the picture's shape; only its size
        // follows the picture.
        QCOMPARE(f1->Imagex0->Left(), 144.0);
        QCOMPARE(f1->Imagex0->Top(), 120.0);
    }

    void previewDeclinedKeepsShowingIt() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("1.jpg"), 300, 400);
        choose(t, pics, {"1.jpg"});
        t.p().form1()->Check2->setChecked(true);
        t.platform.answers << Answer::Cancel;
        pressAdd(t);
        // Declining the only picture lists nothing and leaves maxid at 0, yet the preview is not
        // cleared.
        QCOMPARE(int(t.state().maxid), 0);
        QVERIFY(t.p().form2()->Imagex.elements().empty());
        QCOMPARE(QFileInfo(t.p().form1()->Imagex0->picture()->path()).fileName(), QStringLiteral("1.jpg"));
        // Tall picture: height 1.385, width 1.385 / (4/3).
        QCOMPARE(t.p().form1()->Imagex0->Height(), double(1.385f) * 1439.927);
    }

    void captions_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file name") << 1 << "x.jpg";
        // The %1 and %2 markers are filled in below with the folder path and the file size, which
        // are known only once the pictures exist.
        QTest::newRow("folder and file name") << 2 << "%1/x.jpg";
        QTest::newRow("date at midnight") << 3 << "2021/07/09";
        QTest::newRow("size") << 4 << "  %2Kb";
        // The expected text is kept exactly as the program writes it, leading spaces and letters
        // included; x.jpg is the second file, hence the number 2.
        QTest::newRow("display number") << 5 << "  N0. 2";
    }
    void captions() {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("w.jpg"), 40, 30);
        // w.jpg is listed first so that x.jpg, whose caption is checked, gets number 2, a display
        // number that cannot be mistaken for a default of 1.
        pics.make(QStringLiteral("x.jpg"), 40, 30);
        {
            QFile f(pics.file(QStringLiteral("x.jpg")));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The modification time is set to midnight of a fixed day, and the expected caption
            // for kind 3 shows only the day; the QFile closes at the end of the block, before the
            // size is read.
            QVERIFY(f.setFileTime(QDateTime(QDate(2021, 7, 9), QTime(0, 0, 0)), QFileDevice::FileModificationTime));
        }
        const qint64 size = QFileInfo(pics.file(QStringLiteral("x.jpg"))).size();
        expected = expected.replace(QStringLiteral("%1"), pics.path())
                       .replace(QStringLiteral("%2"), QString::number(size / 1000.0, 'g', 15));
        choose(t, pics, {"w.jpg", "x.jpg"});
        // The caption kind is set after the selection; it only has to be in place by the time of
        // the press.
        t.state().labelno = static_cast<std::int16_t>(kind);
        pressAdd(t);
        AutoLabel* c = caption(t, 2);
        QVERIFY(c);
        QCOMPARE(c->caption(), expected);
        QVERIFY(c->isVisible());
        // midasix 0, midasiy -280 from the settings file.
        QCOMPARE(c->Left(), thumb(t, 2)->Left() + 0);
        QCOMPARE(c->Top(), thumb(t, 2)->Top() - 280);
        // In front of the thumbnails.
        const QObjectList& kids = t.p().form2()->Picture1->children();
        // Among siblings, a later child is drawn over an earlier one, so a larger index means the
        // caption lies in front of its thumbnail.
        QVERIFY(kids.indexOf(c) > kids.indexOf(thumb(t, 2)));
    }

    void noCaptionKindCreatesNoCaption() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("x.jpg"), 40, 30);
        choose(t, pics, {"x.jpg"});
        // Nothing sets labelno here, so the run uses the TestProgram default, and no label is
        // created for the thumbnail.
        pressAdd(t);
        QVERIFY(thumb(t, 1));
        QVERIFY(!caption(t, 1));
        QVERIFY(t.p().form2()->Labelx.elements().empty());
    }

    void lastFileLabelsReadAsTheFullPath() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        pics.make(QStringLiteral("b.jpg"), 40, 30);
        choose(t, pics, {"a.jpg", "b.jpg"});
        pressAdd(t);
        Form1* f1 = t.p().form1();
        // Together the two labels spell the full path of the last file added: Label5 holds the
        // final slash and the name, and Label4 holds the rest.
        QCOMPARE(f1->Label4->caption() + f1->Label5->caption(), pics.file(QStringLiteral("b.jpg")));
        QCOMPARE(f1->Label5->caption(), QStringLiteral("/b.jpg"));
        // Label5 starts exactly where Label4 ends and has the same height, so the two read as one
        // line.
        QCOMPARE(f1->Label5->Left(), f1->Label4->Left() + f1->Label4->Width());
        QCOMPARE(f1->Label5->Height(), f1->Label4->Height());
    }

    void nothingSelectedOnlyShowsTheListWindow() {
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {});
        // "abc" would be refused as a box width (see boxTextThatIsNotAPositiveNumber), so the
        // absence of any message shows that an empty selection skips the box check.
        t.p().form1()->Text1->setText(QStringLiteral("abc"));  // not read when nothing is selected
        pressAdd(t);
        QVERIFY(t.p().form2()->isVisible());
        QCOMPARE(int(t.state().maxid), 0);
        QVERIFY(t.platform.messages.isEmpty());
    }

    void aFileAddedAgainGivesASecondThumbnail() {
        TestProgram t;
        t.state().kankaku = 1;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {"a.jpg"});
        pressAdd(t);
        // Pressing twice with the same selection is not treated as a duplicate; the second press
        // adds number 2 one pitch to the right, 210 + 2400 + 120.
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 2);
        QCOMPARE(thumb(t, 2)->Left(), 210.0 + 2400 + 120);
    }

    void nextThumbnailFollowsTheLastAfterRemovals() {
        TestProgram t;
        t.state().kankaku = 1;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {"a.jpg"});
        for (int i = 0; i < 6; ++i) pressAdd(t);
        // Removing 3 to 5 leaves 1, 2 and 6; unload reports whether it found each element.
        for (int n = 3; n <= 5; ++n) QVERIFY(t.p().form2()->Imagex.unload(n));
        pressAdd(t);
        // Display numbers are not reused: the new one is 7 although 3 to 5 are free, and it is
        // placed after number 6, the last left on the sheet.
        QCOMPARE(int(t.state().maxid), 7);
        QCOMPARE(thumb(t, 6)->Left(), 12810.0);
        QCOMPARE(thumb(t, 7)->Left(), 210.0);  // 12810 + 2400 + 120 + 2400 passes 15360
        QCOMPARE(thumb(t, 7)->Top(), 2870.0);
    }

    void unreadableFilesAreNamedOnceAfterTheRun_data() {
        QTest::addColumn<bool>("preview");
        QTest::newRow("decoded in the background") << false;
        QTest::newRow("with the preview") << true;
    }
    void unreadableFilesAreNamedOnceAfterTheRun() {
        QFETCH(bool, preview);
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("1_good.jpg"), 40, 30);
        pics.write(QStringLiteral("2_garbage.jpg"), QByteArray("this is not a picture"));
        pics.copy(QStringLiteral("bad/jpeg/empty_zero-bytes.JPG"), QStringLiteral("3_empty.jpg"));
        pics.make(QStringLiteral("4_good.jpg"), 30, 40);
        choose(t, pics, {"1_good.jpg", "2_garbage.jpg", "3_empty.jpg", "4_good.jpg"});
        t.p().form1()->Check2->setChecked(preview);
        pressAdd(t);

        // No display number is used for the skipped files.
        QCOMPARE(int(t.state().maxid), 2);
        // The second good file takes number 2 straight after the first; the bad files between them
        // leave no gap.
        QCOMPARE(QFileInfo(thumb(t, 2)->picture()->path()).fileName(), QStringLiteral("4_good.jpg"));
        QStringList texts = t.platform.messageTexts();
        // With the preview questions removed, only the skip notice remains, and one notice must
        // cover both bad files.
        texts.removeAll(kConfirm);
        QCOMPARE(texts.size(), 1);
        QVERIFY(texts[0].contains(QStringLiteral("2_garbage.jpg")));
        QVERIFY(texts[0].contains(QStringLiteral("3_empty.jpg")));
        // Both readable names contain "good", so its absence shows that no readable file was named
        // as skipped.
        QVERIFY(!texts[0].contains(QStringLiteral("good")));
        if (preview) QCOMPARE(t.platform.messageTexts().count(kConfirm), 2);  // never asked for the bad ones
    }

    void boxTextThatIsNotAPositiveNumber_data() {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        // Each row gives one box a text that is not a usable positive number: letters, nothing,
        // zero, a negative value, or a value too large.
        QTest::newRow("letters") << "abc"
                                 << "1800";
        QTest::newRow("empty height") << "2400"
                                      << "";
        QTest::newRow("zero") << "0"
                              << "1800";
        QTest::newRow("negative height") << "2400"
                                         << "-5";
        QTest::newRow("too large") << "2400"
                                   << "1e30";
    }
    void boxTextThatIsNotAPositiveNumber() {
        QFETCH(QString, width);
        QFETCH(QString, height);
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {"a.jpg"});
        t.p().form1()->Text1->setText(width);
        t.p().form1()->Text2->setText(height);
        pressAdd(t);
        // Whichever box is wrong, exactly one message comes up, and its text contains 横サイズ.
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(t.platform.messages[0].text.contains(QStringLiteral("横サイズ")));
        QCOMPARE(int(t.state().maxid), 0);
        // The refusal comes before anything else happens: no thumbnail, the list window stays
        // hidden, and the last-file label stays empty.
        QVERIFY(t.p().form2()->Imagex.elements().empty());
        QVERIFY(!t.p().form2()->isVisible());
        QVERIFY(t.p().form1()->Label5->caption().isEmpty());
    }

    void fractionalBoxIsReadAsSinglePrecision() {
        TestProgram t;
        t.state().kankaku = 1;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {"a.jpg"});
        t.p().form1()->Text1->setText(QStringLiteral("2400.1"));
        pressAdd(t);
        // The box text is read as a float, so the width equals 2400.1f widened to double, which
        // differs slightly from the double 2400.1.
        QCOMPARE(thumb(t, 1)->Width(), double(2400.1f));
    }

    void displayNumbersRunOut() {
        TestProgram t;
        PictureFolder pics;
        chooseNew(t, pics, QStringLiteral("p"), 3);
        // Starting at 32766 leaves room for one more number, 32767, so only one of the three
        // selected files is added.
        t.state().maxid = 32766;
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 32767);
        QVERIFY(thumb(t, 32767));
        QCOMPARE(t.p().form2()->Imagex.elements().size(), std::size_t(1));
        QCOMPARE(t.platform.messages.size(), 1);
        // One message covers the whole run rather than one per refused file, and it names 32767.
        QVERIFY(t.platform.messages[0].text.contains(QStringLiteral("32767")));
        // Pressing again adds nothing and says so once more.
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 32767);
        QCOMPARE(t.platform.messages.size(), 2);
        QCOMPARE(t.p().form2()->Imagex.elements().size(), std::size_t(1));
    }

    void albumHeadingFollowsItsSwitch_data() {
        QTest::addColumn<int>("albumflag");
        QTest::addColumn<bool>("shown");
        QTest::newRow("heading off") << 0 << false;
        QTest::newRow("heading on") << 1 << true;
    }
    void albumHeadingFollowsItsSwitch() {
        QFETCH(int, albumflag);
        QFETCH(bool, shown);
        TestProgram t;
        PictureFolder pics;
        pics.make(QStringLiteral("a.jpg"), 40, 30);
        choose(t, pics, {"a.jpg"});
        t.state().labelno = 1;
        t.state().albumflag = static_cast<std::int16_t>(albumflag);
        // Label1 is hidden beforehand so that its visibility after the press comes from albumflag
        // alone.
        t.p().form2()->Label1->hide();
        pressAdd(t);
        QCOMPARE(t.p().form2()->Label1->isVisible(), shown);
    }

    void progressDialogCanBeCancelled() {
        TestProgram t;
        PictureFolder pics;
        const QStringList names = chooseNew(t, pics, QStringLiteral("p"), 12, QSize(64, 48));
        auto* builder = list::ListBuilder::of(t.p());
        QVERIFY(builder);
        // A delay of 0 brings the progress dialog up at once, so it already exists when number 2
        // is placed.
        builder->setProgressDelay(0);
        bool dialogShown = false;
        // Runs inside the run each time a thumbnail is placed; at number 2 it checks that the
        // dialog is visible and clicks the dialog's button directly.
        connect(builder, &list::ListBuilder::thumbnailPlaced, this, [&](int n) {
            if (n != 2) return;
            QProgressDialog* d = builder->progressDialog();
            QVERIFY(d);
            dialogShown = d->isVisible();
            auto* cancelButton = d->findChild<QPushButton*>();
            QVERIFY(cancelButton);
            QCOMPARE(cancelButton->text(), QStringLiteral("中止"));
            cancelButton->click();
        });
        pressAdd(t);
        QVERIFY(dialogShown);
        QVERIFY(!builder->running());
        QVERIFY(!builder->progressDialog());
        // Cancelling at number 2 keeps the two thumbnails already placed, places none of the other
        // ten, and shows no message.
        QCOMPARE(int(t.state().maxid), 2);
        QCOMPARE(t.p().form2()->Imagex.elements().size(), std::size_t(2));
        QVERIFY(thumb(t, 1)->isVisible());
        QVERIFY(t.platform.messages.isEmpty());
        // The next run starts afresh.
        builder->setProgressDelay(500);
        selectNames(t, {names[0]});
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 3);
    }

    // "中止" clicked from the event loop while the run goes on: what is placed stays,
    // numbered without gaps, and nothing is placed after the click.
    void cancelDuringTheRunKeepsWhatIsPlaced() {
        TestProgram t;
        PictureFolder pics;
        // Forty large pictures keep the run going long enough for the event loop to turn between
        // thumbnails.
        chooseNew(t, pics, QStringLiteral("p"), 40, QSize(1600, 1200));
        auto* builder = list::ListBuilder::of(t.p());
        builder->setProgressDelay(0);
        int atClick = -1;
        int placedAfterClick = 0;
        connect(builder, &list::ListBuilder::thumbnailPlaced, this, [&](int n) {
            // Counts every placement signalled after the click; the count must stay zero.
            if (atClick >= 0) ++placedAfterClick;
            if (n != 3) return;
            // The zero timer posts the click so that it comes from the event loop some time after
            // number 3, not from inside the signal; atClick records maxid at that moment.
            QTimer::singleShot(0, builder, [&] {
                QProgressDialog* d = builder->progressDialog();
                QVERIFY(d);
                atClick = t.state().maxid;
                d->findChild<QPushButton*>()->click();
            });
        });
        pressAdd(t);
        // The click can only land after number 3, and it must stop the run before all forty are
        // placed.
        QVERIFY(atClick >= 3);
        QVERIFY(atClick < 40);
        QCOMPARE(placedAfterClick, 0);
        QCOMPARE(int(t.state().maxid), atClick);
        int expected = 1;
        // Walking the elements must meet 1, 2, ... in turn up to atClick, each one visible and
        // holding a picture.
        for (const auto& [n, e] : t.p().form2()->Imagex.elements()) {
            QCOMPARE(n, expected++);
            QVERIFY(e->isVisible());
            QVERIFY(e->picture());
        }
        QCOMPARE(expected - 1, atClick);
        QVERIFY(!builder->running());
        QVERIFY(!builder->progressDialog());
    }

    // A run of unreadable files ends long before the progress dialog's delay: the dialog
    // must not come up afterwards, modal, in front of the message that names them.
    void shortRunLeavesNoProgressDialogBehindTheMessage() {
        TestProgram t;
        PictureFolder pics;
        // Four files that cannot be read, in three formats, come ahead of one good file, so the
        // run is short and ends with a skip notice.
        pics.copy(QStringLiteral("bad/jpeg/empty_zero-bytes.JPG"), QStringLiteral("1_empty.jpg"));
        pics.copy(QStringLiteral("bad/jpeg/attachment-saver_text-file-named.jpg"), QStringLiteral("2_text.jpg"));
        pics.copy(QStringLiteral("bad/bmp/bmpsuite-b_badbitcount.bmp"), QStringLiteral("3_bitcount.bmp"));
        pics.copy(QStringLiteral("bad/wmf/empty_zero-bytes.wmf"), QStringLiteral("4_empty.wmf"));
        pics.make(QStringLiteral("5_good.jpg"), 40, 30);
        choose(t, pics, {"1_empty.jpg", "2_text.jpg", "3_bitcount.bmp", "4_empty.wmf", "5_good.jpg"});
        auto* builder = list::ListBuilder::of(t.p());
        constexpr int delayMs = 400;
        // 400 ms is far longer than this run takes.
        builder->setProgressDelay(delayMs);

        // A progress dialog that is on the screen, or will put itself there once its timer fires.
        const auto liveDialogs = [&t] {
            QStringList found;
            // Looks for any progress dialog in the list window and counts it as live if it is
            // visible or holds an active timer that could show it later.
            for (QProgressDialog* d : t.p().form2()->findChildren<QProgressDialog*>()) {
                if (d->isVisible()) found << QStringLiteral("visible");
                for (QTimer* timer : d->findChildren<QTimer*>())
                    if (timer->isActive()) found << QStringLiteral("timer armed");
            }
            return found;
        };
        QStringList whileMessageOpens, whileMessageIsRead;
        t.platform.onMessage = [&](const ShownMessage&) {
            // The dialogs are checked twice: as the message opens, and again after twice the delay
            // has passed inside the hook, time enough for an armed dialog to show itself.
            whileMessageOpens = liveDialogs();
            // The real message box runs its own event loop while the user reads it.
            QTest::qWait(2 * delayMs);
            whileMessageIsRead = liveDialogs();
        };
        pressAdd(t);

        // Only the good file is listed, and the one message names the skipped files, the wmf among
        // them.
        QCOMPARE(int(t.state().maxid), 1);
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(t.platform.messages[0].text.contains(QStringLiteral("4_empty.wmf")));
        // Both snapshots must be empty, so no dialog was visible or armed behind the message at
        // either moment.
        QCOMPARE(whileMessageOpens, QStringList());
        QCOMPARE(whileMessageIsRead, QStringList());
        QVERIFY(!builder->progressDialog());
    }

    void aSecondClickDuringARunStartsNothing() {
        TestProgram t;
        PictureFolder pics;
        const QStringList names = chooseNew(t, pics, QStringLiteral("p"), 4, QSize(48, 48));
        auto* builder = list::ListBuilder::of(t.p());
        connect(builder, &list::ListBuilder::thumbnailPlaced, this, [&](int n) {
            // A second press while number 1 is being placed must start no second run; otherwise
            // the four files would be added twice.
            if (n == 1) pressAdd(t);
        });
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 4);
        QCOMPARE(t.p().form2()->Imagex.elements().size(), std::size_t(4));
    }

    void closingTheListWindowDuringARunEndsIt() {
        TestProgram t;
        PictureFolder pics;
        const QStringList names = chooseNew(t, pics, QStringLiteral("p"), 6, QSize(48, 48));
        auto* builder = list::ListBuilder::of(t.p());
        connect(builder, &list::ListBuilder::thumbnailPlaced, this, [&](int n) {
            // Closing the list window mid-run ends the whole program exactly once, and the run
            // stops with the two thumbnails already placed.
            if (n == 2) t.p().form2()->close();
        });
        pressAdd(t);
        QVERIFY(t.p().ended());
        QCOMPARE(t.platform.quitCount, 1);
        QCOMPARE(int(t.state().maxid), 2);
        QVERIFY(!builder->running());
    }

    void corpusFilesBecomeThumbnails() {
        TestProgram t;
        PictureFolder pics;
        pics.copy(QStringLiteral("valid/jpeg/ijg_testorig_baseline.jpg"), QStringLiteral("a.jpg"));
        pics.copy(QStringLiteral("valid/bmp/ljt_shira-bird_24bit_192x144.bmp"), QStringLiteral("b.bmp"));
        // For gif and ico, whatever file the corpus folder lists first is used, whatever its name.
        pics.copy(QStringLiteral("valid/gif/") + QDir(corpus(QStringLiteral("valid/gif"))).entryList(QDir::Files)[0],
                  QStringLiteral("c.gif"));
        pics.copy(QStringLiteral("valid/ico/") + QDir(corpus(QStringLiteral("valid/ico"))).entryList(QDir::Files)[0],
                  QStringLiteral("d.ico"));
        choose(t, pics, {"a.jpg", "b.bmp", "c.gif", "d.ico"});
        pressAdd(t);
        QCOMPARE(int(t.state().maxid), 4);
        // 192 x 144 is 4:3: width 1800 / 0.75.
        QCOMPARE(thumb(t, 2)->Width(), 2400.0);
        QVERIFY(t.platform.messages.isEmpty());
    }
};

// QTEST_MAIN gives the test program a main that runs each private slot of TestListBuilder, passing
// the rows of each _data slot to the test of the same name.
QTEST_MAIN(TestListBuilder)
#include "test_list_builder.moc"
