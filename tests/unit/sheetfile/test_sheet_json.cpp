/*
 * Checks the JSON sheet file. toJson writes a SheetRecord; fromJson reads it back or refuses it
 * with an error text. versionFor picks the format version, and storedPicturePath and
 * resolvedPicturePath turn picture paths into the stored form and back. sample builds one record
 * that uses each kind of field. Most cases change that record's JSON form in one place, through
 * sampleObject and bytesOf, to see whether it is accepted. eachSlot walks every value of the JSON
 * tree and drives the bulk check of wrong types and huge numbers.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "sheetfile/SheetJson.h"

using namespace av::sheetfile;

namespace {

// Thumbnails 1, 3 and 4 with maxid 4 leave number 2 unused, which the file lists as removed. The
// stacking names each thumbnail, the title and both captions exactly once.
SheetRecord sample() {
    SheetRecord r;
    r.sheet = {-150, 120, 15360, 11520.5};
    r.background = QColor(40, 70, 110);
    r.maxid = 4;
    r.yn = 1;
    r.maxtop = 4200;
    r.sw = 15360;
    r.labelno = 5;
    r.kankaku = 1;
    r.albumflag = 1;
    // Held as the typed text with full-width digits, not as a number.
    r.boxWidth = QStringLiteral("２４００");
    r.boxHeight = QStringLiteral("1800");
    r.marks = {{QStringLiteral("captionKind"), 5}, {QStringLiteral("spacing"), 1}, {QStringLiteral("sheetWidth"), -1}};
    r.captionTemplate = {QStringLiteral("Sans,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"), Qt::black, QColor(255, 250, 170),
                         true, false};
    r.thumbnailTemplateBorder = true;
    r.title = {QStringLiteral("家族旅行"),
               {900, 60, 3015, 360},
               {QStringLiteral("Sans,20,-1,5,700,0,0,0,0,0,0,0,0,0,0,1"), Qt::white, QColor(1, 2, 3), false, true},
               true};
    r.thumbnails = {{1, QStringLiteral("a.jpg"), {15, 720, 2880, 1800}, true, {256, 160}, {2560, 1600}},
                    {3, QStringLiteral("/abs/ü c.jpg"), {3200, 800, 2400, 1800}, false, {240, 180}, {320, 240}},
                    {4, QStringLiteral("sub/d.wmf"), {5840, 720, 2400, 1800}, true, {10, 10}, {10, 10}}};
    r.captions = {{1, 1, r.title},
                  {4, 5, {QStringLiteral("  N0. 4"), {5850, 730, 700, 200}, r.captionTemplate, false}}};
    r.stacking = {{StackEntry::Kind::Thumbnail, 1}, {StackEntry::Kind::Title, 0},     {StackEntry::Kind::Caption, 1},
                  {StackEntry::Kind::Thumbnail, 4}, {StackEntry::Kind::Thumbnail, 3}, {StackEntry::Kind::Caption, 4}};
    return r;
}

// Parses the written bytes back into an object, so tests can edit single fields before rewriting
// them.
QJsonObject sampleObject() { return QJsonDocument::fromJson(toJson(sample())).object(); }

QByteArray bytesOf(const QJsonObject& o) { return QJsonDocument(o).toJson(); }

// Gives an empty string when the bytes are accepted and fromJson's error text otherwise, so a test
// can compare exact messages or just test for emptiness.
QString refusal(const QByteArray& bytes) {
    QString error;
    const auto r = fromJson(bytes, &error);
    return r ? QString() : error;
}

// Every scalar and container inside `v`, with a way to put a value in its place.
void eachSlot(const QJsonValue& v, const std::function<QJsonValue(const QJsonValue&)>& replace,
              const std::function<void(const std::function<QJsonValue(const QJsonValue&)>&)>& visit) {
    // The slot for v itself is visited first, then the slots of its children, depth first.
    visit(replace);
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Each child's replace copies this object, puts the new value at its key and passes the
        // copy to the parent's replace. Calling it at any depth therefore yields a new root with
        // only that one value changed.
        for (const QString& key : o.keys())
            eachSlot(
                o[key],
                [=](const QJsonValue& x) {
                    QJsonObject copy = o;
                    copy[key] = x;
                    return replace(copy);
                },
                visit);
    } else if (v.isArray()) {
        const QJsonArray a = v.toArray();
        // Does the same for array elements, with the index as the key.
        for (qsizetype i = 0; i < a.size(); ++i)
            eachSlot(
                a[i],
                [=](const QJsonValue& x) {
                    QJsonArray copy = a;
                    copy[i] = x;
                    return replace(copy);
                },
                visit);
    }
}

}  // namespace

class TestSheetJson : public QObject {
    Q_OBJECT
private slots:
    // Writing then reading gives an equal record. Only 2 is reported removed: it is the one gap
    // among thumbnails 1, 3 and 4 up to maxid 4.
    void everyFieldComesBack() {
        QString error;
        const auto back = fromJson(toJson(sample()), &error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(*back == sample());
        QCOMPARE(back->removedNumbers(), std::vector<int>({2}));
    }

    // Checks the names and shapes seen in the raw JSON. The colour 40,70,110 is written as
    // #28466e. fontSize is 14, the second field of the font string. Stacking entries are words,
    // with the number after them for captions.
    void theFileIsReadableJson() {
        const QJsonObject o = sampleObject();
        QCOMPARE(o[QStringLiteral("format")].toString(), QStringLiteral("album-viewer-sheet"));
        QCOMPARE(o[QStringLiteral("version")].toInt(), 1);
        QCOMPARE(o[QStringLiteral("removed")].toArray(), QJsonArray({2}));
        QCOMPARE(o[QStringLiteral("thumbnails")]
                     .toArray()[0]
                     .toObject()[QStringLiteral("place")]
                     .toObject()[QStringLiteral("top")]
                     .toDouble(),
                 720.0);
        QCOMPARE(o[QStringLiteral("captions")].toArray()[1].toObject()[QStringLiteral("fontSize")].toDouble(), 14.0);
        QCOMPARE(o[QStringLiteral("sheet")].toObject()[QStringLiteral("backColor")].toString(),
                 QStringLiteral("#28466e"));
        QCOMPARE(o[QStringLiteral("stacking")].toArray()[1].toString(), QStringLiteral("title"));
        QCOMPARE(o[QStringLiteral("stacking")].toArray()[2].toString(), QStringLiteral("caption 1"));
    }

    // Caption kinds made from photo metadata (7 to 11) came with version 2: a sheet that
    // uses one is written as version 2 and comes back whole; in a version 1 file they, and
    // kind 6 (never a caption's kind) in either, are refused.
    void photoCaptionKindsNeedVersionTwo_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("field");  // "layout" or "caption"
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("v1, caption kind 5") << 1 << "caption" << 5 << true;
        QTest::newRow("v1, caption kind 7") << 1 << "caption" << 7 << false;
        QTest::newRow("v1, layout kind 11") << 1 << "layout" << 11 << false;
        QTest::newRow("v2, caption kind 5") << 2 << "caption" << 5 << true;
        QTest::newRow("v2, caption kind 6") << 2 << "caption" << 6 << false;
        QTest::newRow("v2, caption kind 7") << 2 << "caption" << 7 << true;
        QTest::newRow("v2, layout kind 11") << 2 << "layout" << 11 << true;
        QTest::newRow("v2, caption kind 12") << 2 << "caption" << 12 << false;
        // Version 3 is refused even with content that version 1 holds.
        QTest::newRow("v3") << 3 << "caption" << 5 << false;
    }
    void photoCaptionKindsNeedVersionTwo() {
        QFETCH(int, version);
        QFETCH(QString, field);
        QFETCH(int, kind);
        QFETCH(bool, accepted);
        // Only the version and one kind change: a layout kind goes into layout.captionKind, and a
        // caption kind into the second caption's kind.
        QJsonObject o = sampleObject();
        o[QStringLiteral("version")] = version;
        if (field == QLatin1String("layout")) {
            QJsonObject layout = o[QStringLiteral("layout")].toObject();
            layout[QStringLiteral("captionKind")] = kind;
            o[QStringLiteral("layout")] = layout;
        } else {
            QJsonArray caps = o[QStringLiteral("captions")].toArray();
            QJsonObject c = caps[1].toObject();
            c[QStringLiteral("kind")] = kind;
            caps[1] = c;
            o[QStringLiteral("captions")] = caps;
        }
        QCOMPARE(refusal(bytesOf(o)).isEmpty(), accepted);
    }

    // The sample needs only version 1. A caption of kind 9 raises it to 2, toJson writes that
    // version, and the record reads back equal. labelno 7 alone needs version 2 as well.
    void theVersionWrittenIsTheLowestThatHoldsTheSheet() {
        SheetRecord r = sample();
        QCOMPARE(versionFor(r), 1);
        r.captions[1].kind = 9;
        QCOMPARE(versionFor(r), 2);
        QCOMPARE(QJsonDocument::fromJson(toJson(r)).object()[QStringLiteral("version")].toInt(), 2);
        QString error;
        const auto back = fromJson(toJson(r), &error);
        QVERIFY2(back, qPrintable(error));
        QVERIFY(*back == r);
        r = sample();
        r.labelno = 7;
        QCOMPARE(versionFor(r), 2);
    }

    void everyTruncationIsRefused() {
        // Trimmed so the last byte is the closing brace. Every shorter prefix, from the empty one
        // to one byte short, must be refused with a message.
        const QByteArray whole = toJson(sample()).trimmed();
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const QByteArray part = whole.left(n);
            QVERIFY2(!refusal(part).isEmpty(), qPrintable(QStringLiteral("kept %1 bytes").arg(n)));
        }
    }

    // Every field of the file replaced by a value of another type or out of bounds: the
    // reader either refuses the file or reads a record (never crashes); a number far out of
    // bounds is always refused.
    void wrongTypesAndHugeNumbersAreRefused() {
        const QJsonObject root = sampleObject();
        // One value of each JSON type, plus a fraction, numbers near the double limits, and 65536
        // squared.
        const QList<QJsonValue> hostile = {QJsonValue(),
                                           QJsonValue(true),
                                           QJsonValue(QStringLiteral("x")),
                                           QJsonValue(1e308),
                                           QJsonValue(-1e308),
                                           QJsonValue(0.5),
                                           QJsonArray({1, 2, 3}),
                                           QJsonObject{{QStringLiteral("a"), 1}},
                                           QJsonValue(65536.0 * 65536.0)};
        int refused = 0, tried = 0;
        eachSlot(
            root, [](const QJsonValue& v) { return v; },
            [&](const std::function<QJsonValue(const QJsonValue&)>& replace) {
                for (const QJsonValue& h : hostile) {
                    const QJsonValue changed = replace(h);
                    // At the root the identity replace returns the hostile value itself. Only the
                    // object value gives a whole file there, so the other values are skipped and
                    // not counted.
                    if (!changed.isObject()) continue;
                    ++tried;
                    QString error;
                    if (!fromJson(bytesOf(changed.toObject()), &error)) {
                        ++refused;
                        QVERIFY(!error.isEmpty());
                    }
                }
            });
        // Nine values per slot means over 500 tries needs more than 55 slots, so the walk must
        // have reached the nested objects and arrays.
        QVERIFY(tried > 500);
        // Only changes to free texts (captions, paths, the box as typed) can be taken as
        // they are; everything else is checked.
        QVERIFY2(refused > tried * 3 / 4, qPrintable(QStringLiteral("%1 of %2").arg(refused).arg(tried)));

        // Builds the file with only the first thumbnail's place.top changed, so exact messages can
        // be compared.
        auto withThumbTop = [&](double v) {
            QJsonObject o = root;
            QJsonArray thumbs = o[QStringLiteral("thumbnails")].toArray();
            QJsonObject t = thumbs[0].toObject();
            QJsonObject place = t[QStringLiteral("place")].toObject();
            place[QStringLiteral("top")] = v;
            t[QStringLiteral("place")] = place;
            thumbs[0] = t;
            o[QStringLiteral("thumbnails")] = thumbs;
            return bytesOf(o);
        };
        // Too large and too small are both refused, with a message naming the path of the bad
        // field; 99999 is accepted.
        QCOMPARE(refusal(withThumbTop(1e300)),
                 QStringLiteral("一覧ファイルの内容が正しくありません（thumbnails[0].place.top）。"));
        QCOMPARE(refusal(withThumbTop(-2e9)),
                 QStringLiteral("一覧ファイルの内容が正しくありません（thumbnails[0].place.top）。"));
        QCOMPARE(refusal(withThumbTop(99999)), QString());
        // The literal text an overflowing number becomes.
        QByteArray inf = withThumbTop(1);
        QVERIFY(inf.contains("\"top\": 1,"));
        // Editing the text puts the literal 1e999 straight into the file, a value a QJsonValue set
        // through the API would not produce.
        inf.replace("\"top\": 1,", "\"top\": 1e999,");
        QVERIFY(!refusal(inf).isEmpty());
    }

    // Each row is well typed but disagrees with the rest of the sample. maxid 3 is below thumbnail
    // 4, and 32768 is beyond the highest allowed. removed lists 3, though thumbnail 3 exists.
    // stacking names the unused number 2, repeats the title, or has text after a valid entry.
    void inconsistentNumbersAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("maxid below a thumbnail") << "maxid" << QJsonValue(3);
        QTest::newRow("maxid past the highest") << "maxid" << QJsonValue(32768);
        QTest::newRow("removed disagrees") << "removed" << QJsonValue(QJsonArray({3}));
        QTest::newRow("stacking names a removed one") << "stacking" << QJsonValue(QJsonArray({"thumbnail 2"}));
        QTest::newRow("stacking twice") << "stacking" << QJsonValue(QJsonArray({"title", "title"}));
        QTest::newRow("stacking nonsense") << "stacking" << QJsonValue(QJsonArray({"thumbnail 1; rm -rf /"}));
    }
    void inconsistentNumbersAreRefused() {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QJsonObject o = sampleObject();
        // maxid sits inside the layout object; removed and stacking sit at the root.
        if (field == QLatin1String("maxid")) {
            QJsonObject layout = o[QStringLiteral("layout")].toObject();
            layout[field] = value;
            o[QStringLiteral("layout")] = layout;
        } else {
            o[field] = value;
        }
        QVERIFY(!refusal(bytesOf(o)).isEmpty());
    }

    // A hundred thousand copies of the first thumbnail must be refused within a minute, with the
    // message naming the thumbnails array. Blank input one byte over kMaxSheetFileBytes must be
    // refused too.
    void aHundredThousandEntriesAreRefusedQuickly() {
        QJsonObject o = sampleObject();
        QJsonArray many;
        const QJsonObject one = o[QStringLiteral("thumbnails")].toArray()[0].toObject();
        for (int i = 0; i < 100000; ++i) many.append(one);
        o[QStringLiteral("thumbnails")] = many;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(refusal(bytesOf(o)), QStringLiteral("一覧ファイルの内容が正しくありません（thumbnails）。"));
        QVERIFY(clock.elapsed() < 60000);
        QVERIFY(!refusal(QByteArray(kMaxSheetFileBytes + 1, ' ')).isEmpty());
    }

    // Pictures at or below /home/u/pics are stored relative to it. Others stay absolute, including
    // pics2, whose name only starts like the folder's. A path with .. is cleaned first, so it is
    // judged by where it ends up. Resolving the stored form must give the cleaned original.
    void picturePathsAreRelativeOnlyInsideTheSheetsFolder_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("stored");
        QTest::newRow("beside") << "/home/u/pics/a.jpg"
                                << "a.jpg";
        QTest::newRow("below") << "/home/u/pics/2024/夏/b.jpg"
                               << "2024/夏/b.jpg";
        QTest::newRow("above") << "/home/u/c.jpg"
                               << "/home/u/c.jpg";
        QTest::newRow("name starts alike") << "/home/u/pics2/d.jpg"
                                           << "/home/u/pics2/d.jpg";
        QTest::newRow("dotted") << "/home/u/pics/../pics/e.jpg"
                                << "e.jpg";
    }
    void picturePathsAreRelativeOnlyInsideTheSheetsFolder() {
        QFETCH(QString, picture);
        QFETCH(QString, stored);
        QCOMPARE(storedPicturePath(QStringLiteral("/home/u/pics"), picture), stored);
        QCOMPARE(resolvedPicturePath(QStringLiteral("/home/u/pics"), stored), QDir::cleanPath(picture));
    }

    // Resolving joins the path to the folder and cleans it. Leading .. segments climb above the
    // sheet's folder up to the root, and an absolute stored path only loses its . and .. parts.
    void dottedPathsResolveToPlainPaths() {
        QCOMPARE(resolvedPicturePath(QStringLiteral("/home/u/pics"), QStringLiteral("../../../etc/passwd")),
                 QStringLiteral("/etc/passwd"));
        QCOMPARE(resolvedPicturePath(QStringLiteral("/home/u/pics"), QStringLiteral("/a/./b/../c.jpg")),
                 QStringLiteral("/a/c.jpg"));
    }
};

QTEST_MAIN(TestSheetJson)
#include "test_sheet_json.moc"
