// The output intent appended to a PDF as Qt writes it, and files laid out otherwise left alone.
#include <QtTest>

#include "sheetprint/PdfOutputIntent.h"

using namespace av::sheetprint;

namespace {

// A PDF of the form Qt's writer gives: the catalog near the head, a classic cross-reference
// table and trailer at the end.
const QByteArray kHead =
    "%PDF-1.4\n1 0 obj\n<<\n/Title (t)\n>>\nendobj\n2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n>>\nendobj\n";
const QByteArray kTail = "xref\n0 4\n...\ntrailer\n<<\n/Size 4\n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n500\n%%EOF\n";

}  // namespace

class TestPdfOutputIntent : public QObject {
    Q_OBJECT
private slots:
    void appendedToQtsLayout() {
        const QByteArray update = srgbOutputIntent(kHead, kTail, 1000, QByteArray("ICCBYTES"));
        // The catalog again with the intent (object 4), the intent pointing at the profile
        // (object 5), the offsets of the three from byte 1000 on, the old table as /Prev.
        QVERIFY2(update.contains("\n2 0 obj\n<<\n/Type /Catalog\n/Pages 3 0 R\n/OutputIntents [4 0 R]\n>>\nendobj\n"),
                 update.constData());
        QVERIFY(update.contains("4 0 obj\n<<\n/Type /OutputIntent\n/S /GTS_PDFA1\n"));
        QVERIFY(update.contains("/DestOutputProfile 5 0 R"));
        QVERIFY(update.contains("5 0 obj\n<<\n/N 3\n/Length 8\n>>\nstream\nICCBYTES\nendstream"));
        QVERIFY(update.contains("xref\n2 1\n0000001001 00000 n \n4 2\n"));
        QVERIFY(update.contains("trailer\n<<\n/Size 6\n/Root 2 0 R\n/Info 1 0 R\n/Prev 500\n>>\nstartxref\n"));
        QVERIFY(update.endsWith("%%EOF\n"));
        const qsizetype catalog = update.indexOf("2 0 obj"), intent = update.indexOf("4 0 obj");
        QVERIFY(update.contains(QByteArray::number(1000 + intent).rightJustified(10, '0') + " 00000 n \n"));
        QCOMPARE(catalog, 1);
    }

    void otherLayoutsAreLeftAlone_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("not a PDF") << QByteArray("hello") << kTail;
        QTest::newRow("no trailer") << kHead << QByteArray("startxref\n500\n%%EOF\n");
        QTest::newRow("no catalog in the head") << QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n") << kTail;
        QTest::newRow("root beyond the size")
            << kHead << QByteArray("trailer\n<<\n/Size 2\n/Root 2 0 R\n>>\nstartxref\n500\n%%EOF\n");
        QTest::newRow("intent already there")
            << QByteArray(kHead).replace("/Pages 3 0 R", "/Pages 3 0 R /OutputIntents [9 0 R]") << kTail;
        QTest::newRow("previous table beyond the end")
            << kHead << QByteArray(kTail).replace("startxref\n500", "startxref\n5000");
    }
    void otherLayoutsAreLeftAlone() {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QCOMPARE(srgbOutputIntent(head, tail, 1000, QByteArray("ICCBYTES")), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestPdfOutputIntent)
#include "test_pdf_output_intent.moc"
