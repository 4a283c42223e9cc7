#include "common/picture/ColourProfile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QtEndian>

#include <lcms2.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace av::picture {

namespace {

std::atomic<bool> g_managed{true};

// Profiles larger than this are not a picture's (printer profiles with large tables stay
// well below it); they are ignored rather than parsed.
constexpr qsizetype kLargestProfile = 16 * 1024 * 1024;
// Transforms kept for reuse: thousands of photos of one phone build one.
constexpr int kCachedTransforms = 64;

// The standard press profile for CMYK pictures that carry none (Ghostscript's SWOP-like
// default, shipped by Debian's libgs-common). Without it such pictures keep the plain
// conversion Qt's reader makes.
const char* const kDefaultCmykProfile = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

void quietErrors(cmsContext, cmsUInt32Number, const char*) {
    // A damaged profile is simply not used; lcms2's words about it would only reach a terminal.
}

// lcms2's context of the program: its errors are muted (lcms2 never aborts on them, it
// returns no profile or no transform).
cmsContext context() {
    static const cmsContext ctx = [] {
        cmsContext c = cmsCreateContext(nullptr, nullptr);
        cmsSetLogErrorHandlerTHR(c, quietErrors);
        return c;
    }();
    return ctx;
}

using Profile = std::unique_ptr<void, decltype(&cmsCloseProfile)>;

Profile openProfile(const QByteArray& icc) {
    if (icc.size() < 132 || icc.size() > kLargestProfile) return Profile(nullptr, &cmsCloseProfile);
    // The header's own length must agree with what the file holds (a cut profile is not read).
    const quint32 declared = qFromBigEndian<quint32>(icc.constData());
    if (declared < 132 || declared > quint32(icc.size())) return Profile(nullptr, &cmsCloseProfile);
    return Profile(cmsOpenProfileFromMemTHR(context(), icc.constData(), declared), &cmsCloseProfile);
}

// Device classes whose profiles describe the numbers of a picture (not links, abstract
// effects or named colours).
bool describesPictures(cmsHPROFILE p) {
    switch (cmsGetDeviceClass(p)) {
        case cmsSigInputClass:
        case cmsSigDisplayClass:
        case cmsSigOutputClass:
        case cmsSigColorSpaceClass:
            return true;
        default:
            return false;
    }
}

constexpr cmsUInt32Number kBgra = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TYPE_BGRA_8 : TYPE_ARGB_8;

// What a transform takes in: the kind of the picture's pixels.
enum class Input : char { Rgb = 'r', Gray = 'g', Cmyk = 'c', CmykInverted = 'i', SrgbToMonitor = 'm' };

struct Transform {
    cmsHTRANSFORM handle = nullptr;  // null: nothing to do (sRGB, or a profile not used)
    ~Transform() {
        if (handle) cmsDeleteTransform(handle);
    }
};

// True when the transform moves no colour of a grid through the cube (and no grey) by
// more than one level: the profile is sRGB in all but name, and the picture stays as it is.
bool movesNothing(cmsHTRANSFORM t, Input kind) {
    if (kind == Input::Gray) {
        uchar in[256];
        quint32 out[256];
        for (int i = 0; i < 256; ++i) in[i] = uchar(i), out[i] = 0;
        cmsDoTransform(t, in, out, 256);
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int((out[i] >> (8 * c)) & 0xFF) - i) > 1) return false;
        return true;
    }
    constexpr int kSteps = 18;  // 0, 15, ..., 255 on each axis, and every grey
    QVector<quint32> in;
    in.reserve(kSteps * kSteps * kSteps + 256);
    for (int r = 0; r < kSteps; ++r)
        for (int g = 0; g < kSteps; ++g)
            for (int b = 0; b < kSteps; ++b) in.append(qRgb(r * 15, g * 15, b * 15));
    for (int i = 0; i < 256; ++i) in.append(qRgb(i, i, i));
    QVector<quint32> out(in.size());
    cmsDoTransform(t, in.constData(), out.data(), cmsUInt32Number(in.size()));
    for (qsizetype i = 0; i < in.size(); ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(int((in[i] >> (8 * c)) & 0xFF) - int((out[i] >> (8 * c)) & 0xFF)) > 1) return false;
    return true;
}

QByteArray defaultCmykProfile() {
    static const QByteArray bytes = [] {
        QFile f(QString::fromLatin1(kDefaultCmykProfile));
        return f.open(QIODevice::ReadOnly) ? f.read(kLargestProfile) : QByteArray();
    }();
    return bytes;
}

std::shared_ptr<const Transform> buildTransform(const QByteArray& icc, Input kind) {
    auto result = std::make_shared<Transform>();
    const Profile profile = openProfile(icc);
    if (!profile || !describesPictures(profile.get())) return result;
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile.get());
    const Profile srgb(cmsCreate_sRGBProfileTHR(context()), &cmsCloseProfile);
    if (!srgb) return result;
    cmsUInt32Number inFormat = kBgra;
    cmsUInt32Number flags = cmsFLAGS_NOCACHE;  // one transform is shared by the decoding threads
    switch (kind) {
        case Input::Rgb:
        case Input::SrgbToMonitor:
            if (space != cmsSigRgbData) return result;
            flags |= cmsFLAGS_COPY_ALPHA;
            break;
        case Input::Gray:
            if (space != cmsSigGrayData) return result;
            inFormat = TYPE_GRAY_8;
            break;
        case Input::Cmyk:
        case Input::CmykInverted:
            if (space != cmsSigCmykData) return result;
            inFormat = kind == Input::Cmyk ? TYPE_CMYK_8 : TYPE_CMYK_8_REV;
            break;
    }
    const bool toMonitor = kind == Input::SrgbToMonitor;
    if (toMonitor && cmsGetDeviceClass(profile.get()) != cmsSigDisplayClass &&
        cmsGetDeviceClass(profile.get()) != cmsSigColorSpaceClass)
        return result;
    cmsHTRANSFORM t =
        toMonitor
            ? cmsCreateTransformTHR(context(), srgb.get(), kBgra, profile.get(), kBgra, INTENT_PERCEPTUAL, flags)
            : cmsCreateTransformTHR(context(), profile.get(), inFormat, srgb.get(), kBgra, INTENT_PERCEPTUAL, flags);
    if (!t) return result;
    if (kind != Input::Cmyk && kind != Input::CmykInverted && movesNothing(t, kind)) {
        cmsDeleteTransform(t);
        return result;
    }
    result->handle = t;
    return result;
}

// The transform for a profile and a kind of pixels, built once and shared.
std::shared_ptr<const Transform> transformFor(const QByteArray& icc, Input kind) {
    static QMutex mutex;
    static QHash<QByteArray, std::shared_ptr<const Transform>> cache;
    const QByteArray key = char(kind) + icc;
    QMutexLocker lock(&mutex);
    if (auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    lock.unlock();
    auto built = buildTransform(icc, kind);
    lock.relock();
    if (cache.size() >= kCachedTransforms) cache.clear();
    cache.insert(key, built);
    return built;
}

// Runs an RGB transform over a picture of 32-bit pixels, alpha kept.
QImage applyRgb(const QImage& img, cmsHTRANSFORM t) {
    QImage src = img;
    if (src.format() != QImage::Format_RGB32 && src.format() != QImage::Format_ARGB32)
        src = src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage out(src.size(), src.format());
    if (out.isNull()) return img;
    cmsDoTransformLineStride(t, src.constBits(), out.bits(), cmsUInt32Number(src.width()),
                             cmsUInt32Number(src.height()), cmsUInt32Number(src.bytesPerLine()),
                             cmsUInt32Number(out.bytesPerLine()), 0, 0);
    return out;
}

}  // namespace

void setColourManagement(bool on) { g_managed = on; }
bool colourManagement() { return g_managed; }

QImage convertToSrgb(const QImage& img, const QByteArray& icc) {
    if (icc.isEmpty() || img.isNull()) return img;
    const bool grey = img.format() == QImage::Format_Grayscale8;
    if (grey) {
        const auto t = transformFor(icc, Input::Gray);
        if (t->handle) {
            QImage out(img.size(), QImage::Format_RGB32);
            if (out.isNull()) return img;
            out.fill(0xFFFFFFFF);
            cmsDoTransformLineStride(t->handle, img.constBits(), out.bits(), cmsUInt32Number(img.width()),
                                     cmsUInt32Number(img.height()), cmsUInt32Number(img.bytesPerLine()),
                                     cmsUInt32Number(out.bytesPerLine()), 0, 0);
            return out;
        }
    }
    const auto t = transformFor(icc, Input::Rgb);
    return t->handle ? applyRgb(img, t->handle) : img;
}

QImage cmykToSrgb(const uchar* samples, int width, int height, qsizetype bytesPerLine, const QByteArray& icc,
                  bool inverted) {
    const Input kind = inverted ? Input::CmykInverted : Input::Cmyk;
    auto t = transformFor(icc, kind);
    if (!t->handle) t = transformFor(defaultCmykProfile(), kind);
    if (!t->handle) return {};
    QImage out(width, height, QImage::Format_RGB32);
    if (out.isNull()) return {};
    out.fill(0xFFFFFFFF);
    cmsDoTransformLineStride(t->handle, samples, out.bits(), cmsUInt32Number(width), cmsUInt32Number(height),
                             cmsUInt32Number(bytesPerLine), cmsUInt32Number(out.bytesPerLine()), 0, 0);
    return out;
}

QImage convertForMonitor(const QImage& img, const QByteArray& monitorIcc) {
    if (monitorIcc.isEmpty() || img.isNull() || !g_managed) return img;
    const auto t = transformFor(monitorIcc, Input::SrgbToMonitor);
    return t->handle ? applyRgb(img, t->handle) : img;
}

QByteArray srgbProfile() {
    static const QByteArray bytes = [] {
        const Profile p(cmsCreate_sRGBProfileTHR(context()), &cmsCloseProfile);
        cmsUInt32Number size = 0;
        if (!p || !cmsSaveProfileToMem(p.get(), nullptr, &size) || size == 0) return QByteArray();
        QByteArray icc(qsizetype(size), Qt::Uninitialized);
        return cmsSaveProfileToMem(p.get(), icc.data(), &size) ? icc : QByteArray();
    }();
    return bytes;
}

QByteArray rgbProfile(QPointF white, QPointF red, QPointF green, QPointF blue, TransferCurve curve) {
    const auto valid = [](QPointF p) { return p.x() > 0 && p.x() < 1 && p.y() > 0 && p.y() < 1; };
    if (!valid(white) || !valid(red) || !valid(green) || !valid(blue)) return {};
    if (curve.kind == TransferCurve::Gamma && !(curve.gamma >= 0.1 && curve.gamma <= 10)) return {};
    const cmsCIExyY w{white.x(), white.y(), 1.0};
    const cmsCIExyYTRIPLE primaries{{red.x(), red.y(), 1.0}, {green.x(), green.y(), 1.0}, {blue.x(), blue.y(), 1.0}};
    // sRGB's curve: a straight piece near black, then a power of 2.4.
    const cmsFloat64Number srgbParams[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve* tone = curve.kind == TransferCurve::Srgb ? cmsBuildParametricToneCurve(context(), 4, srgbParams)
                                                           : cmsBuildGamma(context(), curve.gamma);
    if (!tone) return {};
    cmsToneCurve* curves[3] = {tone, tone, tone};
    const Profile p(cmsCreateRGBProfileTHR(context(), &w, &primaries, curves), &cmsCloseProfile);
    cmsFreeToneCurve(tone);
    cmsUInt32Number size = 0;
    if (!p || !cmsSaveProfileToMem(p.get(), nullptr, &size) || size == 0) return {};
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!cmsSaveProfileToMem(p.get(), bytes.data(), &size)) return {};
    return bytes;
}

}  // namespace av::picture
