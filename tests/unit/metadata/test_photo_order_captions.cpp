// The placing orders (as given, by name as people count, by date taken, by file date) and
// the caption texts made from photo metadata.
#include <QtTest>

#include "list/CaptionText.h"
#include "metadata/PhotoCaptions.h"
#include "metadata/PlacingOrder.h"

using namespace av::metadata;
using av::picture::Fraction;
using av::picture::PhotoMetadata;

// Both types are QTest data columns and need meta-type registration.
Q_DECLARE_METATYPE(PhotoMetadata)
Q_DECLARE_METATYPE(PlacingOrder)

namespace {

// at gives an hour on a May 2024 day at a fixed UTC offset in hours. localAt gives the same
// without an offset, and the tests use it for file dates.
QDateTime at(int day, int hour, int offsetHours) {
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0), Qt::OffsetFromUTC, offsetHours * 3600);
}
QDateTime localAt(int day, int hour) { return QDateTime(QDate(2024, 5, day), QTime(hour, 0)); }

QStringList namesIn(PlacingOrder order, const std::vector<OrderKey>& keys) {
    // placingOrder returns indices into keys; mapping them to names lets whole orders be compared
    // as lists.
    QStringList out;
    for (int i : placingOrder(order, keys)) out << keys[static_cast<std::size_t>(i)].name;
    return out;
}

}  // namespace

class TestPhotoOrderCaptions : public QObject {
    Q_OBJECT
private slots:
    void placingOrders_data() {
        QTest::addColumn<PlacingOrder>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("as given") << PlacingOrder::AsGiven
                                  << QStringList{"IMG_10.jpg", "tokyo.jpg", "IMG_2.jpg", "b.jpg", "img_1.JPG", "a.jpg"};
        QTest::newRow("by name, 2 before 10, case set aside")
            << PlacingOrder::ByName
            << QStringList{"a.jpg", "b.jpg", "img_1.JPG", "IMG_2.jpg", "IMG_10.jpg", "tokyo.jpg"};
        // Tokyo 9:00 (+09:00) is 0:00 UTC; London 2:00 (+01:00) is 1:00 UTC: Tokyo first
        // although its clock shows the later hour. Undated ones follow, by file date.
        QTest::newRow("by date taken, zones compared, undated last by file date")
            << PlacingOrder::ByDateTaken
            << QStringList{"IMG_2.jpg", "tokyo.jpg", "IMG_10.jpg", "a.jpg", "img_1.JPG", "b.jpg"};
        // File dates are IMG_2 on the 1st, a on the 2nd, IMG_10 on the 3rd, img_1 on the 5th,
        // tokyo on the 9th and b on the 20th.
        QTest::newRow("by file date") << PlacingOrder::ByModified << QStringList{"IMG_2.jpg", "a.jpg",     "IMG_10.jpg",
                                                                                 "img_1.JPG", "tokyo.jpg", "b.jpg"};
    }
    void placingOrders() {
        QFETCH(PlacingOrder, order);
        QFETCH(QStringList, expected);
        // Each key holds a name, the date taken (invalid when unknown) and the file date.
        const std::vector<OrderKey> keys = {
            {"IMG_10.jpg", at(3, 2, 1), localAt(3, 0)},  // London
            {"tokyo.jpg", at(3, 9, 9), localAt(9, 0)},   // same day, earlier in UTC
            {"IMG_2.jpg", at(1, 12, 0), localAt(1, 0)}, {"b.jpg", QDateTime(), localAt(20, 0)},
            {"img_1.JPG", QDateTime(), localAt(5, 0)},  {"a.jpg", QDateTime(), localAt(2, 0)},
        };
        QCOMPARE(namesIn(order, keys), expected);
    }

    // Equal keys keep the order given; a picture without a file (no dates at all) goes last.
    void tiesKeepTheOrderGiven() {
        // All dated keys are equal, so any change of order could only come from the sort itself.
        const QDateTime same = localAt(4, 10);
        const std::vector<OrderKey> keys = {
            {"3.jpg", same, same}, {"", QDateTime(), QDateTime()}, {"1.jpg", same, same}, {"2.jpg", same, same}};
        // The nameless key with no dates ends last in both orders, behind keys that share one
        // date.
        QCOMPARE(namesIn(PlacingOrder::ByDateTaken, keys), (QStringList{"3.jpg", "1.jpg", "2.jpg", ""}));
        QCOMPARE(namesIn(PlacingOrder::ByModified, keys), (QStringList{"3.jpg", "1.jpg", "2.jpg", ""}));
    }

    void settingWords() {
        // Each order's keyword must read back as that same order.
        for (PlacingOrder o :
             {PlacingOrder::AsGiven, PlacingOrder::ByName, PlacingOrder::ByDateTaken, PlacingOrder::ByModified})
            QCOMPARE(orderFromKeyword(orderKeyword(o)), o);
        QCOMPARE(orderKeyword(PlacingOrder::ByDateTaken), QStringLiteral("dateTaken"));
        // An unknown word gives an empty result, not a default order.
        QVERIFY(!orderFromKeyword(QStringLiteral("sideways")));
    }

    void captionTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<PhotoMetadata>("m");
        QTest::addColumn<QString>("expected");
        PhotoMetadata m;
        // Going by the rows, kinds 7 to 11 are the date taken, the camera, the exposure, the
        // place, and the title with the description.
        m.taken = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 250), Qt::OffsetFromUTC, 9 * 3600);
        // The time shown is the camera's clock, with the +09:00 offset not applied, the
        // milliseconds dropped and the hour unpadded.
        QTest::newRow("taken, the camera's clock") << 7 << m << QStringLiteral("2024/03/05 9:07:03");
        m.taken = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // A time of exactly midnight leaves only the date.
        QTest::newRow("taken at midnight") << 7 << m << QStringLiteral("2024/03/05");

        m = {};
        m.make = QStringLiteral("Canon");
        m.model = QStringLiteral("Canon EOS R6");
        m.lens = QStringLiteral("RF24-105mm F4 L IS USM");
        // A model that starts with the maker is shown alone, with the lens after " / ".
        QTest::newRow("camera repeating the maker")
            << 8 << m << QStringLiteral("Canon EOS R6 / RF24-105mm F4 L IS USM");
        m.make = QStringLiteral("NIKON CORPORATION");
        m.model = QStringLiteral("NIKON D750");
        m.lens.clear();
        // Only the maker's first word, NIKON, has to appear in the model for the maker to be left
        // out.
        QTest::newRow("maker's first word repeated") << 8 << m << QStringLiteral("NIKON D750");
        m.make = QStringLiteral("FUJIFILM");
        m.model = QStringLiteral("X-T4");
        QTest::newRow("maker added") << 8 << m << QStringLiteral("FUJIFILM X-T4");

        m = {};
        m.exposureTime = Fraction{10, 2500};
        m.fNumber = 5.6;
        m.iso = 200;
        m.focalLength = 35;
        // 10/2500 is shown reduced to 1/250, followed by the F-number, ISO and focal length,
        // separated by spaces.
        QTest::newRow("exposure") << 9 << m << QStringLiteral("1/250秒 F5.6 ISO200 35mm");
        m.exposureTime = Fraction{2, 1};
        m.fNumber = 8;
        m.iso.reset();
        m.focalLength = 4.25;
        // 2/1 gives whole seconds and F8 shows no decimals. The missing ISO is left out, and 4.25
        // mm shows one decimal, 4.3.
        QTest::newRow("long exposure, part missing") << 9 << m << QStringLiteral("2秒 F8 4.3mm");

        m = {};
        m.latitude = 35.681236;
        m.longitude = 139.767126;
        // Five decimals, with the hemisphere as a word: 139.767126 rounds to 139.76713.
        QTest::newRow("place, north east") << 10 << m << QStringLiteral("北緯35.68124° 東経139.76713°");
        m.latitude = -33.8568;
        m.longitude = -70.6483;
        // Negative values pick south and west and are shown unsigned, padded to five decimals as
        // 33.85680.
        QTest::newRow("place, south west") << 10 << m << QStringLiteral("南緯33.85680° 西経70.64830°");

        m = {};
        m.title = QStringLiteral("夏祭り");
        m.description = QStringLiteral("浴衣で");
        QTest::newRow("title and description") << 11 << m << QStringLiteral("夏祭り / 浴衣で");
        m.description = QStringLiteral("夏祭り");
        // A title equal to the description appears once.
        QTest::newRow("the same twice") << 11 << m << QStringLiteral("夏祭り");
        m.title.clear();
        QTest::newRow("description alone") << 11 << m << QStringLiteral("夏祭り");

        // Empty metadata gives an empty text for each of the five kinds.
        for (int kind = 7; kind <= 11; ++kind)
            QTest::newRow(qPrintable(QStringLiteral("kind %1 without data").arg(kind)))
                << kind << PhotoMetadata{} << QString();
    }
    void captionTexts() {
        QFETCH(int, kind);
        QFETCH(PhotoMetadata, m);
        QFETCH(QString, expected);
        // Through the one function that makes every caption text.
        av::list::CaptionSource source;
        // The file name is set, but none of the expected texts here contains it.
        source.fileName = QStringLiteral("photo.jpg");
        source.metadata = m;
        QCOMPARE(av::list::captionText(kind, source), expected);
    }
};

QTEST_GUILESS_MAIN(TestPhotoOrderCaptions)
#include "test_photo_order_captions.moc"
