#include <QtTest>

#include "sheetprint/PageBreaks.h"

using av::sheetprint::Band;
using av::sheetprint::pageTops;
using av::sheetprint::withCaption;

using Bands = std::vector<Band>;
using Tops = std::vector<double>;
Q_DECLARE_METATYPE(Bands)
Q_DECLARE_METATYPE(Tops)

class TestPageBreaks : public QObject {
    Q_OBJECT
private slots:
    void tops_data() {
        QTest::addColumn<double>("sheetHeight");
        QTest::addColumn<double>("pageHeight");
        QTest::addColumn<Bands>("items");
        QTest::addColumn<Tops>("expected");

        QTest::newRow("fits on one page") << 3000.0 << 5000.0 << Bands{{720, 2520}} << Tops{0};
        QTest::newRow("exactly one page") << 5000.0 << 5000.0 << Bands{{0, 5000}} << Tops{0};
        QTest::newRow("empty sheet") << 0.0 << 5000.0 << Bands{} << Tops{0};
        // Rows of 1800 at a pitch of 2150 from 720: the third row (5020..6820) crosses the
        // end at 6000 and starts the second page.
        QTest::newRow("a row crossing the end starts the next page")
            << 9000.0 << 6000.0 << Bands{{720, 2520}, {2870, 4670}, {5020, 6820}, {7170, 8970}} << Tops{0, 5020};
        // A row that ends exactly where the page ends stays on it.
        QTest::newRow("a row ending on the end stays")
            << 9000.0 << 6000.0 << Bands{{720, 2520}, {4200, 6000}, {6350, 8150}} << Tops{0, 6000};
        // Nothing crosses: the page is used to its end.
        QTest::newRow("empty space is cut where the page ends")
            << 13000.0 << 6000.0 << Bands{{100, 900}} << Tops{0, 6000, 12000};
        // Moving up to the photo's top cuts its neighbour's caption (4600..5200), which
        // then goes first.
        QTest::newRow("moving up again for what the first move cuts")
            << 9000.0 << 6000.0 << Bands{{5000, 7000}, {4600, 5200}, {720, 4000}} << Tops{0, 4600};
        // Taller than a page from the page's top: cut where each page ends.
        QTest::newRow("an item taller than a page is cut")
            << 12000.0 << 5000.0 << Bands{{0, 12000}} << Tops{0, 5000, 10000};
        QTest::newRow("a tall item after a short one starts its page, then is cut")
            << 15000.0 << 5000.0 << Bands{{200, 1000}, {1500, 9000}} << Tops{0, 1500, 6500, 11500};
    }
    void tops() {
        QFETCH(double, sheetHeight);
        QFETCH(double, pageHeight);
        QFETCH(Bands, items);
        QFETCH(Tops, expected);
        QCOMPARE(pageTops(sheetHeight, pageHeight, items), expected);
    }

    // A caption goes with its thumbnail when it lies within half an inch (720 twips).
    void captionWithItsThumbnail_data() {
        QTest::addColumn<double>("captionTop");
        QTest::addColumn<double>("captionBottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        // The thumbnail is 1000..3000 in every row.
        QTest::newRow("just above, as the layout puts it") << 720.0 << 920.0 << 720.0 << 3000.0;
        QTest::newRow("over the picture") << 1200.0 << 1400.0 << 1000.0 << 3000.0;
        QTest::newRow("below, 720 away") << 3720.0 << 3920.0 << 1000.0 << 3920.0;
        QTest::newRow("dragged far below") << 3721.0 << 3921.0 << 1000.0 << 3000.0;
        QTest::newRow("dragged far above") << 0.0 << 279.0 << 1000.0 << 3000.0;
    }
    void captionWithItsThumbnail() {
        QFETCH(double, captionTop);
        QFETCH(double, captionBottom);
        QFETCH(double, top);
        QFETCH(double, bottom);
        const Band b = withCaption({1000, 3000}, {captionTop, captionBottom});
        QCOMPARE(b.top, top);
        QCOMPARE(b.bottom, bottom);
    }
};

QTEST_GUILESS_MAIN(TestPageBreaks)
#include "test_page_breaks.moc"
