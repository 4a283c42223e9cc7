// The list window's own handling: dragging the sheet with its drop rules, picking a
// thumbnail by double-click, editing captions and the album title in place.
#include <QtTest>

#include "list/DragOutline.h"
#include "list/ListWindow.h"
#include "ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

// A started program with three captioned thumbnails on the sheet, the list window placed
// where no other window covers it.
struct Sheet : ThreeThumbnailSheet {
    list::ListWindow* window() { return f2->findChild<list::ListWindow*>(); }
    QPoint globalCentre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }
};

// Where the dragged thumbnail is released in dropRules; each value picks one screen point in the
// switch below.
enum class Target { Sheet, Thumbnail, Margin, Caption, Title, CaptionEditor, TitleEditor, Outside };

}  // namespace

// Registers Target with Qt's meta-type system so that QTest::addColumn<Target> and QFETCH can
// carry it in the data table.
Q_DECLARE_METATYPE(Target)

class TestListWindow : public QObject {
    Q_OBJECT
private slots:
    // Press on thumbnail 1, drag with the left button, release over the target.
    void dropRules_data() {
        QTest::addColumn<Target>("target");
        QTest::addColumn<bool>("moves");
        // The first three rows expect the sheet to move by the pointer's travel; a release over a
        // caption, the title, either edit box or beyond the form must leave it where it was.
        QTest::newRow("on the empty sheet") << Target::Sheet << true;
        QTest::newRow("on a thumbnail") << Target::Thumbnail << true;
        QTest::newRow("on the window margin") << Target::Margin << true;
        QTest::newRow("on a caption") << Target::Caption << false;
        QTest::newRow("on the album title") << Target::Title << false;
        QTest::newRow("on the caption editor") << Target::CaptionEditor << false;
        QTest::newRow("on the title editor") << Target::TitleEditor << false;
        QTest::newRow("outside the window") << Target::Outside << false;
    }
    void dropRules() {
        QFETCH(Target, target);
        QFETCH(bool, moves);
        Sheet s;
        Form2* f2 = s.f2;
        // The title and both edit boxes are shown here so that the Title and editor rows have real
        // widgets under the pointer.
        f2->Label1->show();
        f2->Text1->show();
        f2->Text2->show();
        // The two edit boxes are placed 1000 twips apart vertically so that each centre lands on
        // its own box.
        f2->Text1->move(twips::toPx(6000), twips::toPx(4500));
        f2->Text2->move(twips::toPx(6000), twips::toPx(5500));
        // Thumbnail 2's position on the sheet, in twips, before the drag; the final check shows
        // that a drop moves only the sheet and not the thumbnails' places on it.
        const QPointF thumbsBefore(s.f2->Imagex.at(2)->Left(), s.f2->Imagex.at(2)->Top());

        QPoint to;
        switch (target) {
            case Target::Sheet:
                // A point on the sheet itself, 9000 by 4000 twips into it, chosen to lie clear of
                // the three thumbnails.
                to = f2->Picture1->mapToGlobal(QPoint(twips::toPx(9000), twips::toPx(4000)));
                break;
            case Target::Thumbnail:
                to = s.globalCentre(f2->Imagex.at(3));
                break;
            case Target::Margin:
                // The sheet's top is 120 twips, which is 8 pixels at 15 twips per pixel, so y 3 in
                // form pixels is on the form above the sheet.
                to = f2->mapToGlobal(QPoint(300, 3));
                break;  // above the sheet (top 120)
            case Target::Caption:
                to = s.globalCentre(f2->Labelx.at(2));
                break;
            case Target::Title:
                to = s.globalCentre(f2->Label1);
                break;
            case Target::CaptionEditor:
                to = s.globalCentre(f2->Text1);
                break;
            case Target::TitleEditor:
                to = s.globalCentre(f2->Text2);
                break;
            case Target::Outside:
                // 40 pixels to the right of the form's right edge, on no part of the window.
                to = f2->mapToGlobal(QPoint(f2->width() + 40, 20));
                break;
        }
        // The thumbnail pressed keeps the mouse until the release, as the window system does.
        ImageControl* source = f2->Imagex.at(1);
        const QPoint pressAt(20, 30);
        const QPoint pressGlobal = source->mapToGlobal(pressAt);
        // Every event goes to source, with positions mapped from global coordinates, so release
        // and move reach the pressed thumbnail even when the pointer is over another widget.
        QTest::mousePress(source, Qt::LeftButton, {}, pressAt);
        // The halfway move is well past the small jitter that does not count as a drag, so
        // dragging() must already be true before the pointer reaches the target.
        QTest::mouseMove(source, source->mapFromGlobal((pressGlobal + to) / 2));
        QVERIFY(s.window()->dragging());
        QTest::mouseMove(source, source->mapFromGlobal(to));
        QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(to));
        QVERIFY(!s.window()->dragging());

        // Travel is in pixels and the sheet's position is in twips at 15 per pixel; a travel of
        // (100, 40) pixels moves Picture1 from (0, 120) to (1500, 720).
        const QPoint travel = to - pressGlobal;
        if (moves) {
            QCOMPARE(f2->Picture1->Left(), 0.0 + travel.x() * 15);
            QCOMPARE(f2->Picture1->Top(), 120.0 + travel.y() * 15);
        } else {
            QCOMPARE(f2->Picture1->Left(), 0.0);
            QCOMPARE(f2->Picture1->Top(), 120.0);
        }
        // The thumbnails keep their places on the sheet.
        QCOMPARE(QPointF(s.f2->Imagex.at(2)->Left(), s.f2->Imagex.at(2)->Top()), thumbsBefore);
    }

    // The drag starts on the sheet rather than on a thumbnail, and a release over a thumbnail
    // still counts as a drop.
    void pressOnTheSheetAndDropOnAThumbnail() {
        Sheet s;
        Form2* f2 = s.f2;
        PictureBox* sheet = f2->Picture1;
        const QPoint pressAt(twips::toPx(9000), twips::toPx(4000));
        const QPoint pressGlobal = sheet->mapToGlobal(pressAt);
        QTest::mousePress(sheet, Qt::LeftButton, {}, pressAt);
        const QPoint to = s.globalCentre(f2->Imagex.at(1));
        QTest::mouseMove(sheet, sheet->mapFromGlobal(to));
        QTest::mouseRelease(sheet, Qt::LeftButton, {}, sheet->mapFromGlobal(to));
        const QPoint travel = to - pressGlobal;
        QCOMPARE(sheet->Left(), travel.x() * 15.0);
        QCOMPARE(sheet->Top(), 120.0 + travel.y() * 15);
    }

    // Each row presses its buttons in order; a left button held together with another must not
    // start a drag either.
    void onlyTheLeftButtonAloneDrags_data() {
        QTest::addColumn<QList<Qt::MouseButton>>("buttons");
        QTest::newRow("right button") << QList<Qt::MouseButton>{Qt::RightButton};
        QTest::newRow("left and right") << QList<Qt::MouseButton>{Qt::LeftButton, Qt::RightButton};
        QTest::newRow("middle button") << QList<Qt::MouseButton>{Qt::MiddleButton};
    }
    void onlyTheLeftButtonAloneDrags() {
        QFETCH(QList<Qt::MouseButton>, buttons);
        Sheet s;
        PictureBox* sheet = s.f2->Picture1;
        const QPoint from(400, 200);
        for (auto b : buttons) QTest::mousePress(sheet, b, {}, from);
        QTest::mouseMove(sheet, from + QPoint(120, 60));
        QVERIFY(!s.window()->dragging());
        QVERIFY(!s.window()->outline()->isVisible());
        for (auto b : buttons) QTest::mouseRelease(sheet, b, {}, from + QPoint(120, 60));
        // After all the buttons are released the sheet is still at its start, (0, 120) twips.
        QCOMPARE(sheet->Left(), 0.0);
        QCOMPARE(sheet->Top(), 120.0);
    }

    void outlineFollowsThePointerWhileDragging() {
        Sheet s;
        PictureBox* sheet = s.f2->Picture1;
        list::DragOutline* outline = s.window()->outline();
        QVERIFY(!outline->isVisible());
        const QPoint from(300, 200);
        QTest::mousePress(sheet, Qt::LeftButton, {}, from);
        // A (2, 1) pixel move is treated as a shaky click and shows no outline.
        QTest::mouseMove(sheet, from + QPoint(2, 1));  // a shaky click is no drag
        QVERIFY(!outline->isVisible());
        QTest::mouseMove(sheet, from + QPoint(50, 30));
        QVERIFY(outline->isVisible());
        // The outline's frame is the visible part of the sheet, that is its geometry clipped to
        // the form's rect, offset by the pointer's travel; a (50, 30) move shifts that rectangle
        // 50 right and 30 down.
        const QRect view = sheet->geometry().intersected(s.f2->rect());
        QCOMPARE(outline->frame(), view.translated(50, 30));
        QTest::mouseMove(sheet, from + QPoint(-70, 10));
        QCOMPARE(outline->frame(), view.translated(-70, 10));
        // Until the drop the sheet stays where it is.
        QCOMPARE(sheet->Left(), 0.0);
        QTest::mouseRelease(sheet, Qt::LeftButton, {}, from + QPoint(-70, 10));
        QVERIFY(!outline->isVisible());
        // The sheet moves only on release: -70 pixels is -1050 twips, and 10 pixels is 150 twips
        // below the 120 start.
        QCOMPARE(sheet->Left(), -70.0 * 15);
        QCOMPARE(sheet->Top(), 120.0 + 10 * 15);
    }

    void doubleClickPicksAThumbnail() {
        Sheet s;
        Form1* f1 = s.t.p().form1();
        // titlesel is set beforehand so the pick can be seen to clear it, and Form1 is hidden so
        // the pick can be seen to show it again.
        s.t.state().titlesel = 1;
        f1->hide();
        // Thumbnail 1 lies under thumbnail 2 until it is picked.
        s.f2->Imagex.at(2)->raise();
        // Thumbnail 2 has been raised so that thumbnail 1 starts beneath it; the second
        // double-click then shows that a pick raises the picked thumbnail.
        QTest::mouseDClick(s.f2->Imagex.at(2), Qt::LeftButton);
        // A pick clears titlesel and writes the thumbnail's number both into Form1's Label2 and
        // into indexn2.
        QCOMPARE(int(s.t.state().titlesel), 0);
        QCOMPARE(f1->Label2->caption(), QStringLiteral("2"));
        QCOMPARE(s.t.state().indexn2, QStringLiteral("2"));
        QVERIFY(f1->isVisible());
        // The preview shares the thumbnail's picture, fitted: 3 wide by 4 high fills the height.
        QCOMPARE(f1->Imagex0->picture().get(), s.f2->Imagex.at(2)->picture().get());
        // The preview holds the same Picture object, compared by pointer. Its height is 1.385
        // times 1439.927, and its width is 1.385 divided by 4/3 and rounded through float before
        // being scaled by 1440.199; QCOMPARE compares these doubles, so the float rounding must
        // match the window's own.
        QCOMPARE(f1->Imagex0->Height(), double(1.385f) * 1439.927);
        QCOMPARE(f1->Imagex0->Width(), double(float(1.385f / (4.0 / 3.0))) * 1440.199);

        QTest::mouseDClick(s.f2->Imagex.at(1), Qt::LeftButton);
        QCOMPARE(f1->Label2->caption(), QStringLiteral("1"));
        QCOMPARE(s.t.state().indexn2, QStringLiteral("1"));
        // Thumbnail 1, then its caption, came to the front; the edit boxes stay above.
        const QObjectList& kids = s.f2->Picture1->children();
        QVERIFY(kids.indexOf(s.f2->Imagex.at(1)) > kids.indexOf(s.f2->Imagex.at(2)));
        QVERIFY(kids.indexOf(s.f2->Labelx.at(1)) > kids.indexOf(s.f2->Imagex.at(1)));
        QVERIFY(kids.indexOf(s.f2->Text1) > kids.indexOf(s.f2->Labelx.at(1)));
        QVERIFY(kids.indexOf(s.f2->Text2) > kids.indexOf(s.f2->Labelx.at(1)));
        // The sheet did not move.
        QCOMPARE(s.f2->Picture1->Left(), 0.0);
        QCOMPARE(s.f2->Picture1->Top(), 120.0);
    }

    void thumbnailWithoutCaptionIsPickedAllTheSame() {
        Sheet s;
        // With labelno 0 the fourth thumbnail added through the builder gets no caption, and the
        // next check confirms that Labelx.at(4) is null.
        s.t.state().labelno = 0;
        selectNames(s.t, {"c.jpg"});
        pressAdd(s.t);
        QVERIFY(!s.f2->Labelx.at(4));
        // The missing caption must not stop the pick: Label2 and the preview still follow
        // thumbnail 4.
        QTest::mouseDClick(s.f2->Imagex.at(4), Qt::LeftButton);
        QCOMPARE(s.t.p().form1()->Label2->caption(), QStringLiteral("4"));
        QCOMPARE(s.t.p().form1()->Imagex0->picture().get(), s.f2->Imagex.at(4)->picture().get());
    }

    void captionEditor() {
        Sheet s;
        QLineEdit* box = s.f2->Text1;
        AutoLabel* c2 = s.f2->Labelx.at(2);
        QTest::mouseDClick(c2, Qt::LeftButton);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString());
        // indexn3 records which caption the edit box is working on.
        QCOMPARE(int(s.f2->indexn3), 2);
        // The box opens at the caption's left edge, 350 twips below its top, and is 2055 by 285
        // twips.
        QCOMPARE(box->pos(), QPoint(twips::toPx(c2->Left()), twips::toPx(c2->Top() + 350)));
        QCOMPARE(box->size(), QSize(twips::toPx(2055), twips::toPx(285)));

        // Typed text stays in the box when it moves to another caption.
        box->insert(QStringLiteral("桜の木"));  // typed
        AutoLabel* c3 = s.f2->Labelx.at(3);
        // Moving to another caption keeps the typed text and retargets indexn3, so Return writes
        // into caption 3 and leaves caption 2 unchanged.
        QTest::mouseDClick(c3, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("桜の木"));
        QCOMPARE(int(s.f2->indexn3), 3);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(c3->caption(), QStringLiteral("桜の木"));
        QCOMPARE(c2->caption(), QStringLiteral("b.jpg"));
        QVERIFY(!box->isVisible());
        QCOMPARE(box->text(), QString());

        // Enter in an empty box only hides it.
        QTest::mouseDClick(c2, Qt::LeftButton);
        // The keypad Enter key acts like Return; on an empty box it hides the box without writing
        // and without any message.
        QTest::keyClick(box, Qt::Key_Enter);
        QVERIFY(!box->isVisible());
        QCOMPARE(c2->caption(), QStringLiteral("b.jpg"));
        QVERIFY(s.t.platform.messages.isEmpty());
    }

    void captionEditorAfterItsCaptionWasRemoved() {
        Sheet s;
        QLineEdit* box = s.f2->Text1;
        QTest::mouseDClick(s.f2->Labelx.at(2), Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("new"));
        // The caption is unloaded while the box still targets it, so Return cannot write and a
        // single message is shown instead.
        QVERIFY(s.f2->Labelx.unload(2));
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(s.t.platform.messages.size(), 1);
        QVERIFY(s.t.platform.messages[0].text.contains(QStringLiteral("削除")));
        // Nothing else changed: the other captions, and the text typed is kept.
        QCOMPARE(s.f2->Labelx.at(1)->caption(), QStringLiteral("a.jpg"));
        QCOMPARE(s.f2->Labelx.at(3)->caption(), QStringLiteral("c.jpg"));
        QCOMPARE(box->text(), QStringLiteral("new"));
        // The failure is only reported: the program keeps running.
        QVERIFY(!s.t.p().ended());
    }

    void titleEditor() {
        Sheet s;
        AutoLabel* title = s.f2->Label1;
        QLineEdit* box = s.f2->Text2;
        title->show();
        // The title's left edge is remembered to show that a new caption does not recentre it.
        const double left = title->Left();
        QTest::mouseDClick(title, Qt::LeftButton);
        QCOMPARE(int(s.t.state().titlesel), 1);
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("アルバム一覧表示"));
        // The title editor opens 40 twips below the title's bottom edge, at its left edge,
        // starting with the current title text, and as the sheet's last child it is above all
        // other widgets.
        QCOMPARE(box->pos(), QPoint(twips::toPx(title->Left()), twips::toPx(title->Top() + title->Height() + 40)));
        const QObjectList& kids = s.f2->Picture1->children();
        QCOMPARE(kids.last(), box);

        box->clear();
        box->insert(QStringLiteral("夏の旅行"));  // typed
        // Return copies the text into the title, then hides the box and clears it.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(title->caption(), QStringLiteral("夏の旅行"));
        QCOMPARE(title->Left(), left);
        QVERIFY(!box->isVisible());
        QCOMPARE(box->text(), QString());

        // Enter with the box emptied leaves the title as it is.
        QTest::mouseDClick(title, Qt::LeftButton);
        // Clearing the box before Return leaves the title as it was.
        box->clear();
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(title->caption(), QStringLiteral("夏の旅行"));
        QVERIFY(!box->isVisible());
        // A thumbnail picked afterwards ends the title's selection.
        QTest::mouseDClick(s.f2->Imagex.at(1), Qt::LeftButton);
        // A thumbnail picked afterwards resets titlesel to 0.
        QCOMPARE(int(s.t.state().titlesel), 0);
    }

    void clickBringsACaptionToTheFront() {
        Sheet s;
        AutoLabel* c1 = s.f2->Labelx.at(1);
        // Thumbnail 1 is raised first so that caption 1 starts beneath it; a single click then
        // raises the caption above every thumbnail and caption, but not above the edit box.
        s.f2->Imagex.at(1)->raise();
        QTest::mouseClick(c1, Qt::LeftButton);
        const QObjectList& kids = s.f2->Picture1->children();
        QVERIFY(kids.indexOf(c1) > kids.indexOf(s.f2->Imagex.at(1)));
        QVERIFY(kids.indexOf(c1) > kids.indexOf(s.f2->Labelx.at(3)));
        QVERIFY(kids.indexOf(s.f2->Text1) > kids.indexOf(c1));
    }

    void timerMovesTheWindowDownOnce() {
        Sheet s;
        s.f2->Timer1->start();
        const double top = s.f2->outerTop();
        s.window()->timerTick();
        QVERIFY(!s.f2->Timer1->isActive());
        // One tick stops the timer and moves the window down by 400 twips; the window's outer
        // position is held in whole pixels, so one pixel (15 twips) of slack is allowed.
        QVERIFY(qAbs(s.f2->outerTop() - (top + 400)) <= 15);
    }
};

// QTEST_MAIN supplies main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestListWindow)
#include "test_list_window.moc"
