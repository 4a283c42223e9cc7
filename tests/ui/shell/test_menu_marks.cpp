// Menu marks as on Windows: an item that can carry a check shows nothing while unchecked
// and the check while checked. Compared pixel for pixel with a plain item of the same menu.
#include <QMenu>
#include <QtTest>

#include "shell/Form1.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {

// The menu on the screen and its picture.
QImage shownMenu(QMenu* menu) {
    menu->popup(QPoint(10, 10));
    if (!QTest::qWaitForWindowExposed(menu)) return {};
    return menu->grab().toImage();
}

// Where the text of a plain item starts: its first column, after the menu's border, that
// is not all background.
int textStart(const QImage& menu, const QRect& item) {
    const QImage row = menu.copy(item);
    const QRgb background = row.pixel(2, row.height() / 2);
    for (int x = 2; x < row.width(); ++x)
        for (int y = 2; y < row.height() - 2; ++y)
            if (row.pixel(x, y) != background) return x;
    return row.width();
}

// The mark column of an item: from the menu's border to where the text starts, where the
// check is drawn. The border, drawn over the outer items' edges, is left out.
QImage markArea(const QImage& menu, const QRect& item, int textX) {
    return menu.copy(QRect(item.left() + 2, item.top() + 2, textX - 2, item.height() - 4));
}

}  // namespace

class TestMenuMarks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        TestProgram t;  // installs the program's menu style, as start-up does
    }

    // Three items of the same text: the unchecked one must look exactly like the plain one,
    // the checked one must differ from it, and only in the mark column. They stand between
    // two other items, away from the menu's border.
    void uncheckedItemLooksPlainCheckedItemShowsTheCheck() {
        QMenu menu;
        menu.addAction(QStringLiteral("上"));
        QAction* plain = menu.addAction(QStringLiteral("見出しなし"));
        QAction* unchecked = menu.addAction(QStringLiteral("見出しなし"));
        unchecked->setCheckable(true);
        QAction* checked = menu.addAction(QStringLiteral("見出しなし"));
        checked->setCheckable(true);
        checked->setChecked(true);
        menu.addAction(QStringLiteral("下"));
        const QImage shot = shownMenu(&menu);
        QVERIFY(!shot.isNull());
        const QRect rp = menu.actionGeometry(plain), ru = menu.actionGeometry(unchecked),
                    rc = menu.actionGeometry(checked);
        QCOMPARE(ru.size(), rp.size());
        QCOMPARE(rc.size(), rp.size());

        QCOMPARE(shot.copy(ru), shot.copy(rp));
        const int textX = textStart(shot, rp);
        QVERIFY(markArea(shot, rc, textX) != markArea(shot, rp, textX));
        // The text and the rest of the row are drawn as for a plain item.
        const QRect rest(textX, 0, rp.width() - textX, rp.height());
        QCOMPARE(shot.copy(rc).copy(rest), shot.copy(rp).copy(rest));
        menu.hide();
    }

    // The program's own menu "アルバム見出": "無し" checked at start, "有り" unchecked and
    // "表示内容設定" a plain command.
    void programMenuShowsOnlyTheCheckedMark() {
        TestProgram t;
        const Form1Menus& m = t.p().form1()->menus;
        QMenu* menu = m.al1->menu();
        QVERIFY(menu);
        QVERIFY(m.al11[0]->isChecked());
        QVERIFY(m.al11[1]->isCheckable() && !m.al11[1]->isChecked());
        QVERIFY(!m.al11[2]->isCheckable());
        const QImage shot = shownMenu(menu);
        QVERIFY(!shot.isNull());
        const QRect plain = menu->actionGeometry(m.al11[2]);
        const int textX = textStart(shot, plain);
        const QImage plainMark = markArea(shot, plain, textX);
        QCOMPARE(markArea(shot, menu->actionGeometry(m.al11[1]), textX), plainMark);
        QVERIFY(markArea(shot, menu->actionGeometry(m.al11[0]), textX) != plainMark);
        menu->hide();
    }
};

QTEST_MAIN(TestMenuMarks)
#include "test_menu_marks.moc"
