#pragma once
// How far two sRGB pictures are apart as the eye sees it: CIEDE2000 through lcms2, and
// lcms2's own transform of a picture's numbers, the reference colour-managed decodes are
// held to. For tests that link lcms2.
#include <QByteArray>
#include <QImage>

#include <lcms2.h>

#include <algorithm>
#include <memory>

namespace av::test {

struct ColourDifference {
    double mean = 1e9;
    double max = 1e9;
};

// CIEDE2000 between the pixels of two sRGB pictures of the same size (huge when the sizes
// differ).
inline ColourDifference deltaE2000(const QImage& a, const QImage& b) {
    ColourDifference d;
    if (a.size() != b.size() || a.isNull()) return d;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_BGRA_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0, worst = 0;
    std::unique_ptr<cmsCIELab[]> la(new cmsCIELab[size_t(x.width())]), lb(new cmsCIELab[size_t(x.width())]);
    for (int row = 0; row < x.height(); ++row) {
        cmsDoTransform(t, x.constScanLine(row), la.get(), cmsUInt32Number(x.width()));
        cmsDoTransform(t, y.constScanLine(row), lb.get(), cmsUInt32Number(x.width()));
        for (int col = 0; col < x.width(); ++col) {
            const double e = cmsCIE2000DeltaE(&la[col], &lb[col], 1, 1, 1);
            sum += e;
            worst = std::max(worst, e);
        }
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    d.mean = sum / (double(x.width()) * x.height());
    d.max = worst;
    return d;
}

// lcms2's transform of RGB numbers described by `icc` into sRGB (perceptual, as jpgicc and
// tificc do by default). A null picture when lcms2 cannot make the transform.
inline QImage lcmsToSrgb(const QImage& numbers, const QByteArray& icc) {
    cmsHPROFILE in = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    if (!in) return {};
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    const bool grey = cmsGetColorSpace(in) == cmsSigGrayData;
    const QImage src = numbers.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    cmsHTRANSFORM t = cmsCreateTransform(in, grey ? TYPE_GRAY_8 : TYPE_BGRA_8, srgb, TYPE_BGRA_8, INTENT_PERCEPTUAL, 0);
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    if (t) {
        for (int row = 0; row < src.height(); ++row)
            cmsDoTransform(t, src.constScanLine(row), out.scanLine(row), cmsUInt32Number(src.width()));
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(srgb);
    cmsCloseProfile(in);
    return t ? out : QImage();
}

}  // namespace av::test
