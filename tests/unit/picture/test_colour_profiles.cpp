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

using namespace av;
using namespace av::picture;

namespace {

const QString kIcc = QStringLiteral("/usr/share/color/icc/");
const QSize kBox(160, 120);

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray saveProfile(cmsHPROFILE p) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(p, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(p, bytes.data(), &size);
    cmsCloseProfile(p);
    return bytes;
}

// Display P3 as phones write it: P3 primaries, D65 white, sRGB's curve.
QByteArray displayP3() {
    const cmsCIExyY white{0.3127, 0.3290, 1};
    const cmsCIExyYTRIPLE p3{{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}};
    const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
    cmsToneCurve* curves[3] = {curve, curve, curve};
    cmsHPROFILE p = cmsCreateRGBProfile(&white, &p3, curves);
    cmsFreeToneCurve(curve);
    return saveProfile(p);
}

// A profile whose only description is a colour lookup table (A2B0, 17 points an axis),
// sampled from Adobe RGB with a warm cast: Qt's own colour spaces cannot read such profiles.
int sampleWarm(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const cmsUInt16Number warm[3] = {in[0], cmsUInt16Number(in[1] * 0.9), cmsUInt16Number(in[2] * 0.7)};
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), warm, out, 1);
    return 1;
}
QByteArray lutProfile() {
    cmsHPROFILE adobe = cmsOpenProfileFromFile((kIcc + "colord/AdobeRGB1998.icc").toLocal8Bit().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab = cmsCreateTransform(adobe, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_PERCEPTUAL, 0);
    cmsHPROFILE p = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(p, 4.3);
    cmsSetDeviceClass(p, cmsSigDisplayClass);
    cmsSetColorSpace(p, cmsSigRgbData);
    cmsSetPCS(p, cmsSigLabData);
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* clut = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    cmsStageSampleCLut16bit(clut, sampleWarm, toLab, 0);
    // lutAtoB's form: curves, the table, curves (identities around it).
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsPipelineInsertStage(lut, cmsAT_END, clut);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(p, cmsSigAToB0Tag, lut);
    cmsWriteTag(p, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsMLU* desc = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(desc, "en", "US", "warm table");
    cmsWriteTag(p, cmsSigProfileDescriptionTag, desc);
    cmsMLUfree(desc);
    cmsPipelineFree(lut);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(adobe);
    return saveProfile(p);
}

QByteArray profileNamed(const QString& name) {
    if (name == "Display P3") return displayP3();
    if (name == "table") return lutProfile();
    return readFile(kIcc + name);
}

// The test's photograph: a colourful corpus photo at a small size, its numbers untagged.
QImage photo() {
    QImageReader r(QStringLiteral(AV_CORPUS_DIR "/photos/kde_ColorfulCups_sony-nex3n_2560x1600.jpg"));
    r.setScaledSize(QSize(320, 200));
    QImage img = r.read().convertToFormat(QImage::Format_RGB32);
    img.setColorSpace(QColorSpace());  // Qt's writers would put the photo's own profile into the fixtures
    return img;
}

QByteArray encoded(const QImage& img, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, quality);
    return bytes;
}

// APP2 segments holding `icc` in `pieces` parts, put right after the start of the JPEG.
QByteArray withJpegProfile(const QByteArray& jpeg, const QByteArray& icc, int pieces) {
    QByteArray segments;
    const qsizetype part = (icc.size() + pieces - 1) / pieces;
    for (int i = 0; i < pieces; ++i) {
        const QByteArray piece = icc.mid(i * part, part);
        QByteArray seg("\xFF\xE2", 2);
        const quint16 len = quint16(2 + 12 + 2 + piece.size());
        seg.append(char(len >> 8)).append(char(len & 0xFF));
        seg.append("ICC_PROFILE\0", 12).append(char(i + 1)).append(char(pieces)).append(piece);
        segments += seg;
    }
    return jpeg.left(2) + segments + jpeg.mid(2);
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

// Writes CMYK samples (inverted, as Adobe's programs store them) as a JPEG with Adobe's
// marker, and with `icc` in APP2 when given.
QByteArray cmykJpeg(const std::vector<uchar>& samples, QSize size, const QByteArray& icc) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    info.write_Adobe_marker = TRUE;
    jpeg_start_compress(&info, TRUE);
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(icc.constData()), unsigned(icc.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(samples.data()) + size_t(info.next_scanline) * size.width() * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

// The photo's colours as inverted ink amounts through a CMYK profile.
std::vector<uchar> inksOfPhoto(const QImage& numbers, const QByteArray& cmyk) {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE press = cmsOpenProfileFromMem(cmyk.constData(), cmsUInt32Number(cmyk.size()));
    cmsHTRANSFORM toInk = cmsCreateTransform(srgb, TYPE_BGRA_8, press, TYPE_CMYK_8_REV, INTENT_PERCEPTUAL, 0);
    std::vector<uchar> samples(size_t(numbers.width()) * numbers.height() * 4, 0);
    for (int y = 0; y < numbers.height(); ++y)
        cmsDoTransform(toInk, numbers.constScanLine(y), samples.data() + size_t(y) * numbers.width() * 4,
                       cmsUInt32Number(numbers.width()));
    cmsDeleteTransform(toInk);
    cmsCloseProfile(press);
    cmsCloseProfile(srgb);
    return samples;
}

// lcms2's sRGB picture of the inks libjpeg decodes from a CMYK JPEG, through `cmyk`.
QImage lcmsOfInks(const QByteArray& jpeg, const QByteArray& cmyk) {
    jpeg_decompress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&info);
    std::vector<uchar> inks(size_t(info.output_width) * info.output_height * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = inks.data() + size_t(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    QImage out(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    out.fill(Qt::white);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE press = cmsOpenProfileFromMem(cmyk.constData(), cmsUInt32Number(cmyk.size()));
    cmsHTRANSFORM t = cmsCreateTransform(press, TYPE_CMYK_8_REV, srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    for (int y = 0; y < out.height(); ++y)
        cmsDoTransform(t, inks.data() + size_t(y) * out.width() * 4, out.scanLine(y), cmsUInt32Number(out.width()));
    cmsDeleteTransform(t);
    cmsCloseProfile(press);
    cmsCloseProfile(srgb);
    return out;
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
