#pragma once
// Pictures and profiles the colour tests make: the corpus photo's numbers tagged with profiles
// built by lcms2 (Display P3, a lookup table) or from Debian's packages, JPEGs with APP2
// profiles, CMYK JPEGs of inverted inks, and lcms2's own pictures of them. For tests that
// link lcms2 and libjpeg.
#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <lcms2.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace av::test {

inline const QString kIcc = QStringLiteral("/usr/share/color/icc/");

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray saveProfile(cmsHPROFILE p) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(p, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(p, bytes.data(), &size);
    cmsCloseProfile(p);
    return bytes;
}

// Display P3 as phones write it: P3 primaries, D65 white, sRGB's curve.
inline QByteArray displayP3() {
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
inline int sampleWarm(const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) {
    const cmsUInt16Number warm[3] = {in[0], cmsUInt16Number(in[1] * 0.9), cmsUInt16Number(in[2] * 0.7)};
    cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), warm, out, 1);
    return 1;
}
inline QByteArray lutProfile() {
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

inline QByteArray profileNamed(const QString& name) {
    if (name == "Display P3") return displayP3();
    if (name == "table") return lutProfile();
    return readFile(kIcc + name);
}

// The test's photograph: a colourful corpus photo at a small size, its numbers untagged.
inline QImage photo() {
    QImageReader r(QStringLiteral(AV_CORPUS_DIR "/photos/kde_ColorfulCups_sony-nex3n_2560x1600.jpg"));
    r.setScaledSize(QSize(320, 200));
    QImage img = r.read().convertToFormat(QImage::Format_RGB32);
    img.setColorSpace(QColorSpace());  // Qt's writers would put the photo's own profile into the fixtures
    return img;
}

inline QByteArray encoded(const QImage& img, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, quality);
    return bytes;
}

// APP2 segments holding `icc` in `pieces` parts, put right after the start of the JPEG.
inline QByteArray withJpegProfile(const QByteArray& jpeg, const QByteArray& icc, int pieces) {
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

// Writes CMYK samples (inverted, as Adobe's programs store them) as a JPEG with Adobe's
// marker, and with `icc` in APP2 when given.
inline QByteArray cmykJpeg(const std::vector<uchar>& samples, QSize size, const QByteArray& icc) {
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
inline std::vector<uchar> inksOfPhoto(const QImage& numbers, const QByteArray& cmyk) {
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
inline QImage lcmsOfInks(const QByteArray& jpeg, const QByteArray& cmyk) {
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

}  // namespace av::test
