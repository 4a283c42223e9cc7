/*
 * Checks reading and writing of the five-item layout settings file. parseSettings turns Shift_JIS
 * bytes into a LayoutSettings of five whole numbers, each with an optional label. encodeSettings
 * writes that record back as one quoted, comma-separated line ending in CRLF. loadSettings and
 * saveSettings carry the same form through KELM01.INI in a given folder. Most cases compare
 * against one worked example, so every layout the parser accepts must encode to exactly those
 * bytes. The save case uses test::asUserWithoutRights to make a save fail for lack of permission.
 */
#include <QStringEncoder>
#include <QtTest>

#include "shell/SettingsFile.h"
#include "support/AsOtherUser.h"

using namespace av;

namespace {
// Fixtures are written as QStrings and turned here into the Shift_JIS bytes that parseSettings
// takes and encodeSettings gives back.
QByteArray sjis(const QString& s) {
    QStringEncoder enc("Shift_JIS");
    return enc(s);
}
// Gives an empty array when the file cannot be opened, so the before and after reads compare equal
// in that case too.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The form every accepted layout must encode to: each item quoted, label and number joined by the
// full-width semicolon, items split by commas, and one CRLF at the end.
const QByteArray kWorkedExample =
    sjis(QStringLiteral("\"上余白；720\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\"\r\n"));
}  // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Parses the form, checks all five numbers and two of the labels, then checks that encoding
    // gives back the identical bytes.
    void workedExampleRoundTripsByteForByte() {
        const auto s = parseSettings(kWorkedExample);
        QVERIFY(s);
        QCOMPARE(int(s->topmargin), 720);
        QCOMPARE(int(s->xspace), 120);
        QCOMPARE(int(s->yspace), 350);
        QCOMPARE(int(s->midasix), 0);
        QCOMPARE(int(s->midasiy), -280);
        QCOMPARE(s->topmarginlabel, QStringLiteral("上余白；"));
        QCOMPARE(s->midasiylabel, QStringLiteral("高位置；"));
        QCOMPARE(encodeSettings(*s), kWorkedExample);
        // The separator is the full-width semicolon, bytes 0x81 0x47.
        QVERIFY(
            kWorkedExample.contains(QByteArray("\x81\x47"
                                               "720")));
    }

    // Each layout differs from the worked example only in quoting, line breaks, blanks or extra
    // material, and must encode back to exactly the worked example.
    void otherLayoutsReadLikeTheOneLineForm_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("five lines quoted")
            << "\"上余白；720\"\r\n\"横間隔；120\"\r\n\"縦間隔；350\"\r\n\"横位置；0\"\r\n\"高位置；-280\"\r\n";
        QTest::newRow("no quotes") << "上余白；720,横間隔；120,縦間隔；350,横位置；0,高位置；-280\r\n";
        // Blanks around an item are dropped, and a bare LF separates items as a comma does; with
        // no final line end the last item still counts.
        QTest::newRow("no quotes, blanks, LF only")
            << " 上余白；720 , 横間隔；120\n縦間隔；350,  横位置；0\n高位置；-280";
        // Only the first five items are read: a sixth item and the lines after it are dropped
        // rather than refused.
        QTest::newRow("sixth item and more lines ignored")
            << "\"上余白；720\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\",\"余分；1\"\r\nmore\r\n";
    }
    void otherLayoutsReadLikeTheOneLineForm() {
        QFETCH(QString, text);
        const auto s = parseSettings(sjis(text));
        QVERIFY(s);
        QCOMPARE(encodeSettings(*s), kWorkedExample);
    }

    // Halves go to the even neighbour: 720.5 gives 720, 721.5 gives 722 and 350.5 gives 350. The
    // short labels a to d are kept as written, as the encoded prefix shows.
    void fractionsRoundHalfToEven() {
        const auto s =
            parseSettings(sjis(QStringLiteral("\"上余白；720.5\",\"a；721.5\",\"b；350.5\",\"c；0\",\"d；-280\"")));
        QVERIFY(s);
        QCOMPARE(int(s->topmargin), 720);
        QCOMPARE(int(s->xspace), 722);
        QCOMPARE(int(s->yspace), 350);
        QVERIFY(encodeSettings(*s).startsWith(sjis(QStringLiteral("\"上余白；720\",\"a；722\""))));
    }

    // Labels holding commas and double quotes still come back as one item each: the encoded line
    // parses to a record equal to this one.
    void labelsWithCommasAndQuotesSurviveASave() {
        LayoutSettings s;
        s.topmarginlabel = QStringLiteral("上,余,白；");
        s.topmargin = 900;
        s.xspacelabel = QStringLiteral("say \"hi\"；");
        s.xspace = 120;
        s.yspacelabel = QStringLiteral("縦；");
        s.yspace = 350;
        s.midasix = 0;  // no label at all: written as the bare number
        s.midasiylabel = QStringLiteral("高位置；");
        s.midasiy = -280;
        const QByteArray bytes = encodeSettings(s);
        QVERIFY(bytes.startsWith(sjis(QStringLiteral("\"上,余,白；900\","))));
        // The fourth item has an empty label, so it is written as the quoted number with no
        // separator.
        QVERIFY(bytes.contains(sjis(QStringLiteral(",\"0\","))));
        QVERIFY(bytes.contains("-280\"\r\n"));
        const auto back = parseSettings(bytes);
        QVERIFY(back);
        QCOMPARE(*back, s);
    }

    // Without the separator the whole item is the number and the label is empty; encoding then
    // writes just the quoted number.
    void itemWithoutSeparatorIsAWholeNumber() {
        const auto s = parseSettings(sjis(QStringLiteral("720,120,350,0,-280")));
        QVERIFY(s);
        QCOMPARE(int(s->topmargin), 720);
        QVERIFY(s->topmarginlabel.isEmpty());
        QCOMPARE(encodeSettings(*s), QByteArray("\"720\",\"120\",\"350\",\"0\",\"-280\"\r\n"));
    }

    // Each row must make parseSettings return nothing. The rows cover empty input, only four
    // items, a value that is text or missing, two separators in one item, a value out of range,
    // bytes that are not Shift_JIS, and a quote left open.
    void brokenFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("four items") << sjis(
            QStringLiteral("\"上余白；720\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\"\r\n"));
        QTest::newRow("value not a number")
            << sjis(QStringLiteral("\"上余白；abc\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        QTest::newRow("label only") << sjis(
            QStringLiteral("\"上余白；\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        QTest::newRow("second separator")
            << sjis(QStringLiteral("\"a；b；5\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        // 99999 lies outside what the parser takes for a value, while 720 and -280 are inside it.
        QTest::newRow("out of range") << sjis(
            QStringLiteral("\"上余白；99999\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\""));
        QTest::newRow("not Shift_JIS") << QByteArray("\"\x81\x20\xff\xfe；720\",\"a；1\",\"b；2\",\"c；3\",\"d；4\"");
        // A well-formed file but for one byte that Shift_JIS has no character for.
        QTest::newRow("one byte not Shift_JIS")
            << QByteArray("\"\xff") +
                   sjis(QStringLiteral(
                       "上余白；720\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\"\r\n"));
        // Cut inside its last item: the quote is never closed (66 of the 70 bytes).
        QTest::newRow("cut inside the last quoted item") << kWorkedExample.left(66);
        // lastIndexOf finds the quote that closes the fifth item, just before the CRLF. The cut
        // therefore keeps everything except that quote and the line end.
        QTest::newRow("cut just before the last item's closing quote")
            << kWorkedExample.left(kWorkedExample.lastIndexOf('"'));
    }
    void brokenFilesAreRefused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!parseSettings(bytes));
    }

    // The whole file is read, however long: a first label of a mebibyte does not push the
    // other four items out of what is read.
    void aLongFileIsReadToItsEnd() {
        QTemporaryDir dir;
        QFile f(dir.filePath("KELM01.INI"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray longLabel(1 << 20, 'x');
        // The file is an opening quote, a mebibyte of 'x', then the worked example from its first
        // separator on. The first label becomes the x run plus the separator, and the other four
        // items stay unchanged.
        const QByteArray bytes =
            '"' + longLabel + kWorkedExample.mid(kWorkedExample.indexOf(sjis(QStringLiteral("；"))));
        QCOMPARE(f.write(bytes), qint64(bytes.size()));
        f.close();
        const auto s = loadSettings(dir.path());
        QVERIFY(s);
        // fromLatin1 matches because 'x' is the same single byte in Shift_JIS and Latin-1.
        QCOMPARE(s->topmarginlabel, QString::fromLatin1(longLabel) + QStringLiteral("；"));
        QCOMPARE(int(s->topmargin), 720);
        QCOMPARE(int(s->midasiy), -280);
        QCOMPARE(s->midasiylabel, QStringLiteral("高位置；"));
    }

    // The old content is replaced by the full form, with the changed top margin in the first item.
    void saveReplacesTheFileAndAFailedSaveKeepsIt() {
        QTemporaryDir dir;
        QFile old(dir.filePath("KELM01.INI"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The worked example is known to parse, so dereferencing the result directly is sound
        // here.
        auto s = *parseSettings(kWorkedExample);
        s.topmargin = 900;
        QString err;
        QVERIFY(saveSettings(s, dir.path(), &err));
        QFile f(dir.filePath("KELM01.INI"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(
            f.readAll(),
            sjis(QStringLiteral("\"上余白；900\",\"横間隔；120\",\"縦間隔；350\",\"横位置；0\",\"高位置；-280\"\r\n")));
        f.close();
        // A folder the user may read but not write: the save fails with a reason and the
        // file stays as it was.
        const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                              QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(dir.path(), readOnly));
        const QByteArray before = readAll(dir.filePath("KELM01.INI"));
        // The result must be present before it is read, and then true: the save returned false and
        // gave a non-empty reason.
        const auto failedWithReason = test::asUserWithoutRights([&] {
            QString why;
            return !saveSettings(*parseSettings(kWorkedExample), dir.path(), &why) && !why.isEmpty();
        });
        QVERIFY(failedWithReason.has_value());
        QVERIFY(*failedWithReason);
        QCOMPARE(readAll(dir.filePath("KELM01.INI")), before);
        // Hidden files are listed as well, so a partly written file left beside the original would
        // show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"KELM01.INI"}));
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "test_settings_file.moc"
