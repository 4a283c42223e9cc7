// Windows metafiles: size from the placeable header, drawing at any size, and text in
// the font's character set (Japanese text split by libwmf into single bytes included).
#include <QtTest>

#include <QStringEncoder>

#include "common/Picture.h"
#include "common/picture/PictureCache.h"
#include "common/picture/WmfRenderer.h"
#include "common/picture/WmfText.h"

using namespace av;

namespace {

QString corpus(const QString& rel) { return QStringLiteral(AV_CORPUS_DIR "/") + rel; }

QByteArray sjis(const QString& s) { return QStringEncoder("Shift_JIS").encode(s); }

// A placeable metafile written record by record.
class WmfWriter {
public:
    WmfWriter(QRect frame, int unitsPerInch) : frame_(frame), inch_(unitsPerInch) {}

    void record(quint16 function, const QVector<qint16>& params, QByteArray tail = {}) {
        if (tail.size() % 2) tail.append('\0');
        QByteArray r;
        put32(r, quint32(3 + params.size() + tail.size() / 2));
        put16(r, function);
        for (qint16 v : params) put16(r, quint16(v));
        r += tail;
        maxWords_ = std::max<quint32>(maxWords_, quint32(r.size() / 2));
        records_ += r;
    }
    void createFont(int height, int charset, const QByteArray& face) {
        QByteArray tail;
        tail += char(0);  // italic
        tail += char(0);  // underline
        tail += char(0);  // strike out
        tail += char(charset);
        tail += QByteArray(4, '\0');  // precisions, quality, pitch and family
        tail += face + '\0';
        record(0x02FB, {qint16(height), 0, 0, 0, 400}, tail);
        ++objects_;
    }
    void invisibleFrame() {
        record(0x02FA, {5, 0, 0, 0, 0});  // null pen
        record(0x02FC, {1, 0, 0, 0});     // hollow brush
        ++objects_;
        ++objects_;
        record(0x012D, {qint16(objects_ - 2)});
        record(0x012D, {qint16(objects_ - 1)});
        record(0x041B,
               {qint16(frame_.bottom() + 1), qint16(frame_.right() + 1), qint16(frame_.top()), qint16(frame_.left())});
    }
    // ExtTextOut with a spacing for every byte, as Windows programs write it.
    void extTextOut(int x, int y, const QByteArray& text, const QVector<qint16>& dx) {
        QByteArray tail = text;
        if (tail.size() % 2) tail.append('\0');
        for (qint16 v : dx) put16(tail, quint16(v));
        record(0x0A32, {qint16(y), qint16(x), qint16(text.size()), 0}, tail);
    }
    void textOut(int x, int y, const QByteArray& text) {
        QByteArray tail = text;
        if (tail.size() % 2) tail.append('\0');
        QVector<qint16> params{qint16(text.size())};
        QByteArray r = tail;
        put16(r, quint16(y));
        put16(r, quint16(x));
        record(0x0521, params, r);
    }

    QByteArray bytes() const {
        QByteArray out;
        const QVector<quint16> head{0xCDD7,
                                    0x9AC6,
                                    0,
                                    quint16(frame_.left()),
                                    quint16(frame_.top()),
                                    quint16(frame_.right() + 1),
                                    quint16(frame_.bottom() + 1),
                                    quint16(inch_),
                                    0,
                                    0};
        quint16 checksum = 0;
        for (quint16 w : head) {
            put16(out, w);
            checksum ^= w;
        }
        put16(out, checksum);
        QByteArray body = records_;
        put32(body, 3);  // end of file
        put16(body, 0);
        put16(out, 1);
        put16(out, 9);
        put16(out, 0x0300);
        put32(out, quint32(9 + body.size() / 2));
        put16(out, quint16(objects_));
        put32(out, maxWords_);
        put16(out, 0);
        return out + body;
    }

private:
    static void put16(QByteArray& b, quint16 v) {
        b += char(v & 0xFF);
        b += char(v >> 8);
    }
    static void put32(QByteArray& b, quint32 v) {
        put16(b, quint16(v & 0xFFFF));
        put16(b, quint16(v >> 16));
    }
    QRect frame_;
    int inch_;
    QByteArray records_;
    quint32 maxWords_ = 3;
    int objects_ = 0;
};

// 1 x 0.5 inch: "日本語" in a Japanese font a quarter of an inch high, from (120, 120).
QByteArray japaneseMetafile(bool withSpacing) {
    WmfWriter w(QRect(0, 0, 1440, 720), 1440);
    w.invisibleFrame();
    w.createFont(-360, 128, sjis(QStringLiteral("ＭＳ ゴシック")));
    w.record(0x012D, {2});          // select the font
    w.record(0x0102, {1});          // transparent background
    w.record(0x012E, {0});          // align to the top left
    w.record(0x0209, {0x00FF, 0});  // red text
    const QByteArray text = sjis(QStringLiteral("日本語"));
    if (withSpacing)
        w.extTextOut(120, 120, text, {360, 0, 360, 0, 360, 0});
    else
        w.textOut(120, 120, text);
    return w.bytes();
}

int inkIn(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (qAlpha(img.pixel(x, y)) > 64) ++n;
    return n;
}

// Pixels drawn in anything but the red of the text (a background box, say).
int notRed(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) > 0 && (qGreen(c) > 8 || qBlue(c) > 8)) ++n;
        }
    return n;
}

}  // namespace

class TestWmf : public QObject {
    Q_OBJECT
private slots:
    void japaneseTextIsDrawnWhereItStands_data() {
        QTest::addColumn<bool>("withSpacing");
        QTest::newRow("ExtTextOut with spacing (split into bytes by libwmf)") << true;
        QTest::newRow("TextOut") << false;
    }
    void japaneseTextIsDrawnWhereItStands() {
        QFETCH(bool, withSpacing);
        const QByteArray bytes = japaneseMetafile(withSpacing);
        QStringList texts;
        const QImage img = picture::renderWmf(bytes, QSize(480, 240), &texts);
        QCOMPARE(texts.join(QString()), QStringLiteral("日本語"));
        QCOMPARE(img.size(), QSize(480, 240));
        // At a third of a pixel per unit the text covers x 40..400, y 40..160: each of
        // the three characters inks its own cell, and nothing is drawn elsewhere.
        for (int c = 0; c < 3; ++c)
            QVERIFY2(inkIn(img, QRect(40 + 120 * c, 40, 120, 120)) > 300, qPrintable(QString::number(c)));
        const int all = inkIn(img, img.rect());
        QCOMPARE(inkIn(img, QRect(30, 30, 380, 140)), all);
        QCOMPARE(notRed(img), 0);  // the background was set transparent
    }

    void japaneseMetafileLoadsAsAPicture() {
        QTemporaryDir dir;
        QFile f(dir.filePath("jp.wmf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(japaneseMetafile(true));
        f.close();
        QString error;
        const auto p = Picture::load(f.fileName(), QSize(160, 120), &error);
        QVERIFY2(p, qPrintable(error));
        QCOMPARE(p->kind(), Picture::Kind::Metafile);
        QCOMPARE(p->pixelSize(), QSize(96, 48));
        QVERIFY(inkIn(p->imageForSize(QSize(960, 480)), QRect(80, 80, 720, 240)) > 5000);
    }

    void decodesTheFontsCharacterSet_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("charset");
        QTest::addColumn<QByteArray>("face");
        QTest::addColumn<QString>("text");
        QTest::newRow("Shift_JIS") << sjis(QStringLiteral("日本語")) << 128 << QByteArray("Arial")
                                   << QStringLiteral("日本語");
        QTest::newRow("ANSI with a Japanese font name")
            << sjis(QStringLiteral("画像")) << 0 << sjis(QStringLiteral("ＭＳ 明朝")) << QStringLiteral("画像");
        QTest::newRow("default set, MS Gothic")
            << sjis(QStringLiteral("一覧")) << 1 << QByteArray("MS Gothic") << QStringLiteral("一覧");
        QTest::newRow("ANSI") << QByteArray("caf\xE9") << 0 << QByteArray("Arial") << QStringLiteral("café");
        QTest::newRow("Greek") << QByteArray("\xE1\xE2\xE3") << 161 << QByteArray("Arial") << QStringLiteral("αβγ");
        QTest::newRow("Symbol font") << QByteArray("abg") << 2 << QByteArray("Symbol") << QStringLiteral("αβγ");
    }
    void decodesTheFontsCharacterSet() {
        QFETCH(QByteArray, raw);
        QFETCH(int, charset);
        QFETCH(QByteArray, face);
        QFETCH(QString, text);
        QCOMPARE(picture::decodeWmfText(raw, charset, face), text);
    }

    void naturalSizeComesFromThePlaceableHeader_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // 11 x 8.5 inches; 1369/1200 inch square; 9000 x 4493 units at 1440 per inch.
        QTest::newRow("fulltest") << "valid/wmf/libwmf_fulltest.wmf" << QSize(1056, 816);
        QTest::newRow("pillow circle") << "valid/wmf/pillow_drawing_placeable.wmf" << QSize(110, 110);
        QTest::newRow("Eg") << "valid/wmf/libwmf_Eg.wmf" << QSize(600, 300);
    }
    void naturalSizeComesFromThePlaceableHeader() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const auto p = Picture::load(corpus(file), QSize(160, 120), nullptr);
        QVERIFY(p);
        QCOMPARE(p->pixelSize(), size);
        QCOMPARE(p->fullImage().size(), size);
    }

    // A header whose largest record would not fit in the file is refused before the
    // metafile library sees it (the library would first reserve a buffer of that size:
    // 3.7 GB for the 74-byte file of the corpus). A claim that fits is still read.
    void headerClaimsAreCheckedAgainstTheFileSize_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QFile f(corpus("bad/wmf/libreoffice_ofz35150-1.wmf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTest::newRow("74 bytes claiming a record of 3.7 GB") << f.readAll() << false;
        // The largest-record field stands 12 bytes into the header, after the 22-byte placeable one.
        auto withLargestRecord = [](quint32 words) {
            QByteArray b = japaneseMetafile(false);
            qToLittleEndian(words, b.data() + 22 + 12);
            return b;
        };
        const quint32 fileWords = quint32(japaneseMetafile(false).size() - 22) / 2;
        QTest::newRow("largest record as large as the file") << withLargestRecord(fileWords) << true;
        QTest::newRow("largest record one word larger than the file") << withLargestRecord(fileWords + 1) << false;
        QTest::newRow("largest record of 2^32 - 1 words") << withLargestRecord(0xFFFFFFFFu) << false;
    }
    void headerClaimsAreCheckedAgainstTheFileSize() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        const picture::WmfInfo info = picture::probeWmf(bytes);
        QCOMPARE(info.ok, readable);
        if (!readable) {
            QCOMPARE(info.error, QStringLiteral("WMFとして読み込めません（見出しが壊れています）。"));
            QVERIFY(picture::renderWmf(bytes, QSize(40, 20), nullptr).isNull());
        }
    }

    void drawnAfreshAtTheSizeAsked() {
        picture::PictureCache::instance().clear();
        const auto p = Picture::load(corpus("valid/wmf/libwmf_2doorvan.wmf"), QSize(160, 120), nullptr);
        QVERIFY(p);
        const QImage big = p->imageForSize(QSize(1272, 464));
        QCOMPARE(big.size(), QSize(1272, 464));
        QVERIFY(inkIn(big, big.rect()) > 100000);  // drawn, not the small one enlarged
        QCOMPARE(p->imageForSize(QSize(1272, 464)).cacheKey(), big.cacheKey());
        QCOMPARE(p->imageForSize(QSize(318, 116)).size(), QSize(318, 116));
    }
};

QTEST_MAIN(TestWmf)
#include "test_wmf.moc"
