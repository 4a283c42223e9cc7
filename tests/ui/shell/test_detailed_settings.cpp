// The detailed settings window "詳細設定": its lists, the defaults, OK putting the box
// texts into effect, and "値保存" writing the values in effect to KELM01.INI.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtTest>

#include "shell/Form1.h"
#include "shell/Form7.h"
#include "support/SmallDisk.h"
#include "support/TestProgram.h"

using namespace av;
using namespace av::test;

namespace {
QByteArray sjis(const QString& s) { return QStringEncoder("Shift_JIS")(s); }

// A settings file whose values all differ from the defaults.
const QString kOtherValues =
    QStringLiteral("\"上余白；900\",\"横間隔；30\",\"縦間隔；200\",\"横位置；50\",\"高位置；-400\"\r\n");

struct Values {
    int topmargin, xspace, yspace, midasix, midasiy;
};
Values inEffect(TestProgram& t) {
    const auto& l = t.state().layout;
    return {l.topmargin, l.xspace, l.yspace, l.midasix, l.midasiy};
}
void compareValues(const Values& a, const Values& b) {
    QCOMPARE(a.topmargin, b.topmargin);
    QCOMPARE(a.xspace, b.xspace);
    QCOMPARE(a.yspace, b.yspace);
    QCOMPARE(a.midasix, b.midasix);
    QCOMPARE(a.midasiy, b.midasiy);
}

QStringList boxTexts(Form7* f7) {
    QStringList out;
    for (QComboBox* c : {f7->Combo1, f7->Combo2, f7->Combo3, f7->Combo4, f7->Combo5}) out << c->currentText();
    return out;
}

// Opens the window from the menu "詳細設定", as the user does.
Form7* openSettings(TestProgram& t) {
    t.p().form1()->menus.deteil1->trigger();
    return t.p().form7();
}

// Types into a box as the user does: the old text selected and typed over.
void typeInto(QComboBox* box, const QString& text) {
    // With the focus in the box, as for a user: a completer only works on a focused box.
    box->window()->activateWindow();
    box->lineEdit()->setFocus();
    QTRY_VERIFY(box->lineEdit()->hasFocus());
    box->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    else if (text.toLatin1() == text.toUtf8())
        QTest::keyClicks(box->lineEdit(), text);
    else
        box->lineEdit()->insert(text);  // full-width text arrives from the input method
    QCOMPARE(box->currentText(), text);
}

QByteArray fileBytes(TestProgram& t) {
    QFile f(QDir(t.dir.path()).filePath("KELM01.INI"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

class TestDetailedSettings : public QObject {
    Q_OBJECT
private slots:
    void theBoxesOfferTheirListsInOrder_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("top margin") << "Combo1"
                                    << QStringList{"400", "500", "720", "900", "1200", "1500", "1800", "2100", "2500"};
        QTest::newRow("horizontal gap") << "Combo2" << QStringList{"0",   "30",  "50",  "80",  "120", "160",
                                                                   "200", "250", "350", "500", "700"};
        QTest::newRow("vertical gap") << "Combo3"
                                      << QStringList{"200", "250", "300", "350", "450", "600", "800", "1200"};
        QTest::newRow("caption across") << "Combo4"
                                        << QStringList{"-100", "-50", "0", "50", "100", "150", "200", "300", "400"};
        QTest::newRow("caption down") << "Combo5" << QStringList{"-400", "-360", "-320", "-280", "-240",
                                                                 "-150", "0",    "50",   "80",   "120"};
    }
    void theBoxesOfferTheirListsInOrder() {
        QFETCH(QString, box);
        QFETCH(QStringList, items);
        TestProgram t;
        auto* c = t.p().form7()->findChild<QComboBox*>(box);
        QVERIFY(c);
        QVERIFY(c->isEditable());
        QStringList got;
        for (int i = 0; i < c->count(); ++i) got << c->itemText(i);
        QCOMPARE(got, items);
    }

    void theWindowCarriesItsCaptions() {
        TestProgram t;
        Form7* f7 = t.p().form7();
        QCOMPARE(f7->windowTitle(), QString("詳細設定"));
        const QList<QPair<const char*, QString>> captions = {
            {"Label1", "上余白"}, {"Label2", "横間隔"}, {"Label3", "縦間隔"}, {"Label4", "横位置"},
            {"Label5", "高位置"}, {"Label6", "720"},    {"Label7", "120"},    {"Label8", "350"},
            {"Label9", "0"},      {"Label10", "  -280"}};
        for (const auto& [name, text] : captions) {
            auto* l = f7->findChild<QLabel*>(name);
            QVERIFY2(l, name);
            QCOMPARE(l->text(), text);
        }
        QCOMPARE(f7->findChild<QGroupBox*>("Frame1")->title(), QString("一覧画像レイアウト仕様"));
        QCOMPARE(f7->findChild<QGroupBox*>("Frame2")->title(), QString("一覧見出レイアウト仕様"));
        QCOMPARE(f7->findChild<QPushButton*>("Command2")->text(), QString("初期値呼出"));
        QCOMPARE(f7->findChild<QPushButton*>("Command3")->text(), QString("値保存"));
        QCOMPARE(f7->findChild<QPushButton*>("Command1")->text(), QString("ＯＫ"));
    }

    void theMenuShowsTheWindowNotModalAndTheCloseBoxOnlyHidesIt() {
        TestProgram t(sjis(kOtherValues));
        QVERIFY(t.started);
        Form7* f7 = t.p().form7();
        QVERIFY(!f7->isVisible());
        QCOMPARE(boxTexts(f7), (QStringList{"900", "30", "200", "50", "-400"}));
        QCOMPARE(openSettings(t), f7);
        QVERIFY(f7->isVisible());
        QVERIFY(!f7->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(t.p().form1()->isEnabled());

        typeInto(f7->Combo2, "80");
        f7->close();  // the close box
        QVERIFY(!f7->isVisible());
        // Nothing took effect, and the same window comes back with the text typed.
        compareValues(inEffect(t), {900, 30, 200, 50, -400});
        QCOMPARE(openSettings(t), f7);
        QVERIFY(f7->isVisible());
        QCOMPARE(f7->Combo2->currentText(), QString("80"));
        QVERIFY(t.platform.messages.isEmpty());
    }

    void savingWritesTheValuesInEffectOnlyAfterOk() {
        TestProgram t;
        QVERIFY(t.started);
        const QByteArray delivered = fileBytes(t);
        QVERIFY(delivered.startsWith(sjis("\"上余白；720\",")));
        Form7* f7 = openSettings(t);
        typeInto(f7->Combo1, "900");

        // Saved before OK: the old top margin is written (into a file made anew).
        QVERIFY(QFile::remove(QDir(t.dir.path()).filePath("KELM01.INI")));
        QTest::mouseClick(f7->Command3, Qt::LeftButton);
        QCOMPARE(fileBytes(t), delivered);
        QCOMPARE(t.state().layout.topmargin, 720);
        QVERIFY(f7->isVisible());

        QTest::mouseClick(f7->Command1, Qt::LeftButton);
        QVERIFY(!f7->isVisible());
        QCOMPARE(t.state().layout.topmargin, 900);
        QCOMPARE(fileBytes(t), delivered);  // OK alone writes nothing

        QCOMPARE(openSettings(t), f7);
        QCOMPARE(f7->Combo1->currentText(), QString("900"));
        QTest::mouseClick(f7->Command3, Qt::LeftButton);
        // The first item now holds 900; the other four are as they were, byte for byte.
        const QByteArray saved = fileBytes(t);
        QCOMPARE(
            saved,
            sjis(QStringLiteral("\"上余白；900\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\"\r\n")));
        QCOMPARE(saved.mid(saved.indexOf(',')), delivered.mid(delivered.indexOf(',')));
        QVERIFY(t.platform.messages.isEmpty());
    }

    void defaultsTakeEffectOnlyThroughOk() {
        TestProgram t(sjis(kOtherValues));
        QVERIFY(t.started);
        Form7* f7 = openSettings(t);
        QTest::mouseClick(f7->Command2, Qt::LeftButton);
        QCOMPARE(boxTexts(f7), (QStringList{"720", "120", "350", "0", "-280"}));
        // "初期値呼出" alone changes nothing in effect and writes nothing.
        compareValues(inEffect(t), {900, 30, 200, 50, -400});
        QTest::mouseClick(f7->Command3, Qt::LeftButton);
        QCOMPARE(fileBytes(t), sjis(kOtherValues));
        QVERIFY(f7->isVisible());

        QTest::mouseClick(f7->Command1, Qt::LeftButton);
        QVERIFY(!f7->isVisible());
        // The layout values that the next thumbnails are placed with. (Thumbnails added
        // after OK are checked with the sheet's own tests; those on the sheet stay put.)
        compareValues(inEffect(t), {720, 120, 350, 0, -280});
        QVERIFY(t.platform.messages.isEmpty());
    }

    void okReadsTheBoxTextsAsNumbers_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("720.5 rounds to even 720") << 0 << "720.5" << 720;
        QTest::newRow("721.5 rounds to even 722") << 0 << "721.5" << 722;
        QTest::newRow("350.5 rounds to even 350") << 2 << "350.5" << 350;
        QTest::newRow("a negative caption offset") << 4 << "-280" << -280;
        QTest::newRow("-400 lifts the caption") << 4 << "-400" << -400;
        QTest::newRow("blanks around") << 1 << " 30 " << 30;
        QTest::newRow("a text not in the list") << 3 << "75" << 75;
        QTest::newRow("the largest value") << 0 << "32767" << 32767;
        QTest::newRow("the smallest value") << 4 << "-32768" << -32768;
        QTest::newRow("full-width digits") << 0 << "９００" << 900;
        QTest::newRow("full-width minus") << 4 << "－２８０" << -280;
        // Texts that begin like listed items are taken as typed, never completed.
        QTest::newRow("5, the start of 50") << 1 << "5" << 5;
        QTest::newRow("15, the start of 1500") << 0 << "15" << 15;
        QTest::newRow("-2, the start of -280") << 4 << "-2" << -2;
    }
    void okReadsTheBoxTextsAsNumbers() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(int, value);
        TestProgram t(sjis(kOtherValues));
        Form7* f7 = openSettings(t);
        typeInto(f7->box(box), text);
        QTest::mouseClick(f7->Command1, Qt::LeftButton);
        QVERIFY(t.platform.messages.isEmpty());
        QVERIFY(!f7->isVisible());
        Values expected{900, 30, 200, 50, -400};
        int* fields[] = {&expected.topmargin, &expected.xspace, &expected.yspace, &expected.midasix, &expected.midasiy};
        *fields[box] = value;
        compareValues(inEffect(t), expected);
        QCOMPARE(f7->box(box)->currentText(), text);  // the box keeps the text as typed
    }

    void okWithABadTextNamesTheBoxAndKeepsEveryValue_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("letters") << 0 << "abc"
                                 << "上余白";
        QTest::newRow("empty") << 1 << ""
                               << "横間隔";
        QTest::newRow("above 32767") << 2 << "40000"
                                     << "縦間隔";
        QTest::newRow("rounds past 32767") << 3 << "32767.5"
                                           << "横位置";
        QTest::newRow("below -32768") << 4 << "-32769"
                                      << "高位置";
        QTest::newRow("two numbers") << 4 << "1 2"
                                     << "高位置";
    }
    void okWithABadTextNamesTheBoxAndKeepsEveryValue() {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(QString, name);
        TestProgram t(sjis(kOtherValues));
        Form7* f7 = openSettings(t);
        // Every other box holds a good new value, which must not take effect either.
        for (int i = 0; i < 5; ++i) typeInto(f7->box(i), i == box ? text : QStringLiteral("123"));
        QTest::mouseClick(f7->Command1, Qt::LeftButton);
        QCOMPARE(t.platform.messages.size(), 1);
        const ShownMessage m = t.platform.messages.first();
        QVERIFY2(m.text.contains("「" + name + "」"), qPrintable(m.text));
        QCOMPARE(m.title, QString("メッセージ"));
        QCOMPARE(m.buttons, Buttons::Ok);
        compareValues(inEffect(t), {900, 30, 200, 50, -400});
        // The window stays open on the box to mend.
        QVERIFY(f7->isVisible());
        QCOMPARE(f7->box(box)->currentText(), text);
    }

    void aFailedSaveSaysSoAndKeepsTheValues() {
        TestProgram t;
        QVERIFY(t.started);
        // Something that is no file stands where the settings file goes.
        const QString ini = QDir(t.dir.path()).filePath("KELM01.INI");
        QVERIFY(QFile::remove(ini));
        QVERIFY(QDir().mkdir(ini));
        Form7* f7 = openSettings(t);
        QTest::mouseClick(f7->Command3, Qt::LeftButton);
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(t.platform.messages.first().text.contains("KELM01.INI"));
        QVERIFY(QFileInfo(ini).isDir());
        QCOMPARE(t.state().layout.topmargin, 720);
    }

    // A full disk: the save writes a file smaller than any write buffer, which fails only
    // when the buffer is written out. The old file stays byte for byte, the message says so,
    // and the program goes on: with room again the next save writes the new values.
    void aSaveOntoAFullDiskKeepsTheOldFile() {
        SmallDisk disk(64);
        if (!disk.mounted()) QSKIP("mounting a small file system needs root");
        TestProgram t(sjis(kOtherValues), true, disk.path());
        QVERIFY(t.started);
        const QString ini = disk.filePath(QStringLiteral("KELM01.INI"));
        const QByteArray before = sjis(kOtherValues);
        Form7* f7 = openSettings(t);
        typeInto(f7->Combo1, "1000");
        QTest::mouseClick(f7->Command1, Qt::LeftButton);
        QCOMPARE(t.state().layout.topmargin, 1000);
        QCOMPARE(disk.fillLeaving(0), qint64(0));

        QCOMPARE(openSettings(t), f7);
        QTest::mouseClick(f7->Command3, Qt::LeftButton);
        // The reason stands between the two lines.
        QCOMPARE(t.platform.messages.size(), 1);
        const QStringList lines = t.platform.messages.first().text.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.first(), QStringLiteral("設定ファイル KELM01.INI を保存できませんでした。"));
        QCOMPARE(lines.last(), QStringLiteral("以前のファイルはそのまま残っています。"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        f.close();
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({QStringLiteral("album-viewer-extras.ini"), QStringLiteral("filler"),
                              QStringLiteral("KELM01.INI")}));
        QCOMPARE(t.state().layout.topmargin, 1000);

        disk.makeRoom();
        QTest::mouseClick(f7->Command3, Qt::LeftButton);
        QCOMPARE(t.platform.messages.size(), 1);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(),
                 sjis(QStringLiteral(
                     "\"上余白；1000\",\"横間隔；30\",\"縦間隔；200\",\"横位置；50\",\"高位置；-400\"\r\n")));
    }
};

QTEST_MAIN(TestDetailedSettings)
#include "test_detailed_settings.moc"
