/*
 * Starts the program through TestProgram and checks what the other windows rely on: the shared
 * AppState values, each window's visibility and controls, the menu check marks and captions, and
 * where Form1's controls stand in pixels. Settings files that are missing, malformed or not
 * Shift_JIS must stop the start with one message and one quit. No window may be visible and the
 * file must be left as it was. Tests that set the screen or the file pass false to build the
 * program without starting it, then call start() themselves. The last tests check that each way of
 * closing ends the program once and that F1 and F2 bring a minimised window back.
 */
#include <QMenu>
#include <QMenuBar>
#include <QStringEncoder>
#include <QtTest>

#include "list/Form2.h"
#include "shell/Form1.h"
#include "shell/Form7.h"
#include "single/Form3.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {
// Encodes test text into Shift_JIS bytes, the encoding the settings rows below are written in.
QByteArray sjis(const QString& s) {
    QStringEncoder enc("Shift_JIS");
    return enc(s);
}
const QString kFailure = QStringLiteral("初期設定データファイル KELM01.INI  が無いか。壊れています。起動できません。");

// Collects the object names of checked actions group by group, in the fixed order listed. The
// expected list therefore follows that order and not menu order, and a group with nothing checked
// adds nothing.
QStringList checkedItems(const Form1Menus& m) {
    QStringList out;
    for (const auto* group : {&m.f11, &m.p11, &m.clip11, &m.m11, &m.al11, &m.m121, &m.m131, &m.m141, &m.m21, &m.scwid11,
                              &m.m221, &m.m31, &m.m711, &m.m731, &m.shows11})
        for (QAction* a : *group)
            if (a->isChecked()) out << a->objectName();
    return out;
}
}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void startsWithTheStateTheOtherWindowsRelyOn() {
        TestProgram t;
        QVERIFY(t.started);
        QVERIFY(t.platform.messages.isEmpty());
        AppState& s = t.state();
        // 15360 x 11520 twips is the test screen at 15 twips per pixel, and the single-picture
        // size and the free-size box both start at it.
        QCOMPARE(s.sw, 15360.0);
        QCOMPARE(int(s.pwidth3), 15360);
        QCOMPARE(int(s.pheight3), 11520);
        QCOMPARE(s.scrwidth, 15360.0f);
        QCOMPARE(s.scrheight, 11520.0f);
        QCOMPARE(s.oritu, 0.0f);
        QCOMPARE(int(s.layout.topmargin), 720);
        QCOMPARE(int(s.layout.xspace), 120);
        QCOMPARE(int(s.layout.yspace), 350);
        QCOMPARE(int(s.layout.midasix), 0);
        QCOMPARE(int(s.layout.midasiy), -280);

        Form1* f1 = t.p().form1();
        QVERIFY(f1->isVisible());
        QCOMPARE(f1->windowTitle(), QStringLiteral("操作メニュ"));
        QVERIFY(!f1->Timer1->isActive());
        // "5" is index 1 of the six listed items.
        QCOMPARE(f1->Combo1->currentText(), QStringLiteral("5"));
        QStringList items;
        for (int i = 0; i < f1->Combo1->count(); ++i) items << f1->Combo1->itemText(i);
        QCOMPARE(items, (QStringList{"3", "5", "7", "10", "15", "20"}));

        Form2* f2 = t.p().form2();
        QVERIFY(!f2->isVisible());
        QCOMPARE(f2->Picture1->Width(), 15360.0);
        QCOMPARE(f2->Picture1->Height(), 11520.0);
        QVERIFY(f2->Imagex.templ()->border());
        QVERIFY(f2->Labelx.templ()->border());
        QVERIFY(f2->Labelx.templ()->isHidden());
        QVERIFY(f2->Imagex.templ()->isHidden());
        QVERIFY(f2->Text1->isHidden());
        QVERIFY(f2->Text2->isHidden());
        QVERIFY(f2->Label1->isHidden());

        Form3* f3 = t.p().form3();
        QVERIFY(!f3->isVisible());
        QCOMPARE(f3->Label3->caption(), QStringLiteral("  N0. 1"));
        QVERIFY(!f3->Label3->isHidden());
        for (AutoLabel* l : {f3->Label1, f3->Label2, f3->Label5, f3->Label6, f3->Label9}) QVERIFY(l->isHidden());
        QVERIFY(f3->Image1->border());
        QVERIFY(f1->Imagex0->border());

        Form7* f7 = t.p().form7();
        QVERIFY(!f7->isVisible());
        // Form7's five boxes show the same layout values as s.layout above.
        QCOMPARE(f7->Combo1->currentText(), QStringLiteral("720"));
        QCOMPARE(f7->Combo2->currentText(), QStringLiteral("120"));
        QCOMPARE(f7->Combo3->currentText(), QStringLiteral("350"));
        QCOMPARE(f7->Combo4->currentText(), QStringLiteral("0"));
        QCOMPARE(f7->Combo5->currentText(), QStringLiteral("-280"));

        // The program's folder became the current folder.
        QCOMPARE(QDir::currentPath(), QDir(t.dir.path()).canonicalPath());
    }

    void menuCheckMarksMatchTheStartValues() {
        TestProgram t;
        const QStringList expected{"m11(0)",     "al11(0)", "m121(0)", "m131(0)", "m141(0)",   "m21(1)",
                                   "scwid11(0)", "m221(0)", "m711(1)", "m731(2)", "shows11(0)"};
        QCOMPARE(checkedItems(t.p().form1()->menus), expected);
        QCOMPARE(int(t.state().labelno), 0);
        QCOMPARE(int(t.state().kankaku), 0);
        QCOMPARE(int(t.state().showsindex), 0);
        QCOMPARE(t.p().form1()->Text1->text(), QStringLiteral("2400"));
        QCOMPARE(t.p().form1()->Text2->text(), QStringLiteral("1800"));
    }

    void menuBarHasEveryItemInOrder() {
        TestProgram t;
        QStringList top;
        for (QAction* a : t.p().form1()->menuBar()->actions()) top << a->text();
        // The specified menus in their order; the additions' own menu "拡張" after all of them.
        QCOMPARE(top, (QStringList{"ファイル", "一覧見出し", "一覧サイズ", "スライドショー", "", "", "オプション ",
                                   "拡張"}));
        auto captions = [](QAction* menuAction) {
            QStringList out;
            for (QAction* a : menuAction->menu()->actions())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return out;
        };
        const Form1Menus& m = t.p().form1()->menus;
        // Separators are listed as "-", so their places are checked too.
        QCOMPARE(captions(m.f1), (QStringList{"閉じる", "-", "保存（一枚画像BMP形式）", "-", "保存（一覧画像Bmp形式）",
                                              "-", "一覧表のアルバム化", "-", "印刷", "クリップボードへ取込",
                                              "クリップボードから一枚画像フォームへ取込み"}));
        QCOMPARE(captions(m.m1),
                 (QStringList{"見出しなし", "ファイル名", "フォルダー+ファイル名", "作成日時", "ファイルサイズ",
                              "表示NO", "全見出し非表示", "-", "全見出し呼出", "-", "アルバム見出", "-", "背景色", "-",
                              "見出し枠", "-", "フォント(文字）サイズ"}));
        QCOMPARE(captions(m.m7),
                 (QStringList{"画像枠", "背景色", "一枚画像表示備考", "一枚表示画像サイズ", "詳細設定"}));
        QCOMPARE(captions(m.shows1), (QStringList{"最大表示（タスクバー表示有り）", "最大表示", "実画像サイズ",
                                                  "中間サイズ", "小サイズ", "自由サイズ（右ドラッグ）"}));
        QCOMPARE(captions(m.clip1), (QStringList{"画像一覧から", "一枚画像", "画像一覧画面"}));
        QCOMPARE(captions(m.scwid1),
                 (QStringList{"画面幅と同一", "画面幅の１．２倍", "画面幅の１．５倍", "画面幅の２倍"}));
        QCOMPARE(captions(m.m3), (QStringList{"開始（昇順）", "開始（降順）", "終了"}));
    }

    void controlsStandAtTheirDesignPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Command7") << "Command7" << QRect(4560, 3053, 975, 375) << "選択決定";
        QTest::newRow("Command10") << "Command10" << QRect(3960, 120, 1935, 315) << "フォルダー呼出";
        QTest::newRow("File1") << "File1" << QRect(6000, 120, 2535, 4185) << "";
        QTest::newRow("Command8") << "Command8" << QRect(1800, 2640, 1105, 375) << "１画像拡大";
        QTest::newRow("Command5") << "Command5" << QRect(5160, 3975, 615, 375) << "原点";
        QTest::newRow("Check3") << "Check3" << QRect(3120, 3312, 1335, 288) << "全画像移動";
        QTest::newRow("Command11") << "Command11" << QRect(120, 3390, 1455, 375) << "スライド終了";
    }
    void controlsStandAtTheirDesignPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, caption);
        TestProgram t;
        auto* w = t.p().form1()->findChild<QWidget*>(name);
        QVERIFY(w);
        // 15 twips per pixel on the test screen.
        QCOMPARE(w->geometry(), QRect(twips.x() / 15.0 + 0.5, twips.y() / 15.0 + 0.5,
                                      qRound((twips.x() + twips.width()) / 15.0) - qRound(twips.x() / 15.0),
                                      qRound((twips.y() + twips.height()) / 15.0) - qRound(twips.y() / 15.0)));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) QCOMPARE(b->text(), caption);
        // The client size does not depend on the row but is checked in every row.
        QCOMPARE(t.p().form1()->client()->size(), QSize(578, 314));
    }

    void startsOnAScreenWiderThanSixteenBitsOfTwips() {
        // A 2560 x 1440 pixel screen: 38400 x 21600 twips.
        TestProgram t(deliveredSettings(), false);
        // 38400 twips is more than 32767, the largest signed 16-bit value, and the sizes must come
        // through whole.
        t.platform.screen = QSizeF(38400, 21600);
        QVERIFY(t.p().start());
        QVERIFY(t.platform.messages.isEmpty());
        QCOMPARE(int(t.state().pwidth3), 38400);
        QCOMPARE(int(t.state().pheight3), 21600);
        QCOMPARE(t.state().sw, 38400.0);
    }

    void brokenSettingsFileRefusesToStart_data() {
        QTest::addColumn<QByteArray>("bytes");
        // A null array means no file is written. The empty one writes a file with no bytes.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        // Only four of the five items.
        QTest::newRow("four items") << sjis(
            QStringLiteral("\"上余白；720\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\"\r\n"));
        QTest::newRow("abc") << sjis(
            QStringLiteral("\"上余白；abc\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        // An item with two separators and no known name.
        QTest::newRow("a；b；5") << sjis(
            QStringLiteral("\"a；b；5\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        QTest::newRow("99999") << sjis(
            QStringLiteral("\"上余白；99999\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        QTest::newRow("not Shift_JIS") << QByteArray("\"\xff\xfe\xfd；720\",\"a；1\",\"b；2\",\"c；3\",\"d；4\"\r\n");
        // A well-formed file but for one byte that Shift_JIS has no character for.
        QTest::newRow("one byte not Shift_JIS")
            << QByteArray("\"\xff") +
                   sjis(QStringLiteral(
                       "上余白；720\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\"\r\n"));
    }
    void brokenSettingsFileRefusesToStart() {
        QFETCH(QByteArray, bytes);
        // Starts true so the check fails if the message handler never runs.
        bool anyVisibleWhileMessageOpen = true;
        TestProgram t(bytes, false);
        t.platform.onMessage = [&](const ShownMessage&) {
            anyVisibleWhileMessageOpen = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) anyVisibleWhileMessageOpen = true;
        };
        QVERIFY(!t.p().start());
        QCOMPARE(t.platform.messages.size(), 1);
        QCOMPARE(t.platform.messages[0].text, kFailure);
        QCOMPARE(t.platform.messages[0].buttons, Buttons::Ok);
        QVERIFY(!anyVisibleWhileMessageOpen);
        // The program asks to quit exactly once.
        QCOMPARE(t.platform.quitCount, 1);
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // Nothing was written: the file is as it was (or still absent).
        QFile f(t.dir.filePath("KELM01.INI"));
        // A null array means the file must still be absent. Otherwise its bytes must be unchanged.
        if (bytes.isNull()) {
            QVERIFY(!f.exists());
        } else {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bytes);
        }
    }

    void closeCommandAndClosingWindowsEndTheProgram() {
        {
            TestProgram t;
            // f11[0] is the first item of the File menu, the close item.
            t.p().form1()->menus.f11[0]->trigger();
            QCOMPARE(t.platform.quitCount, 1);
            QVERIFY(t.platform.messages.isEmpty());
            QVERIFY(!t.p().form1()->isVisible());
        }
        {
            TestProgram t;
            // Closing Form2 ends the program as well and hides Form1.
            t.p().form2()->show();
            t.p().form2()->close();
            QCOMPARE(t.platform.quitCount, 1);
            QVERIFY(!t.p().form1()->isVisible());
        }
        {
            TestProgram t;
            t.p().form1()->close();
            QCOMPARE(t.platform.quitCount, 1);
        }
    }

    void windowKeysBringWindowsBack() {
        TestProgram t;
        Form1* f1 = t.p().form1();
        Form2* f2 = t.p().form2();
        f2->showMinimized();
        f1->Text1->setFocus();
        // F2 pressed in Form1 restores Form2 from minimised, and F1 pressed in Form2 restores
        // Form1.
        QTest::keyClick(f1, Qt::Key_F2);
        QVERIFY(f2->isVisible());
        QVERIFY(!(f2->windowState() & Qt::WindowMinimized));
        f1->showMinimized();
        QTest::keyClick(f2, Qt::Key_F1);
        QVERIFY(!(f1->windowState() & Qt::WindowMinimized));
        QVERIFY(f1->isVisible());
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
