// The sheet's undo history: every kind of change done, undone and redone, compared through
// the sheet file (byte for byte) and the list window's pixels; random runs of changes,
// undos and redos against the states saved along the way; the items and keys.
#include <QAction>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QUndoStack>
#include <QtTest>
#include <functional>

#include "colour/ColourPicker.h"
#include "history/SheetHistory.h"
#include "list/ListWindow.h"
#include "output/Form6.h"
#include "sheetfile/SheetCapture.h"
#include "sheetfile/SheetJson.h"
#include "../list/ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

QAction* item(Program& p, const char* name) { return p.form1()->findChild<QAction*>(QString::fromLatin1(name)); }

// The sheet as its sheet file holds it: places, numbers, maxid, layout state, styles.
QByteArray sheetBytes(Program& p, const QString& folder) {
    return sheetfile::toJson(sheetfile::captureSheet(p, folder));
}

// Where two sheet files differ first, line by line, to read in a failure.
QString firstDifference(const QByteArray& actual, const QByteArray& expected) {
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray x = a.value(i), y = e.value(i);
        if (x != y)
            return QStringLiteral("line %1: %2 | expected %3 (before: %4)")
                .arg(i + 1)
                .arg(QString::fromUtf8(x.trimmed()), QString::fromUtf8(y.trimmed()),
                     QString::fromUtf8(e.mid(std::max<qsizetype>(0, i - 6), 6).join(' ').simplified()));
    }
    return {};
}

#define COMPARE_SHEETS(actual, expected)                         \
    do {                                                         \
        const QByteArray a_ = (actual), e_ = (expected);         \
        QVERIFY2(a_ == e_, qPrintable(firstDifference(a_, e_))); \
    } while (false)

// The list window at one size (the window's own size is not the sheet's).
QImage listPixels(Program& p) {
    Form2* f2 = p.form2();
    QTest::qWait(0);
    f2->resize(900, 640);
    return f2->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A sheet of four captioned thumbnails, one removed, the title shown, the sheet moved a
// little: most of what a change can touch is there to be changed.
struct Sheet {
    TestProgram t;
    PictureFolder pics;
    QString otherSheet;  // a sheet file of a different sheet, to open
    Program& p() { return t.p(); }
    Form1* f1() { return t.p().form1(); }
    Form2* f2() { return t.p().form2(); }

    Sheet() {
        pics.make(QStringLiteral("a.jpg"), 192, 144, QColor(200, 40, 40));
        pics.make(QStringLiteral("b.jpg"), 144, 192, QColor(40, 160, 40));
        pics.make(QStringLiteral("c.jpg"), 96, 96, QColor(40, 40, 200));
        pics.make(QStringLiteral("d.jpg"), 120, 60, QColor(200, 200, 40));
        pics.make(QStringLiteral("e.jpg"), 80, 120, QColor(160, 40, 160));
        // Written in the order e, d, c, b, a: sorted by their times the sheet turns round.
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
            QFile f(pics.file(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2024, 5, 10 - name[0] + 'a'), QTime(9, 0)),
                                  QFileDevice::FileModificationTime));
        }
        f1()->menus.m11[1]->trigger();  // captions: file name
        choose(t, pics, {"a.jpg", "b.jpg"});
        pressAdd(t);
        f1()->menus.m11[5]->trigger();  // captions: display number
        choose(t, pics, {"c.jpg", "d.jpg"});
        pressAdd(t);
        f1()->menus.al11[1]->trigger();  // the album title shown
        f2()->showNormal();
        f2()->resize(900, 640);
        f2()->move(0, 400);
        QVERIFY(QTest::qWaitForWindowExposed(f2()));
        otherSheet = pics.file(QStringLiteral("other.avsheet"));
        {
            TestProgram other;
            other.p().form1()->menus.m11[2]->trigger();
            choose(other, pics, {"e.jpg", "a.jpg", "c.jpg"});
            pressAdd(other);
            other.p().form1()->menus.m131[1]->trigger();
            other.platform.fileAnswers.enqueue(otherSheet);
            item(other.p(), "saveSheet")->trigger();
            QVERIFY(QFileInfo(otherSheet).isFile());
        }
        QVERIFY(t.platform.messages.isEmpty());
    }

    void select(int n) {
        p().state.titlesel = 0;
        f1()->Label2->setCaption(QString::number(n));
        p().state.indexn2 = QString::number(n);
    }
    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    QByteArray bytes() { return sheetBytes(p(), pics.path()); }
    list::ListWindow* listWindow() { return f2()->findChild<list::ListWindow*>(); }
};

struct ChangeCase {
    const char* name;
    const char* step;  // the step as the items name it
    std::function<void(Sheet&)> make;
    std::function<void(Sheet&)> prepare = nullptr;  // a state the change needs, made first
};

const std::vector<ChangeCase>& changeCases() {
    static const std::vector<ChangeCase> cases = {
        {"remove a thumbnail", "表示消去",
         [](Sheet& s) {
             s.select(2);
             s.click(s.f1()->Command6);
         }},
        {"clear the sheet", "全消去", [](Sheet& s) { s.click(s.f1()->Command9); }},
        {"move a thumbnail", "画像の移動",
         [](Sheet& s) {
             s.select(1);
             s.click(s.f1()->Command1);
         }},
        {"move the sheet", "一覧の移動",
         [](Sheet& s) {
             s.f1()->Check3->setChecked(true);
             s.click(s.f1()->Command4);
         }},
        {"move the title", "アルバム見出しの移動",
         [](Sheet& s) {
             s.p().state.titlesel = 1;
             s.click(s.f1()->Command3);
         }},
        {"sheet dragged", "一覧の移動",
         [](Sheet& s) {
             // The thumbnail pressed keeps the mouse until the release, as the window system does.
             const auto& thumbs = s.f2()->Imagex.elements();
             if (thumbs.empty()) return;
             ImageControl* source = thumbs.begin()->second;
             const QPoint press(10, 10);
             QTest::mousePress(source, Qt::LeftButton, {}, press);
             QTest::mouseMove(source, press + QPoint(40, 30));
             QTest::mouseMove(source, press + QPoint(80, 60));
             QTest::mouseRelease(source, Qt::LeftButton, {}, press + QPoint(80, 60));
         }},
        {"sheet to the origin", "一覧の原点移動", [](Sheet& s) { s.click(s.f1()->Command5); }},
        {"caption edited in place", "見出しの書き換え",
         [](Sheet& s) {
             s.listWindow()->openCaptionEditor(2);
             s.f2()->Text1->setText(QStringLiteral("海辺の凧"));
             QTest::keyClick(s.f2()->Text1, Qt::Key_Return);
         }},
        {"title edited in place", "アルバム見出しの書き換え",
         [](Sheet& s) {
             s.listWindow()->openTitleEditor();
             s.f2()->Text2->setText(QStringLiteral("家族旅行"));
             QTest::keyClick(s.f2()->Text2, Qt::Key_Return);
         }},
        {"caption kind", "見出しの種類", [](Sheet& s) { s.f1()->menus.m11[3]->trigger(); }},
        {"every caption hidden", "見出しの種類", [](Sheet& s) { s.f1()->menus.m11[6]->trigger(); }},
        {"every caption called back", "全見出し呼出", [](Sheet& s) { s.f1()->menus.m11x->trigger(); },
         [](Sheet& s) {
             s.f2()->Labelx.at(3)->hide();
             s.f2()->Label1->hide();
         }},
        {"title hidden", "アルバム見出しの表示", [](Sheet& s) { s.f1()->menus.al11[0]->trigger(); }},
        {"title text, size and font", "アルバム見出しの内容",
         [](Sheet& s) {
             s.t.platform.modalAnswers.enqueue([](QWidget* w) {
                 auto* f6 = static_cast<Form6*>(w);
                 f6->Text1->setText(QStringLiteral("春の庭"));
                 f6->Combo1->setCurrentText(QStringLiteral("24"));
             });
             s.f1()->menus.al11[2]->trigger();
         }},
        {"captions see-through", "見出しの背景", [](Sheet& s) { s.f1()->menus.m121[1]->trigger(); }},
        {"caption frames off", "見出し枠", [](Sheet& s) { s.f1()->menus.m131[1]->trigger(); }},
        {"caption font size", "見出しの文字サイズ", [](Sheet& s) { s.f1()->menus.m141[2]->trigger(); }},
        {"caption colour", "見出しの背景色",
         [](Sheet& s) {
             s.p().state.midasicol = 1;
             colour::applyPickedColour(s.p(), QColor(255, 250, 170));
         }},
        {"background colour", "背景色", [](Sheet& s) { colour::applyPickedColour(s.p(), QColor(40, 70, 110)); }},
        {"thumbnail box", "画像サイズ", [](Sheet& s) { s.f1()->menus.m21[0]->trigger(); }},
        {"sheet width", "一覧表台紙幅", [](Sheet& s) { s.f1()->menus.scwid11[1]->trigger(); }},
        {"spacing", "横幅間隔", [](Sheet& s) { s.f1()->menus.m221[1]->trigger(); }},
        {"picture frames", "画像枠", [](Sheet& s) { s.f1()->menus.m711[0]->trigger(); }},
        {"thumbnails added", "選択決定",
         [](Sheet& s) {
             choose(s.t, s.pics, {"e.jpg", "a.jpg"});
             pressAdd(s.t);
         }},
        {"sheet sorted by date taken", "撮影日時順の並べ替え",
         [](Sheet& s) { item(s.p(), "sortSheetByDateTaken")->trigger(); }},
        {"sheet sorted after a removal and a move", "撮影日時順の並べ替え",
         [](Sheet& s) { item(s.p(), "sortSheetByDateTaken")->trigger(); },
         [](Sheet& s) {
             // A gap in the numbers, and a caption raised above the others by the move.
             s.select(2);
             s.click(s.f1()->Command6);
             s.select(1);
             s.click(s.f1()->Command1);
             s.f1()->Check3->setChecked(false);
         }},
        {"sheet file opened", "一覧を開く",
         [](Sheet& s) {
             s.t.platform.fileAnswers.enqueue(s.otherSheet);
             item(s.p(), "openSheet")->trigger();
         }},
    };
    return cases;
}

const ChangeCase* findCase(const QString& name) {
    for (const ChangeCase& c : changeCases())
        if (QString::fromUtf8(c.name) == name) return &c;
    return nullptr;
}

}  // namespace

class TestSheetHistory : public QObject {
    Q_OBJECT
private slots:
    void everyChangeIsUndoneAndRedoneExactly_data() {
        QTest::addColumn<QString>("name");
        for (const ChangeCase& c : changeCases()) QTest::newRow(c.name) << QString::fromUtf8(c.name);
    }
    void everyChangeIsUndoneAndRedoneExactly() {
        QFETCH(QString, name);
        const ChangeCase* change = findCase(name);
        QVERIFY(change);
        Sheet s;
        Program& p = s.p();
        QAction* undo = item(p, "undoSheet");
        QAction* redo = item(p, "redoSheet");
        QVERIFY(undo && redo);
        if (change->prepare) change->prepare(s);
        const int stepsBefore = history::SheetHistory::of(p).count();
        // Earlier steps (making the sheet) stay undoable; the change adds one on top.
        const QByteArray before = s.bytes();
        const QImage pixelsBefore = listPixels(p);

        change->make(s);
        QVERIFY(s.t.platform.messages.isEmpty());
        const QByteArray after = s.bytes();
        QVERIFY2(after != before, "the change changes the sheet");
        const QImage pixelsAfter = listPixels(p);
        QCOMPARE(history::SheetHistory::of(p).count(), stepsBefore + 1);
        QCOMPARE(undo->text(), QStringLiteral("元に戻す：") + QString::fromUtf8(change->step));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("やり直し"));

        undo->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        QCOMPARE(listPixels(p), pixelsBefore);
        QCOMPARE(redo->text(), QStringLiteral("やり直し：") + QString::fromUtf8(change->step));

        redo->trigger();
        COMPARE_SHEETS(s.bytes(), after);
        QCOMPARE(listPixels(p), pixelsAfter);

        // Twice over: what an undo puts back can be changed and put back again.
        undo->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        redo->trigger();
        COMPARE_SHEETS(s.bytes(), after);
        QVERIFY(s.t.platform.messages.isEmpty());
    }

    // Changes, undos and redos drawn at random (a fixed seed) against the sheet files saved
    // along the way; at the end every step is undone back to the empty sheet.
    void randomChangesUndosAndRedos() {
        Sheet s;
        Program& p = s.p();
        history::SheetHistory& h = history::SheetHistory::of(p);
        QAction* undo = item(p, "undoSheet");
        QAction* redo = item(p, "redoSheet");
        // What the steps kept so far lead to: states[i] is the sheet after i steps.
        std::vector<QByteArray> states;
        {
            // The whole history back to the empty sheet, then forward again.
            TestProgram empty;
            states.push_back(sheetBytes(empty.p(), s.pics.path()));
        }
        while (h.canUndo()) undo->trigger();
        COMPARE_SHEETS(s.bytes(), states[0]);
        const QImage emptyPixels = listPixels(p);
        while (h.canRedo()) {
            redo->trigger();
            states.push_back(s.bytes());
        }
        std::size_t at = states.size() - 1;

        QRandomGenerator random(20240611);
        const std::vector<ChangeCase>& cases = changeCases();
        for (int round = 0; round < 120; ++round) {
            const int pick = static_cast<int>(random.bounded(10));
            if (pick < 3 && h.canUndo()) {
                undo->trigger();
                --at;
                COMPARE_SHEETS(s.bytes(), states[at]);
            } else if (pick < 5 && h.canRedo()) {
                redo->trigger();
                ++at;
                COMPARE_SHEETS(s.bytes(), states[at]);
            } else {
                const ChangeCase& c = cases[random.bounded(static_cast<quint32>(cases.size()))];
                const int index = h.stack().index();
                // A removal needs a thumbnail to remove: the first one there is.
                if (QString::fromUtf8(c.step) == QStringLiteral("表示消去")) {
                    const auto& thumbs = s.f2()->Imagex.elements();
                    if (thumbs.size() < 2) continue;
                    s.select(thumbs.begin()->first);
                    s.click(s.f1()->Command6);
                } else if (QString::fromUtf8(c.step) == QStringLiteral("画像の移動")) {
                    const auto& thumbs = s.f2()->Imagex.elements();
                    if (thumbs.empty()) continue;
                    s.select(thumbs.rbegin()->first);
                    s.click(s.f1()->Command2);
                } else {
                    c.make(s);
                }
                s.t.platform.messages.clear();
                s.t.platform.modalAnswers.clear();
                s.f1()->Check3->setChecked(false);
                if (h.stack().index() == index) {
                    // No step: the sheet did not change.
                    COMPARE_SHEETS(s.bytes(), states[at]);
                    continue;
                }
                // A new step drops the steps that could have been redone.
                QVERIFY(!h.canRedo());
                states.resize(at + 1);
                states.push_back(s.bytes());
                ++at;
            }
        }
        while (h.canUndo()) {
            undo->trigger();
            --at;
            COMPARE_SHEETS(s.bytes(), states[at]);
        }
        QCOMPARE(at, std::size_t(0));
        QCOMPARE(listPixels(p), emptyPixels);
        // And forward again to the full sheet of the start, while that is still kept.
        while (h.canRedo() && at + 1 < states.size()) {
            redo->trigger();
            ++at;
            COMPARE_SHEETS(s.bytes(), states[at]);
        }
    }

    // A removal undone gives back the same display number; numbers are not handed out
    // again, and an addition undone takes maxid and the next place back with it.
    void displayNumbersComeBackAndAreNotReused() {
        Sheet s;
        Program& p = s.p();
        QAction* undo = item(p, "undoSheet");
        const PicturePtr picture = s.f2()->Imagex.at(2)->picture();
        QVERIFY(picture);
        s.select(2);
        s.click(s.f1()->Command6);
        QVERIFY(!s.f2()->Imagex.exists(2));
        const QByteArray removed = s.bytes();
        choose(s.t, s.pics, {"e.jpg"});
        pressAdd(s.t);
        QCOMPARE(p.state.maxid, std::int16_t(5));
        QVERIFY(s.f2()->Imagex.exists(5));
        const QByteArray added = s.bytes();
        undo->trigger();
        QCOMPARE(p.state.maxid, std::int16_t(4));
        COMPARE_SHEETS(s.bytes(), removed);
        undo->trigger();
        QVERIFY(s.f2()->Imagex.exists(2));
        QCOMPARE(s.f2()->Labelx.at(2)->caption(), QStringLiteral("b.jpg"));
        // The same picture object, not a copy of it.
        QCOMPARE(s.f2()->Imagex.at(2)->picture().get(), picture.get());
        // Removed again (a new step: what could be redone is gone) and added again, the
        // picture takes number 5 and the place it had.
        QVERIFY(item(p, "redoSheet")->isEnabled());
        s.select(2);
        s.click(s.f1()->Command6);
        QVERIFY(!item(p, "redoSheet")->isEnabled());
        choose(s.t, s.pics, {"e.jpg"});
        pressAdd(s.t);
        COMPARE_SHEETS(s.bytes(), added);
    }

    // Restyles mixed with changes of single captions, undone all the way and redone: each
    // caption comes back at the size its text had in the look of that moment (a caption
    // re-typed or removed between two restyles is sized from its own text, not from the size
    // it had before).
    void restylesAndCaptionChangesUndoneInTurn() {
        Sheet s;
        Program& p = s.p();
        QAction* undo = item(p, "undoSheet");
        QAction* redo = item(p, "redoSheet");
        std::vector<QByteArray> states{s.bytes()};
        std::vector<QImage> pixels{listPixels(p)};
        const std::vector<std::function<void()>> changes = {
            [&] { s.f1()->menus.m141[2]->trigger(); },  // "見出しの文字サイズ"
            [&] {
                s.select(2);
                s.click(s.f1()->Command6);
            },
            [&] {
                s.listWindow()->openCaptionEditor(3);
                s.f2()->Text1->setText(QStringLiteral("海辺の凧と長い見出し"));
                QTest::keyClick(s.f2()->Text1, Qt::Key_Return);
            },
            [&] { s.f1()->menus.m131[1]->trigger(); },  // "見出し枠"
            [&] { s.f1()->menus.m141[0]->trigger(); },
            [&] {
                s.listWindow()->openCaptionEditor(4);
                s.f2()->Text1->setText(QStringLiteral("4番"));
                QTest::keyClick(s.f2()->Text1, Qt::Key_Return);
            },
        };
        for (const auto& change : changes) {
            change();
            states.push_back(s.bytes());
            QVERIFY(states.back() != states[states.size() - 2]);
            pixels.push_back(listPixels(p));
        }
        QVERIFY(s.t.platform.messages.isEmpty());
        for (std::size_t at = changes.size(); at-- > 0;) {
            undo->trigger();
            COMPARE_SHEETS(s.bytes(), states[at]);
            QCOMPARE(listPixels(p), pixels[at]);
        }
        for (std::size_t at = 1; at <= changes.size(); ++at) {
            redo->trigger();
            COMPARE_SHEETS(s.bytes(), states[at]);
            QCOMPARE(listPixels(p), pixels[at]);
        }
    }

    // A clear undone puts back the very thumbnails and captions it took off (making ten
    // thousand again would be slow); dropped from the history while done, they go.
    void aClearUndoneGivesBackTheSameControls() {
        Sheet s;
        Program& p = s.p();
        // Guarded: a control destroyed on the way reads as null, not as a new one made at
        // the same address.
        const QPointer<ImageControl> thumbnail = s.f2()->Imagex.at(3);
        const QPointer<AutoLabel> caption = s.f2()->Labelx.at(3);
        QVERIFY(thumbnail && caption);
        const QByteArray before = s.bytes();
        s.click(s.f1()->Command9);
        QVERIFY(s.f2()->Imagex.elements().empty());
        item(p, "undoSheet")->trigger();
        QVERIFY(thumbnail && caption);
        QCOMPARE(s.f2()->Imagex.at(3), thumbnail.data());
        QCOMPARE(s.f2()->Labelx.at(3), caption.data());
        COMPARE_SHEETS(s.bytes(), before);
        item(p, "redoSheet")->trigger();
        history::SheetHistory::of(p).stack().clear();
        QVERIFY(thumbnail.isNull());
    }

    // A run of "選択決定" undone and redone gives back the very thumbnails and captions it
    // placed, with their picture objects (nothing is decoded again), also when steps undone
    // and redone since made some of them again; dropped from the history while undone, they go.
    void anAdditionRedoneGivesBackTheSameControls() {
        Sheet s;
        Program& p = s.p();
        QAction* undo = item(p, "undoSheet");
        QAction* redo = item(p, "redoSheet");
        const QByteArray before = s.bytes();
        choose(s.t, s.pics, {"e.jpg", "a.jpg"});
        pressAdd(s.t);
        const QByteArray after = s.bytes();
        const QPointer<ImageControl> thumbnail = s.f2()->Imagex.at(6);
        const QPointer<AutoLabel> caption = s.f2()->Labelx.at(6);
        QVERIFY(thumbnail && caption);
        const Picture* picture = thumbnail->picture().get();
        undo->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        QVERIFY(!s.f2()->Imagex.exists(6));
        redo->trigger();
        COMPARE_SHEETS(s.bytes(), after);
        QCOMPARE(s.f2()->Imagex.at(6), thumbnail.data());
        QCOMPARE(s.f2()->Labelx.at(6), caption.data());
        QCOMPARE(s.f2()->Imagex.at(6)->picture().get(), picture);

        // Thumbnail 5 removed, the removal undone (a new control for 5), then the run undone
        // and redone: the controls there when it was undone are the ones put back.
        s.select(5);
        s.click(s.f1()->Command6);
        const QByteArray removed = s.bytes();
        undo->trigger();
        COMPARE_SHEETS(s.bytes(), after);
        undo->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        redo->trigger();
        COMPARE_SHEETS(s.bytes(), after);
        redo->trigger();
        COMPARE_SHEETS(s.bytes(), removed);
        undo->trigger();
        undo->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        QVERIFY(thumbnail);
        s.f1()->menus.m131[1]->trigger();  // a new step: the run can no longer be redone
        QVERIFY(!redo->isEnabled());
        QVERIFY(thumbnail.isNull());
    }

    // A run of "選択決定" is one step; what the user changes while its dialogs are open
    // (here a caption removed and every caption's frame) becomes part of that step.
    void changesDuringARunArePartOfItsStep() {
        Sheet s;
        Program& p = s.p();
        history::SheetHistory& h = history::SheetHistory::of(p);
        const QByteArray before = s.bytes();
        const int steps = h.count();
        s.f1()->Check2->setChecked(true);  // "表示確認": each picture is confirmed first
        int asked = 0;
        bool undoOffed = true;
        s.t.platform.onMessage = [&](const ShownMessage&) {
            if (asked++ == 0) {
                undoOffed = !item(p, "undoSheet")->isEnabled();
                s.select(1);
                s.click(s.f1()->Command6);
                s.f1()->menus.m131[1]->trigger();
            }
        };
        choose(s.t, s.pics, {"e.jpg", "a.jpg"});
        pressAdd(s.t);
        s.t.platform.onMessage = nullptr;
        QCOMPARE(asked, 2);
        QVERIFY2(undoOffed, "no undo while the run goes on");
        QCOMPARE(p.state.maxid, std::int16_t(6));
        QVERIFY(!s.f2()->Imagex.exists(1));
        QCOMPARE(h.count(), steps + 1);
        QCOMPARE(h.undoText(), QStringLiteral("選択決定"));
        const QByteArray after = s.bytes();
        item(p, "undoSheet")->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        item(p, "redoSheet")->trigger();
        COMPARE_SHEETS(s.bytes(), after);
    }

    // A clear while a run waits on the user, after it placed a thumbnail: undone, the run's
    // step gives back the sheet of before the run, without the thumbnail it had placed.
    void aClearDuringARunIsUndoneWithIt() {
        Sheet s;
        Program& p = s.p();
        const QByteArray before = s.bytes();
        s.f1()->Check2->setChecked(true);  // "表示確認"
        int asked = 0;
        s.t.platform.onMessage = [&](const ShownMessage&) {
            if (asked++ == 1) s.click(s.f1()->Command9);
        };
        choose(s.t, s.pics, {"e.jpg", "a.jpg"});
        pressAdd(s.t);
        s.t.platform.onMessage = nullptr;
        QCOMPARE(asked, 2);
        QCOMPARE(p.state.maxid, std::int16_t(1));
        const QByteArray after = s.bytes();
        item(p, "undoSheet")->trigger();
        COMPARE_SHEETS(s.bytes(), before);
        item(p, "redoSheet")->trigger();
        COMPARE_SHEETS(s.bytes(), after);
    }

    // Nothing changed, no step; the messages are the ones the program always gave.
    void refusedChangesMakeNoStepAndKeepTheirMessages() {
        Sheet s;
        Program& p = s.p();
        history::SheetHistory& h = history::SheetHistory::of(p);
        const int steps = h.count();
        p.state.indexn2.clear();
        s.f1()->Label2->setCaption(QString());
        s.click(s.f1()->Command6);
        s.select(4);  // the highest number stays
        s.click(s.f1()->Command6);
        s.f1()->Check3->setChecked(false);
        p.state.indexn2.clear();
        s.click(s.f1()->Command1);
        QCOMPARE(s.t.platform.messages.size(), 3);
        QCOMPARE(s.t.platform.messages[0].text,
                 QStringLiteral("表示消去したい画像をクリックして\n選択してから消去を実行してください。"));
        QCOMPARE(s.t.platform.messages[1].text, QStringLiteral("最後の画像は削除できません。"));
        QCOMPARE(s.t.platform.messages[2].text,
                 QStringLiteral("移動したい画像をクリックして\n選択してから移動を実行してください。"));
        for (const ShownMessage& m : s.t.platform.messages) QCOMPARE(m.title, QStringLiteral("メッセージ"));
        QCOMPARE(h.count(), steps);
    }

    void theItemsStandInTheExtrasMenuWithTheirKeys() {
        TestProgram t;
        Program& p = t.p();
        QAction* undo = item(p, "undoSheet");
        QAction* redo = item(p, "redoSheet");
        QVERIFY(undo && redo);
        QCOMPARE(undo->text(), QStringLiteral("元に戻す"));
        QCOMPARE(redo->text(), QStringLiteral("やり直し"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(redo->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                                         QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
        const QList<QAction*> top = p.form1()->menuBar()->actions();
        QCOMPARE(top.last()->text(), QStringLiteral("拡張"));
        QVERIFY(top.last()->menu()->actions().contains(undo));
        QVERIFY(p.form2()->actions().contains(undo));
        QVERIFY(p.form2()->actions().contains(redo));
    }

    // Ctrl+Z and Ctrl+Y typed in the list window and in the main window.
    void theKeysUndoAndRedoInBothWindows() {
        Sheet s;
        Program& p = s.p();
        const QByteArray before = s.bytes();
        s.f1()->menus.m131[1]->trigger();
        const QByteArray after = s.bytes();
        QVERIFY(after != before);
        for (QWidget* w : {static_cast<QWidget*>(s.f2()), static_cast<QWidget*>(s.f1())}) {
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
            COMPARE_SHEETS(s.bytes(), before);
            QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
            COMPARE_SHEETS(s.bytes(), after);
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            COMPARE_SHEETS(s.bytes(), after);
        }
        Q_UNUSED(p);
    }
};

QTEST_MAIN(TestSheetHistory)
#include "test_sheet_history.moc"
