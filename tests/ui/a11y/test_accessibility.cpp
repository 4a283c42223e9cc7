// What assistive technology reads of the windows: labels as static text named by their
// captions, thumbnails as named graphics with their display number, the picked thumbnail
// as selected, the colour picker's drawn numbers and prompt; and the events that tell a
// reader when any of these change.
#include <QAccessible>
#include <QtTest>

#include "colour/Form4.h"
#include "common/Announce.h"
#include "single/Form3.h"
#include "ui/list/ListFixtures.h"

using namespace av;
using namespace av::test;

namespace {

// Every announcement made while it lives, as (object, event type, changed states). The
// offscreen platform has no accessibility bridge, so Qt passes no event on here; the
// end-to-end test hears the same announcements through AT-SPI.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    QAccessible::State changed;
};
class EventLog {
public:
    EventLog() {
        setAnnouncementListener([this](QAccessibleEvent& e) {
            QAccessible::State changed;
            if (e.type() == QAccessible::StateChanged)
                changed = static_cast<QAccessibleStateChangeEvent&>(e).changedStates();
            events.push_back({e.object(), e.type(), changed});
        });
    }
    ~EventLog() { setAnnouncementListener({}); }
    int count(QObject* o, QAccessible::Event type) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const Heard& h) { return h.object == o && h.type == type; }));
    }
    bool selectionChangeOf(QObject* o) const {
        return std::any_of(events.begin(), events.end(), [&](const Heard& h) {
            return h.object == o && h.type == QAccessible::StateChanged && h.changed.selected;
        });
    }
    std::vector<Heard> events;
};

QAccessibleInterface* ifaceOf(QObject* o) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    if (!i) qWarning("no accessible interface for %s", qPrintable(o->objectName()));
    return i;
}
QString nameOf(QObject* o) { return ifaceOf(o)->text(QAccessible::Name); }
QString descriptionOf(QObject* o) { return ifaceOf(o)->text(QAccessible::Description); }
bool selected(QObject* o) { return ifaceOf(o)->state().selected; }

// A started program with three thumbnails made by the list builder, with caption kind
// `labelno` ("ファイル名" is 1, "作成日時" 3), the list window placed beside the main window.
struct Sheet : ThreeThumbnailSheet {
    using ThreeThumbnailSheet::ThreeThumbnailSheet;
    ImageControl* thumb(int n) const { return f2->Imagex.at(n); }
};

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Labels the user reads, in each window, as static text named by what they show.
    void labelsAreStaticTextNamedByTheirCaption_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("name");
        QTest::newRow("album title") << "Form2.Label1" << QStringLiteral("アルバム一覧表示");
        QTest::newRow("number label") << "Form3.Label3" << QStringLiteral("  N0. 1");
        QTest::newRow("selected display number") << "Form1.Label2" << QStringLiteral("2");
        QTest::newRow("title of the display number") << "Form1.Label1" << QStringLiteral("表示番号");
        QTest::newRow("last file added") << "Form1.Label5" << QStringLiteral("/c.jpg");
        QTest::newRow("caption of thumbnail 3") << "Form2.Labelx(3)" << QStringLiteral("c.jpg");
    }
    void labelsAreStaticTextNamedByTheirCaption() {
        QFETCH(QString, which);
        QFETCH(QString, name);
        Sheet s;
        Program& p = s.t.p();
        QTest::mouseDClick(s.thumb(2), Qt::LeftButton);  // picks thumbnail 2
        const std::map<QString, AutoLabel*> labels = {
            {"Form2.Label1", p.form2()->Label1}, {"Form3.Label3", p.form3()->Label3},
            {"Form1.Label2", p.form1()->Label2}, {"Form1.Label1", p.form1()->Label1},
            {"Form1.Label5", p.form1()->Label5}, {"Form2.Labelx(3)", p.form2()->Labelx.at(3)}};
        AutoLabel* label = labels.at(which);
        QAccessibleInterface* i = ifaceOf(label);
        QVERIFY(i);
        QCOMPARE(i->role(), QAccessible::StaticText);
        QCOMPARE(i->text(QAccessible::Name), name);

        // A new text is the new name, and a reader is told so.
        EventLog log;
        label->setCaption(QStringLiteral("春の旅行"));
        QCOMPARE(i->text(QAccessible::Name), QStringLiteral("春の旅行"));
        QCOMPARE(log.count(label, QAccessible::NameChanged), 1);
        // The same text again changes nothing and says nothing.
        label->setCaption(QStringLiteral("春の旅行"));
        QCOMPARE(log.count(label, QAccessible::NameChanged), 1);
    }

    // The remark labels of the single-image window, as the mouse and the menus fill them.
    void remarkLabelsOfTheSingleImageWindow() {
        TestProgram t;
        Form3* f3 = t.p().form3();
        for (AutoLabel* l : {f3->Label1, f3->Label2, f3->Label5, f3->Label6, f3->Label9}) {
            l->setCaption(QStringLiteral("y1 / 120"));
            QCOMPARE(ifaceOf(l)->role(), QAccessible::StaticText);
            QCOMPARE(nameOf(l), QStringLiteral("y1 / 120"));
        }
    }

    // Thumbnails: graphics named by their caption, described by their display number.
    void thumbnailsAreGraphicsWithCaptionAndNumber() {
        Sheet s;
        const QStringList names = {"a.jpg", "b.jpg", "c.jpg"};
        for (int n = 1; n <= 3; ++n) {
            QAccessibleInterface* i = ifaceOf(s.thumb(n));
            QVERIFY(i);
            QCOMPARE(i->role(), QAccessible::Graphic);
            QCOMPARE(i->text(QAccessible::Name), names[n - 1]);
            QCOMPARE(i->text(QAccessible::Description), QStringLiteral("表示番号 %1").arg(n));
            QVERIFY(i->state().selectable);
            QVERIFY(!i->state().selected);
            // Found among the sheet's children, where a reader walking the tree meets it.
            QAccessibleInterface* sheet = ifaceOf(s.f2->Picture1);
            QVERIFY(sheet->indexOfChild(i) >= 0);
            QCOMPARE(sheet->child(sheet->indexOfChild(i))->object(), s.thumb(n));
        }
    }

    // The caption's text when it has one the user can see, else the file's name.
    void thumbnailNameFollowsItsCaption() {
        Sheet s(3);  // captions give the time the file was written, not its name
        const QString written = s.f2->Labelx.at(2)->caption();
        QVERIFY(!written.isEmpty());
        QVERIFY(written != QStringLiteral("b.jpg"));
        QCOMPARE(nameOf(s.thumb(2)), written);

        EventLog log;
        // Edited in place: double-click the caption, type, Enter.
        QTest::mouseDClick(s.f2->Labelx.at(2), Qt::LeftButton);
        s.f2->Text1->insert(QStringLiteral("桜の木"));  // typed
        QTest::keyClick(s.f2->Text1, Qt::Key_Return);
        QCOMPARE(nameOf(s.thumb(2)), QStringLiteral("桜の木"));
        QCOMPARE(log.count(s.thumb(2), QAccessible::NameChanged), 1);
        QCOMPARE(log.count(s.thumb(1), QAccessible::NameChanged), 0);

        // "全見出し非表示" hides every caption: each thumbnail is named by its file.
        s.t.p().form1()->menus.m11[6]->trigger();
        QCOMPARE(nameOf(s.thumb(1)), QStringLiteral("a.jpg"));
        QCOMPARE(nameOf(s.thumb(2)), QStringLiteral("b.jpg"));
        for (int n = 1; n <= 3; ++n) QCOMPARE(log.count(s.thumb(n), QAccessible::NameChanged), n == 2 ? 2 : 1);
        // "全見出し呼出" shows them again.
        s.t.p().form1()->menus.m11x->trigger();
        QCOMPARE(nameOf(s.thumb(2)), QStringLiteral("桜の木"));
        QCOMPARE(log.count(s.thumb(2), QAccessible::NameChanged), 3);
    }

    void thumbnailWithoutCaptionIsNamedByItsFile() {
        Sheet s(0);
        QVERIFY(!s.f2->Labelx.at(3));
        QCOMPARE(nameOf(s.thumb(3)), QStringLiteral("c.jpg"));
        QCOMPARE(descriptionOf(s.thumb(3)), QStringLiteral("表示番号 3"));
    }

    // The thumbnail picked by a double-click is selected; a reader hears of each change.
    void pickedThumbnailIsSelected() {
        Sheet s;
        EventLog log;
        QTest::mouseDClick(s.thumb(2), Qt::LeftButton);
        QCOMPARE(s.t.p().form1()->Label2->caption(), QStringLiteral("2"));
        QVERIFY(selected(s.thumb(2)));
        QVERIFY(!selected(s.thumb(1)));
        QVERIFY(!selected(s.thumb(3)));
        QVERIFY(log.selectionChangeOf(s.thumb(2)));
        QCOMPARE(log.count(s.thumb(2), QAccessible::Selection), 1);
        QVERIFY(!log.selectionChangeOf(s.thumb(1)));

        log.events.clear();
        QTest::mouseDClick(s.thumb(3), Qt::LeftButton);
        QVERIFY(selected(s.thumb(3)));
        QVERIFY(!selected(s.thumb(2)));
        QVERIFY(log.selectionChangeOf(s.thumb(2)));
        QVERIFY(log.selectionChangeOf(s.thumb(3)));
        QVERIFY(!log.selectionChangeOf(s.thumb(1)));

        // "表示消去" removes the picked thumbnail and empties the number: none is selected.
        QTest::mouseDClick(s.thumb(2), Qt::LeftButton);
        QTest::mouseClick(s.t.p().form1()->Command6, Qt::LeftButton);
        QCOMPARE(s.t.p().form1()->Label2->caption(), QString());
        QVERIFY(!s.thumb(2));
        QVERIFY(!selected(s.thumb(1)));
        QVERIFY(!selected(s.thumb(3)));
    }

    // Image controls off the sheet: a graphic named by its file, with no display number.
    void previewIsAGraphicNamedByItsFile() {
        Sheet s;
        QTest::mouseDClick(s.thumb(1), Qt::LeftButton);
        ImageControl* preview = s.t.p().form1()->Imagex0;
        QCOMPARE(ifaceOf(preview)->role(), QAccessible::Graphic);
        QCOMPARE(nameOf(preview), QStringLiteral("a.jpg"));
        QCOMPARE(descriptionOf(preview), QString());
        QVERIFY(!ifaceOf(preview)->state().selectable);
    }

    // The colour picker draws its numbers and prompt: each is static text in its window.
    void colourPickerNumbersAndPrompt() {
        TestProgram t;
        t.p().form1()->menus.m72->trigger();
        Form4* picker = t.p().form4();
        QVERIFY(picker->isVisible());
        QAccessibleInterface* window = ifaceOf(picker);
        QStringList texts;
        QList<QRect> places;
        for (int k = 0; k < window->childCount(); ++k) {
            QAccessibleInterface* c = window->child(k);
            QVERIFY(c);
            QCOMPARE(window->indexOfChild(c), k);
            QCOMPARE(c->parent()->object(), picker);
            if (c->role() != QAccessible::StaticText || c->object()->isWidgetType()) continue;
            texts << c->text(QAccessible::Name);
            places << c->rect();
        }
        QStringList expected;
        for (int n = 0; n <= 15; ++n) expected << QString::number(n);
        expected << QStringLiteral("指定色をクリックしてください。");
        QCOMPARE(texts, expected);
        // Each stands where it is drawn: the numbers in a row above the swatches, each
        // over its swatch, the prompt below them; all inside the window.
        const QRect inside(picker->mapToGlobal(QPoint(0, 0)), picker->size());
        for (int k = 0; k < places.size(); ++k) QVERIFY2(inside.contains(places[k]), qPrintable(texts[k]));
        for (int n = 0; n <= 15; ++n) {
            const QRect swatch(picker->Labelx.at(n)->mapToGlobal(QPoint(0, 0)), picker->Labelx.at(n)->size());
            QVERIFY2(places[n].center().y() < swatch.top(), qPrintable(texts[n]));
            QVERIFY2(places[n].left() >= swatch.left() && places[n].left() < swatch.right(), qPrintable(texts[n]));
        }
        QVERIFY(places[16].top() > picker->Labelx.at(79)->mapToGlobal(QPoint(0, 0)).y());
        // A reader pointing at the prompt finds it.
        QCOMPARE(window->childAt(places[16].center().x(), places[16].center().y())->text(QAccessible::Name),
                 expected.last());
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
