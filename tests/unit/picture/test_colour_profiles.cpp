// Pictures tagged with colour profiles are turned into sRGB by the decoder, as lcms2's own
// transform of the same numbers does; untagged and sRGB pictures keep exactly today's pixels;
// damaged and hostile profiles are ignored without harm.
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <lcms2.h>
#include <zlib.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "common/picture/ColourProfile.h"
#include "common/picture/RasterDecoder.h"
#include "support/ColourDifference.h"
#include "support/ColourFixtures.h"

using namespace av;
using namespace av::picture;
using namespace av::test;

namespace {

const QSize kBox(160, 120);

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray c(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), c.data());
    const QByteArray body = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                          crc.data());
    return c + body + crc;
}

// A chunk put right after the PNG's header chunk (8 bytes of signature, 25 of IHDR).
QByteArray withPngChunk(const QByteArray& png, const QByteArray& chunk) { return png.left(33) + chunk + png.mid(33); }

QByteArray iccpChunk(const QByteArray& icc) {
    return pngChunk("iCCP", QByteArray("photo\0\0", 7) + qCompress(icc).mid(4));
}

// A tool's run; the test fails when it does not succeed.
bool run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The file of `container` holding the photo's numbers tagged with `icc`.
QString makeTagged(const QTemporaryDir& dir, const QImage& numbers, const QString& container, const QByteArray& icc,
                   const QString& name) {
    const QString base = dir.filePath(name);
    const QString png = base + ".png";
    writeFile(png, icc.isEmpty() ? encoded(numbers, "PNG") : withPngChunk(encoded(numbers, "PNG"), iccpChunk(icc)));
    if (container == "png") return png;
    if (container == "jpeg") {
        const QString path = base + ".jpg";
        writeFile(path, withJpegProfile(encoded(numbers, "JPEG", 95), icc, 3));
        return path;
    }
    if (container == "tiff") {
        const QString path = base + ".tif";
        writeFile(path + ".icc", icc);
        return run("convert", {png, "-profile", path + ".icc", path}) ? path : QString();
    }
    if (container == "webp") {
        const QString path = base + ".webp";
        return run("cwebp", {"-quiet", "-lossless", "-metadata", "icc", png, "-o", path}) ? path : QString();
    }
    if (container == "heic") {
        const QString path = base + ".heic";
        return run("heif-enc", {"-q", "95", png, "-o", path}) ? path : QString();
    }
    if (container == "jxl") {
        const QString path = base + ".jxl";
        return run("cjxl", {"--quiet", png, path, "-d", "0"}) ? path : QString();
    }
    return {};
}

struct Decodes {
    QImage thumbnail, full;
};

// The picture's thumbnail and full decode, with colour management on or off.
Decodes decode(const QString& path, bool managed) {
    setColourManagement(managed);
    const RasterProbe probe = probeRaster(path, kBox);
    setColourManagement(true);
    if (!probe.ok) return {};
    return {probe.small, decodeRaster(probe.source, probe.source.naturalSize)};
}

void compareToLcms(const QImage& got, const QImage& reference) {
    QVERIFY(!got.isNull());
    const test::ColourDifference d = test::deltaE2000(got, reference);
    QVERIFY2(d.mean <= 1.0 && d.max <= 3.0, qPrintable(QString("mean %1 max %2").arg(d.mean).arg(d.max)));
}

}  // namespace

class TestColourProfiles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        numbers_ = photo();
        QVERIFY2(numbers_.size() == QSize(320, 200), "the corpus photo is missing");
        QVERIFY(dir_.isValid());
    }

    // Every container's profile (ICC, or HEIF's nclx) reaches the decoder, whose thumbnail and
    // full decode match lcms2's transform of the picture's own numbers.
    void taggedPicturesMatchLcms_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("profile");
        QTest::newRow("jpeg display p3") << "jpeg"
                                         << "Display P3";
        QTest::newRow("jpeg adobe rgb") << "jpeg"
                                        << "colord/AdobeRGB1998.icc";
        QTest::newRow("jpeg prophoto") << "jpeg"
                                       << "colord/ProPhotoRGB.icc";
        QTest::newRow("jpeg lookup table") << "jpeg"
                                           << "table";
        QTest::newRow("jpeg red and green swapped") << "jpeg"
                                                    << "colord/SwappedRedAndGreen.icc";
        QTest::newRow("png adobe rgb") << "png"
                                       << "compatibleWithAdobeRGB1998.icc";
        QTest::newRow("png lookup table") << "png"
                                          << "table";
        QTest::newRow("tiff prophoto") << "tiff"
                                       << "colord/ProPhotoRGB.icc";
        QTest::newRow("webp display p3") << "webp"
                                         << "Display P3";
        QTest::newRow("heic display p3") << "heic"
                                         << "Display P3";
        QTest::newRow("jxl adobe rgb") << "jxl"
                                       << "colord/AdobeRGB1998.icc";
    }
    void taggedPicturesMatchLcms() {
        QFETCH(QString, container);
        QFETCH(QString, profile);
        const QByteArray icc = profileNamed(profile);
        QVERIFY(!icc.isEmpty());
        const QString path = makeTagged(dir_, numbers_, container, icc, QTest::currentDataTag());
        QVERIFY2(!path.isEmpty(), "the fixture could not be made");
        const Decodes managed = decode(path, true), plain = decode(path, false);
        QVERIFY(!plain.full.isNull());
        compareToLcms(managed.thumbnail, test::lcmsToSrgb(plain.thumbnail, icc));
        compareToLcms(managed.full, test::lcmsToSrgb(plain.full, icc));
        // The profile made a visible change: the test is not passed by leaving the numbers be.
        QVERIFY(test::deltaE2000(managed.full, plain.full).mean > 2.0);
    }

    // HEIF's own colour description (nclx: primaries and curve, no ICC) as AVIF writes it.
    void nclxColoursMatchLcms() {
        const QString png = dir_.filePath("nclx.png"), avif = dir_.filePath("nclx.avif");
        QVERIFY(writeFile(png, encoded(numbers_, "PNG")));
        QVERIFY(run("avifenc", {"--cicp", "12/13/1", "-l", png, avif}));  // P3 primaries, sRGB curve
        const Decodes managed = decode(avif, true), plain = decode(avif, false);
        compareToLcms(managed.full, test::lcmsToSrgb(plain.full, displayP3()));
        QVERIFY(test::deltaE2000(managed.full, plain.full).mean > 1.0);
    }

    // Print-ready JPEGs hold inverted CMYK inks: through their profile, or a standard press
    // profile when they carry none.
    void cmykJpegsThroughTheirProfile_data() {
        QTest::addColumn<QString>("embedded");
        QTest::addColumn<QString>("press");
        QTest::newRow("with its profile") << "ghostscript/ps_cmyk.icc"
                                          << "ghostscript/ps_cmyk.icc";
        QTest::newRow("without a profile") << ""
                                           << "ghostscript/default_cmyk.icc";
    }
    void cmykJpegsThroughTheirProfile() {
        QFETCH(QString, embedded);
        QFETCH(QString, press);
        const QByteArray jpeg = cmykJpeg(inksOfPhoto(numbers_, readFile(kIcc + press)), numbers_.size(),
                                         embedded.isEmpty() ? QByteArray() : readFile(kIcc + embedded));
        const QString path = dir_.filePath(QStringLiteral("cmyk-%1.jpg").arg(embedded.isEmpty()));
        QVERIFY(writeFile(path, jpeg));
        const QImage reference = lcmsOfInks(jpeg, readFile(kIcc + press));
        const Decodes managed = decode(path, true);
        compareToLcms(managed.full, reference);
        compareToLcms(managed.thumbnail,
                      reference.scaled(managed.thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Qt's plain multiplication of the inks, which the switch turned off still gives.
        QVERIFY(test::deltaE2000(decode(path, false).full, reference).mean > 3.0);
    }

    // Untagged pictures, sRGB profiles and PNGs that say sRGB keep exactly the pixels Qt's
    // reader gives.
    void srgbAndUntaggedStayAsTheyWere_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QByteArray>("tag");
        QTest::newRow("jpeg untagged") << "jpeg" << QByteArray();
        QTest::newRow("jpeg sRGB.icc") << "jpeg" << readFile(kIcc + "sRGB.icc");
        QTest::newRow("jpeg colord sRGB") << "jpeg" << readFile(kIcc + "colord/sRGB.icc");
        QTest::newRow("png untagged") << "png" << QByteArray();
        QTest::newRow("png sRGB chunk") << "png" << QByteArray("sRGB");
        QTest::newRow("png gAMA 1/2.2") << "png" << QByteArray("gAMA");
    }
    void srgbAndUntaggedStayAsTheyWere() {
        QFETCH(QString, container);
        QFETCH(QByteArray, tag);
        const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        if (container == "jpeg") {
            writeFile(path, tag.isEmpty() ? encoded(numbers_, "JPEG", 90)
                                          : withJpegProfile(encoded(numbers_, "JPEG", 90), tag, 1));
        } else if (tag == "sRGB") {
            writeFile(path, withPngChunk(encoded(numbers_, "PNG"), pngChunk("sRGB", QByteArray(1, '\0'))));
        } else if (tag == "gAMA") {
            writeFile(path, withPngChunk(encoded(numbers_, "PNG"), pngChunk("gAMA", QByteArray("\0\0\xB1\x8F", 4))));
        } else {
            writeFile(path, encoded(numbers_, "PNG"));
        }
        QImageReader qt(path);
        const QImage today = qt.read().convertToFormat(QImage::Format_RGB32);
        const Decodes managed = decode(path, true);
        QCOMPARE(managed.full.convertToFormat(QImage::Format_RGB32), today);
        QCOMPARE(managed.thumbnail, decode(path, false).thumbnail);
    }

    // A PNG that describes its colours only by gAMA and cHRM gets a profile built from them.
    void pngGammaAndChromaticities() {
        QByteArray chrm(32, '\0');
        const quint32 values[8] = {31270, 32900, 68000, 32000, 26500, 69000, 15000, 6000};  // P3
        for (int i = 0; i < 8; ++i) qToBigEndian<quint32>(values[i], chrm.data() + 4 * i);
        const QByteArray gama("\0\0\xB1\x8F", 4);  // 1/2.2
        const QString path = dir_.filePath("chrm.png");
        QVERIFY(writeFile(path, withPngChunk(withPngChunk(encoded(numbers_, "PNG"), pngChunk("gAMA", gama)),
                                             pngChunk("cHRM", chrm))));
        const cmsCIExyY white{0.3127, 0.3290, 1};
        const cmsCIExyYTRIPLE p3{{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
        cmsToneCurve* curve = cmsBuildGamma(nullptr, 2.2);
        cmsToneCurve* curves[3] = {curve, curve, curve};
        const QByteArray icc = saveProfile(cmsCreateRGBProfile(&white, &p3, curves));
        cmsFreeToneCurve(curve);
        const Decodes managed = decode(path, true), plain = decode(path, false);
        compareToLcms(managed.full, test::lcmsToSrgb(plain.full, icc));
        QVERIFY(test::deltaE2000(managed.full, plain.full).mean > 2.0);
    }

    // Profiles that are damaged, lie about their contents, or are of the wrong kind are
    // ignored: the picture shows its numbers as sRGB, as if it had none.
    void hostileProfilesAreIgnored_data() {
        QTest::addColumn<QByteArray>("icc");
        const QByteArray p3 = displayP3();
        QByteArray hugeTags = p3;
        qToBigEndian<quint32>(0x0FFFFFFF, hugeTags.data() + 128);
        QByteArray longer = p3;
        qToBigEndian<quint32>(quint32(p3.size() * 4), longer.data());
        QByteArray hugeOffset = p3;  // the red colorant's tag points far beyond the end
        const qsizetype red = p3.indexOf("rXYZ", 132);
        QVERIFY(red > 0 && red < 132 + 12 * 20);
        qToBigEndian<quint32>(0xFFFFFFF0, hugeOffset.data() + red + 4);
        QTest::newRow("cut in half") << p3.left(p3.size() / 2);
        QTest::newRow("header only") << p3.left(128);
        QTest::newRow("huge tag count") << hugeTags;
        QTest::newRow("claims to be longer") << longer;
        QTest::newRow("colorant far beyond the end") << hugeOffset;
        QTest::newRow("abstract class") << readFile(kIcc + "CineLogCurve.icc");
        QTest::newRow("named colours") << readFile(kIcc + "colord/x11-colors.icc");
        QTest::newRow("CMYK on RGB pixels") << readFile(kIcc + "ghostscript/ps_cmyk.icc");
        QTest::newRow("Lab colour space") << readFile(kIcc + "ghostscript/lab.icc");
        QTest::newRow("not a profile") << QByteArray(4000, 'x');
    }
    void hostileProfilesAreIgnored() {
        QFETCH(QByteArray, icc);
        QVERIFY(icc.size() >= 128);
        const QString path = dir_.filePath("hostile.jpg");
        QVERIFY(writeFile(path, withJpegProfile(encoded(numbers_, "JPEG", 90), icc, 2)));
        const Decodes managed = decode(path, true), plain = decode(path, false);
        QVERIFY(!managed.full.isNull());
        QCOMPARE(managed.full, plain.full);
        QCOMPARE(managed.thumbnail, plain.thumbnail);
    }

    // Randomly damaged profiles, and profiles split over APP2 segments with a piece missing:
    // never a crash or a lost picture.
    void damagedProfilesNeverCrash() {
        const QByteArray sources[] = {displayP3(), lutProfile(), readFile(kIcc + "colord/AdobeRGB1998.icc"),
                                      readFile(kIcc + "ghostscript/ps_cmyk.icc")};
        const QByteArray jpeg = encoded(numbers_.scaled(64, 40), "JPEG", 90);
        QRandomGenerator random(20261213);
        const QString path = dir_.filePath("damaged.jpg");
        for (int i = 0; i < 400; ++i) {
            QByteArray icc = sources[i % 4];
            QVERIFY(!icc.isEmpty());
            const int flips = 1 + int(random.bounded(8));
            for (int k = 0; k < flips; ++k) icc[int(random.bounded(int(icc.size())))] = char(random.bounded(256));
            QVERIFY(writeFile(path, withJpegProfile(jpeg, icc, 1 + i % 3)));
            const Decodes d = decode(path, true);
            QVERIFY2(d.full.size() == QSize(64, 40), qPrintable(QString("mutant %1").arg(i)));
        }
        // Pieces 1 and 3 of 3: the profile is not whole and is not used.
        const QByteArray whole = withJpegProfile(jpeg, displayP3(), 3);
        const qsizetype second = whole.indexOf(QByteArray("ICC_PROFILE\0\x02", 13));
        QVERIFY(second > 0);
        const int len = (uchar(whole[second - 2]) << 8) | uchar(whole[second - 1]);
        QVERIFY(writeFile(path, whole.left(second - 4) + whole.mid(second - 2 + len)));
        QCOMPARE(decode(path, true).full, decode(path, false).full);
    }

private:
    QTemporaryDir dir_;
    QImage numbers_;
};

QTEST_GUILESS_MAIN(TestColourProfiles)
#include "test_colour_profiles.moc"
