// Removing and moving thumbnails, the sheet and the album title; list size, sheet width
// and spacing menus.
#include <QtTest>

#include "list/Form2.h"
#include "ui/list_arrange/SheetFixture.h"
#include "shell/Form1.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {
// Expected prompt when removal is pressed with nothing selected. The two sentences are joined by
// QChar(10), a line feed, so the comparison needs exactly that separator.
const QString kRemoveWhat = QStringLiteral("表示消去したい画像をクリックして") + QChar(10) +
                            QStringLiteral("選択してから消去を実行してください。");
// The prompt of the same form that the move buttons give when nothing is selected, also split by a
// line feed.
const QString kMoveWhat =
    QStringLiteral("移動したい画像をクリックして") + QChar(10) + QStringLiteral("選択してから移動を実行してください。");
// Expected refusal when the selected thumbnail carries the highest number on the sheet.
const QString kLastStays = QStringLiteral("最後の画像は削除できません。");
// Title expected on every message box these tests check.
const QString kMessageTitle = QStringLiteral("メッセージ");

// Maps a direction name from the moveButtons table to its button: right is Command1, left Command2
// and up Command3. Any other name, which in the table is only "down", falls through to Command4.
QPushButton* moveButton(Form1* f1, const QString& which) {
    if (which == QLatin1String("right")) return f1->Command1;
    if (which == QLatin1String("left")) return f1->Command2;
    if (which == QLatin1String("up")) return f1->Command3;
    return f1->Command4;
}
}  // namespace

// Each slot builds its own TestProgram, so no sheet, menu check or recorded message carries over
// between tests. Messages the program raises are checked through t.platform.messages.
class TestListArrange : public QObject {
    Q_OBJECT
private slots:
    // ---- removing one thumbnail -------------------------------------------------

    void removingLeavesAGapAndKeepsTheOthers() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        // The positions checked below show the row addRow lays out. Thumbnail n starts at Left 210
        // + 2520 × (n - 1), with images at Top 720 and captions at Top 440.
        addRow(t.p(), 5);
        select(t.p(), 3);
        QCOMPARE(t.state().indexn2, QStringLiteral("3"));

        // Command6 removes the selected thumbnail.
        t.p().form1()->Command6->click();

        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(!f2->Imagex.exists(3));
        QVERIFY(!f2->Labelx.exists(3));
        QVERIFY(f2->isVisible());
        // The remaining thumbnails are not closed up. Thumbnail 4 still sits at 210 + 2520 × 3 =
        // 7770 and thumbnail 5 at 10290, leaving the gap at 5250 where thumbnail 3 stood.
        for (int n : {1, 2, 4, 5}) {
            QVERIFY(f2->Imagex.exists(n));
            QCOMPARE(f2->Imagex.at(n)->Left(), 210 + 2520.0 * (n - 1));
            QCOMPARE(f2->Imagex.at(n)->Top(), 720.0);
            QCOMPARE(f2->Labelx.at(n)->Top(), 440.0);
        }
        // maxid stays at 5 after a removal, so numbering continues from the highest number and
        // does not go down.
        QCOMPARE(int(t.state().maxid), 5);
        // Both Label2 on Form1 and indexn2 are emptied, so no selection survives the removal.
        QCOMPARE(t.p().form1()->Label2->caption(), QString());
        QCOMPARE(t.state().indexn2, QString());

        // The selection is gone: a second press asks for one.
        t.p().form1()->Command6->click();
        // Exactly one message is recorded, and it offers only an OK button.
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, kRemoveWhat);
        QCOMPARE(t.platform.messages[0].title, kMessageTitle);
        QCOMPARE(t.platform.messages[0].buttons, Buttons::Ok);
    }

    void removingAThumbnailWithoutCaption() {
        TestProgram t;
        // The last argument of addThumbnail decides whether a caption is made. Thumbnail 1 has
        // none, so the removal must cope with an image alone.
        addThumbnail(t.p(), 1, 210, 720, false);
        addThumbnail(t.p(), 2, 2730, 720, true);
        select(t.p(), 1);
        t.p().form1()->Command6->click();
        QVERIFY(!t.p().form2()->Imagex.exists(1));
        // Caption 2 must survive the removal of image 1.
        QVERIFY(t.p().form2()->Labelx.exists(2));
        QVERIFY(t.platform.messages.isEmpty());
    }

    // Each row selects the thumbnail whose number equals count, so a sheet holding one thumbnail
    // refuses too.
    void theHighestNumberCannotBeRemoved_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("last of five") << 5;
        QTest::newRow("the only one") << 1;
    }
    void theHighestNumberCannotBeRemoved() {
        QFETCH(int, count);
        TestProgram t;
        addRow(t.p(), count);
        select(t.p(), count);
        t.p().form1()->Command6->click();
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, kLastStays);
        QCOMPARE(t.platform.messages[0].title, kMessageTitle);
        QVERIFY(t.p().form2()->Imagex.exists(count));
        QVERIFY(t.p().form2()->Labelx.exists(count));
        // The refusal leaves the selection text as it was.
        QCOMPARE(t.state().indexn2, QString::number(count));  // still selected
    }

    void theNextThumbnailFollowsTheHighestNumber() {
        TestProgram t;
        // Entry 1 of the spacing menu, which spacingMenu shows sets kankaku to 1.
        t.p().form1()->menus.m221[1]->trigger();  // equal pitch: every thumbnail is the box
        PictureFolder pics;
        // The files are placed through the program, so numbering and placement follow its own
        // rules.
        addFiles(t, pics, {"p01.bmp", "p02.bmp", "p03.bmp", "p04.bmp", "p05.bmp"});
        QCOMPARE(int(t.state().maxid), 5);
        select(t.p(), 3);
        t.p().form1()->Command6->click();

        // The new file takes maxid + 1 = 6 and does not reuse the freed number 3.
        addFiles(t, pics, {"p06.bmp"});
        Form2* f2 = t.p().form2();
        QCOMPARE(int(t.state().maxid), 6);
        QVERIFY(!f2->Imagex.exists(3));
        QVERIFY(f2->Imagex.exists(6));
        // Placed after thumbnail 5: 10290 + 2400 + 120.
        QCOMPARE(f2->Imagex.at(6)->Left(), 12810.0);
        QCOMPARE(f2->Imagex.at(6)->Top(), 720.0);
    }

    // ---- removing everything ------------------------------------------------------

    void removeAllResetsTheSheet() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        addRow(t.p(), 4);
        // yn is set to a non-zero value so that its reset to 0 can be seen.
        t.state().yn = 2;
        select(t.p(), 2);
        // The sheet is painted red so the test can tell that removing everything clears the
        // drawing.
        f2->Picture1->paintDrawing([](QPainter& d) { d.fillRect(QRect(0, 0, 9999, 9999), Qt::red); });
        f2->Label1->setCaption(QStringLiteral("旅行"));
        f2->Label1->show();
        // This checks al11[1]. Removal must move the check back to entry 0, while albumflag keeps
        // its value of 1.
        f1->menus.al11[1]->trigger();
        QCOMPARE(int(t.state().albumflag), 1);
        // These choices lead to the state checked below as left alone: labelno 2 and a 14-point
        // caption template font.
        f1->menus.m11[2]->trigger();
        f1->menus.m141[2]->trigger();
        t.state().titlesel = 1;
        f2->Picture1->Move(-300, 500);
        // scwid11[3] makes the sheet 30720 wide, twice the default 15360, as sheetWidthMenu shows.
        t.p().form1()->menus.scwid11[3]->trigger();
        // The height is read after the width change, to show that removal does not resize the
        // sheet.
        const double sheetHeight = f2->Picture1->Height();
        // Form1's Imagex0 is given thumbnail 2's picture, and it must still hold a picture after
        // removal.
        f1->Imagex0->setPicture(f2->Imagex.at(2)->picture());

        // Command9 removes every thumbnail.
        f1->Command9->click();

        QCOMPARE(f2->Imagex.count(), std::size_t(0));
        QCOMPARE(f2->Labelx.count(), std::size_t(0));
        // A cleared drawing passes whether it is null or transparent at (1, 1).
        QVERIFY(f2->Picture1->drawing().isNull() || f2->Picture1->drawing().pixelColor(1, 1).alpha() == 0);
        QCOMPARE(int(t.state().maxid), 0);
        QCOMPARE(int(t.state().yn), 0);
        QCOMPARE(t.state().maxtop, 0.0);
        QCOMPARE(f1->Label2->caption(), QString());
        QCOMPARE(t.state().indexn2, QString());
        QVERIFY(f2->Label1->isHidden());
        QCOMPARE(checkedIndex(f1->menus.al11), 0);
        QVERIFY(t.platform.messages.isEmpty());

        // Left as they were.
        QCOMPARE(int(t.state().albumflag), 1);
        QCOMPARE(f2->Label1->caption(), QStringLiteral("旅行"));
        QCOMPARE(f2->Picture1->Left(), -300.0);
        QCOMPARE(f2->Picture1->Top(), 500.0);
        QCOMPARE(f2->Picture1->Width(), 30720.0);
        QCOMPARE(f2->Picture1->Height(), sheetHeight);
        QCOMPARE(t.state().sw, 30720.0);
        QCOMPARE(int(t.state().labelno), 2);
        QCOMPARE(f2->Labelx.templ()->labelFont().pointSizeF(), 14.0);
        QCOMPARE(int(t.state().titlesel), 1);
        // Both templates must still exist after removal, and the image template must still be at
        // Top 720.
        QVERIFY(f2->Imagex.templ() != nullptr && f2->Labelx.templ() != nullptr);
        QCOMPARE(f2->Imagex.templ()->Top(), 720.0);
        QVERIFY(f1->Imagex0->picture() != nullptr);
    }

    void removeAllOnAnEmptySheet() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        // Label2 holds a selection with no thumbnail behind it. Removal on an empty sheet must
        // still empty indexn2.
        f1->Label2->setCaption(QStringLiteral("4"));  // a stale selection
        f2->Label1->show();
        f1->menus.al11[1]->trigger();

        // There is nothing to remove, yet the selection, the title visibility and the album menu
        // are still reset.
        f1->Command9->click();

        QCOMPARE(t.state().indexn2, QString());
        QVERIFY(f2->Label1->isHidden());
        QVERIFY(f1->menus.al11[0]->isChecked());
        QVERIFY(!f1->menus.al11[1]->isChecked());
        QCOMPARE(int(t.state().maxid), 0);
    }

    // ---- moving -------------------------------------------------------------------------

    // One table for the four buttons: what moves (the selected thumbnail with its
    // caption, the whole sheet with "全画像移動", the album title once picked), the
    // direction, "高速移動", and the expected step.
    void moveButtons_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // Each target has a normal and a fast step, across and down. Thumbnail and sheet move 50
        // normally and, when fast, 500 across and 300 down. The title moves 80 normally and 300
        // when fast, in either direction.
        const struct {
            const char* target;
            double across, acrossFast, down, downFast;
        } targets[] = {
            {"thumbnail", 50, 500, 50, 300},
            {"sheet", 50, 500, 50, 300},
            {"title", 80, 300, 80, 300},
        };
        for (const auto& t : targets) {
            for (bool fast : {false, true}) {
                // For example, "sheet left fast" gives dx -500 and dy 0, and "title up" gives dx 0
                // and dy -80.
                const double across = fast ? t.acrossFast : t.across;
                const double down = fast ? t.downFast : t.down;
                const char* speed = fast ? " fast" : "";
                QTest::addRow("%s right%s", t.target, speed) << t.target << "right" << fast << across << 0.0;
                QTest::addRow("%s left%s", t.target, speed) << t.target << "left" << fast << -across << 0.0;
                QTest::addRow("%s up%s", t.target, speed) << t.target << "up" << fast << 0.0 << -down;
                QTest::addRow("%s down%s", t.target, speed) << t.target << "down" << fast << 0.0 << down;
            }
        }
    }
    void moveButtons() {
        QFETCH(QString, target);
        QFETCH(QString, direction);
        QFETCH(bool, fast);
        QFETCH(double, dx);
        QFETCH(double, dy);
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        addRow(t.p(), 3);
        // Check1 selects the fast step.
        f1->Check1->setChecked(fast);
        if (target == QLatin1String("thumbnail")) {
            select(t.p(), 2);
            // Caption 3 is raised first, so the later stacking check shows that moving caption 2
            // really brings it forward.
            f2->Labelx.at(3)->raise();  // in front of caption 2 until caption 2 moves
        } else if (target == QLatin1String("sheet")) {
            // Check3 makes the buttons move the whole sheet.
            f1->Check3->setChecked(true);  // and nothing selected: no question asked
        } else {
            select(t.p(), 2);
            t.state().titlesel = 1;
            f1->Check3->setChecked(true);     // does not matter while the title is picked
            QVERIFY(f2->Label1->isHidden());  // it moves also while hidden
        }
        AutoLabel* title = f2->Label1;
        const QPointF titleAt(title->Left(), title->Top());
        const QPointF sheetAt(f2->Picture1->Left(), f2->Picture1->Top());
        // step returns the row's offset only for the target being moved, so every other object
        // must stay put. For target "title", the thumbnail and the sheet both get (0, 0).
        const auto step = [&](const QString& what) { return target == what ? QPointF(dx, dy) : QPointF(0, 0); };

        moveButton(f1, direction)->click();

        QVERIFY(t.platform.messages.isEmpty());
        // Thumbnail 2 starts at (2730, 720), and its caption starts 280 higher at Top 440. Both
        // must move by the same offset.
        const QPointF thumb = QPointF(2730, 720) + step(QStringLiteral("thumbnail"));
        QCOMPARE(f2->Imagex.at(2)->Left(), thumb.x());
        QCOMPARE(f2->Imagex.at(2)->Top(), thumb.y());
        QCOMPARE(f2->Labelx.at(2)->Left(), thumb.x());
        QCOMPARE(f2->Labelx.at(2)->Top(), thumb.y() - 280);
        QCOMPARE(f2->Imagex.at(1)->Left(), 210.0);  // the others stay
        QCOMPARE(f2->Imagex.at(3)->Top(), 720.0);
        const QPointF sheet = sheetAt + step(QStringLiteral("sheet"));
        QCOMPARE(f2->Picture1->Left(), sheet.x());
        QCOMPARE(f2->Picture1->Top(), sheet.y());
        const QPointF titleNow = titleAt + step(QStringLiteral("title"));
        QCOMPARE(title->Left(), titleNow.x());
        QCOMPARE(title->Top(), titleNow.y());
        if (target == QLatin1String("thumbnail")) {
            // The moved caption comes in front of the other captions, but the edit boxes
            // stay in front of everything on the sheet.
            const QObjectList& kids = f2->Picture1->children();
            // An object's index in children() gives its stacking order, and a later index is drawn
            // in front.
            const auto at = [&](QObject* o) { return kids.indexOf(o); };
            QVERIFY(at(f2->Labelx.at(2)) > at(f2->Labelx.at(3)));
            // Text1 and Text2 must stay after the moved caption, that is, still in front of it.
            QVERIFY(at(f2->Labelx.at(2)) < at(f2->Text1));
            QVERIFY(at(f2->Labelx.at(2)) < at(f2->Text2));
        }
    }

    void movingAThumbnailWithoutCaption() {
        TestProgram t;
        addThumbnail(t.p(), 1, 210, 720, false);
        select(t.p(), 1);
        t.p().form1()->Command4->click();
        // Command4 moves down, so the thumbnail goes from 720 + 50 to 770, with no caption to
        // carry along.
        QCOMPARE(t.p().form2()->Imagex.at(1)->Top(), 770.0);
    }

    void movingWithNothingSelectedAsks() {
        TestProgram t;
        addRow(t.p(), 2);
        // Command1 moves right, pressed here with no selection and Check3 off.
        t.p().form1()->Command1->click();
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, kMoveWhat);
        QCOMPARE(t.platform.messages[0].title, kMessageTitle);
        // The thumbnail must not have moved.
        QCOMPARE(t.p().form2()->Imagex.at(1)->Left(), 210.0);
    }

    void doubleClickOnTheTitleMakesTheButtonsMoveIt() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        f2->show();
        f2->Label1->show();
        // A single click comes before the double click, the same sequence a user's mouse produces.
        // Afterwards titlesel must be 1.
        QTest::mouseClick(f2->Label1, Qt::LeftButton);
        QTest::mouseDClick(f2->Label1, Qt::LeftButton);
        QCOMPARE(int(t.state().titlesel), 1);
        f1->Check3->setChecked(true);
        const double left = f2->Label1->Left();
        f1->Command1->click();
        // The title takes its own normal step of 80 even with Check3 on.
        QCOMPARE(f2->Label1->Left(), left + 80);
        f1->Check1->setChecked(true);
        f1->Command2->click();
        // With Check1 on, Command2 moves the title 300 to the left, so it ends at left + 80 - 300.
        QCOMPARE(f2->Label1->Left(), left + 80 - 300);
    }

    void originPutsTheSheetBack() {
        TestProgram t;
        Form2* f2 = t.p().form2();
        addRow(t.p(), 2);
        f2->Picture1->Move(-20000, 9000);
        // Command5 returns the sheet to (0, 0), and thumbnails keep their place on it.
        t.p().form1()->Command5->click();
        QCOMPARE(f2->Picture1->Left(), 0.0);
        QCOMPARE(f2->Picture1->Top(), 0.0);
        QCOMPARE(f2->Imagex.at(2)->Left(), 2730.0);
    }

    // ---- list size, sheet width, spacing ---------------------------------------------

    void thumbnailBoxMenu_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::newRow("2000x1500") << 0 << "2000"
                                   << "1500";
        QTest::newRow("2400x1800") << 1 << "2400"
                                   << "1800";
        QTest::newRow("2800x2100") << 2 << "2800"
                                   << "2100";
        QTest::newRow("3200x2400") << 3 << "3200"
                                   << "2400";
        QTest::newRow("3600x2700") << 4 << "3600"
                                   << "2700";
        QTest::newRow("4800x3600") << 5 << "4800"
                                   << "3600";
        QTest::newRow("7200x5400") << 6 << "7200"
                                   << "5400";
        QTest::newRow("9600x7200") << 7 << "9600"
                                   << "7200";
    }
    void thumbnailBoxMenu() {
        QFETCH(int, entry);
        QFETCH(QString, width);
        QFETCH(QString, height);
        TestProgram t;
        Form1* f1 = t.p().form1();
        addRow(t.p(), 2);
        // Entry 1, the 2400x1800 box, is checked by default.
        QCOMPARE(checkedIndex(f1->menus.m21), 1);
        // The chosen entry writes the box width and height as text into Form1's Text1 and Text2.
        f1->menus.m21[entry]->trigger();
        QCOMPARE(f1->Text1->text(), width);
        QCOMPARE(f1->Text2->text(), height);
        QCOMPARE(checkedIndex(f1->menus.m21), entry);
        // Exactly one entry is checked: the chosen one.
        for (QAction* a : f1->menus.m21) QCOMPARE(a->isChecked(), a == f1->menus.m21[entry]);
        // Only later additions are affected, so thumbnails already placed keep 2400x1800.
        QCOMPARE(t.p().form2()->Imagex.at(2)->Width(), 2400.0);  // existing thumbnails keep their size
        QCOMPARE(t.p().form2()->Imagex.at(2)->Height(), 1800.0);
    }

    void sheetWidthMenu_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<double>("width");
        // Entries scale the default screen width of 15360 by 1, 1.2, 1.5 and 2, giving 15360,
        // 18432, 23040 and 30720.
        QTest::newRow("画面幅と同一") << 0 << 15360.0;
        QTest::newRow("画面幅の１．２倍") << 1 << 18432.0;
        QTest::newRow("画面幅の１．５倍") << 2 << 23040.0;
        QTest::newRow("画面幅の２倍") << 3 << 30720.0;
    }
    void sheetWidthMenu() {
        QFETCH(int, entry);
        QFETCH(double, width);
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        addRow(t.p(), 3);
        f2->Picture1->Move(-500, 250);
        // (entry + 1) % 4 chooses a different width first, so every row makes a real change. For
        // entry 3 it starts from entry 0.
        f1->menus.scwid11[(entry + 1) % 4]->trigger();  // start from another width
        const double height = f2->Picture1->Height();

        f1->menus.scwid11[entry]->trigger();

        QCOMPARE(f2->Picture1->Width(), width);
        QCOMPARE(t.state().sw, width);
        QCOMPARE(checkedIndex(f1->menus.scwid11), entry);
        QCOMPARE(f1->menus.scwid11[(entry + 1) % 4]->isChecked(), false);
        QCOMPARE(f2->Picture1->Height(), height);
        QCOMPARE(f2->Picture1->Left(), -500.0);
        QCOMPARE(f2->Picture1->Top(), 250.0);
        // Changing the width leaves the thumbnails where they were.
        for (int n = 1; n <= 3; ++n) QCOMPARE(f2->Imagex.at(n)->Left(), 210 + 2520.0 * (n - 1));
    }

    void sheetWidthOnAScreenTooWideForSixteenBits() {
        TestProgram t;
        // A screen 30000 wide gives 1.2 × 30000 = 36000 and 1.5 × 30000 = 45000. Both exceed
        // 32767, the largest signed 16-bit value, and must be accepted without any message.
        t.platform.screen = QSizeF(30000, 11520);
        Form2* f2 = t.p().form2();
        t.p().form1()->menus.scwid11[1]->trigger();
        QCOMPARE(f2->Picture1->Width(), 36000.0);
        QCOMPARE(t.state().sw, 36000.0);
        t.p().form1()->menus.scwid11[2]->trigger();
        QCOMPARE(f2->Picture1->Width(), 45000.0);
        QVERIFY(t.platform.messages.isEmpty());
    }

    void laterThumbnailsWrapAtTheNewWidth() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        // With equal pitch, each thumbnail is placed one full box plus 120 after the last one:
        // 2400 + 120 = 2520.
        f1->menus.m221[1]->trigger();
        PictureFolder pics;
        addFiles(t, pics, {"p01.bmp", "p02.bmp", "p03.bmp", "p04.bmp", "p05.bmp", "p06.bmp"});
        // The sheet is widened before files 7 to 9 so that they continue the first row.
        f1->menus.scwid11[3]->trigger();  // 30720 wide
        addFiles(t, pics, {"p07.bmp", "p08.bmp", "p09.bmp"});
        // 12810 + 2520 per thumbnail: thumbnail 7 at 15330 ends at 17730, within 30720.
        QCOMPARE(f2->Imagex.at(6)->Left(), 12810.0);
        QCOMPARE(f2->Imagex.at(7)->Left(), 15330.0);
        QCOMPARE(f2->Imagex.at(7)->Top(), 720.0);
        // Thumbnail 9 sits at 15330 + 2 × 2520 = 20370.
        QCOMPARE(f2->Imagex.at(9)->Left(), 20370.0);

        // Back to the screen's width: the next thumbnail wraps; those beyond the new
        // right edge stay where they are.
        f1->menus.scwid11[0]->trigger();
        // Thumbnail 10 would start at 22890, past the new width of 15360. It therefore wraps to
        // Left 210 on the next row, at Top 2870.
        addFiles(t, pics, {"p01.bmp"});
        QCOMPARE(f2->Imagex.at(10)->Left(), 210.0);
        QCOMPARE(f2->Imagex.at(10)->Top(), 2870.0);
        // Thumbnail 9 lies beyond the new right edge and still keeps its place.
        QCOMPARE(f2->Imagex.at(9)->Left(), 20370.0);
    }

    void spacingMenu() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        // By default kankaku is 0 and entry 0 is checked.
        QCOMPARE(int(t.state().kankaku), 0);
        QCOMPARE(checkedIndex(f1->menus.m221), 0);
        f1->menus.m221[1]->trigger();
        QCOMPARE(int(t.state().kankaku), 1);
        QCOMPARE(checkedIndex(f1->menus.m221), 1);
        QVERIFY(!f1->menus.m221[0]->isChecked());
        f1->menus.m221[0]->trigger();
        QCOMPARE(int(t.state().kankaku), 0);
        QCOMPARE(checkedIndex(f1->menus.m221), 0);
    }

    void boxChosenFromTheMenuSizesLaterThumbnails() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        PictureFolder pics;
        addFiles(t, pics, {"p01.bmp"});
        // m21[5] is the 4800x3600 box, so later thumbnails get height 3600.
        f1->menus.m21[5]->trigger();
        addFiles(t, pics, {"p02.bmp"});
        // Thumbnail 1 was added before the change and keeps the default height of 1800.
        QCOMPARE(t.p().form2()->Imagex.at(1)->Height(), 1800.0);
        QCOMPARE(t.p().form2()->Imagex.at(2)->Height(), 3600.0);
    }
};

QTEST_MAIN(TestListArrange)
#include "test_list_arrange.moc"
