#pragma once
// Bitmaps read through QImageReader: JPEG, BMP, GIF (first frame), ICO/CUR (the largest
// entry), and whatever else the image plugins read (PNG, TIFF, WebP: first frame or page).
// Orientation is applied here, from the EXIF tag we read ourselves (Qt misses tags stored
// as LONG/SLONG, and those of PNG and WebP), so scaled decodes and full decodes agree.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace av::picture {

// Where the pixels of a picture come from and how to turn them upright.
struct RasterSource {
    QString path;
    QByteArray format;    // Qt's name for the format ("jpeg", "bmp", "ico", ...)
    int imageIndex = 0;   // entry of an icon file
    int orientation = 1;  // EXIF orientation 1..8
    QSize storedSize;     // as stored in the file
    QSize naturalSize;    // upright
    // The colour profile its numbers are in (empty: sRGB), applied as the last step of
    // every decode; JPEGs of four components hold CMYK (or YCCK) samples, stored inverted
    // in Adobe's files.
    QByteArray iccProfile;
    bool cmyk = false;
    bool invertedCmyk = false;
    // Whether colour management was on when the picture was probed: every later decode of
    // it follows that, so the screen and what is saved from it agree.
    bool colourManaged = true;
};

struct RasterProbe {
    bool ok = false;
    QString error;
    RasterSource source;
    QImage small;      // a decode that fits the box asked for
    QImage alsoSmall;  // one that fits the second box, when asked for and not the same
    // True when `small` was scaled from a larger picture (a desktop thumbnail) instead of
    // decoded for the box: it looks the same on screen, but its pixels differ slightly
    // from what the file decodes to at that size.
    bool smallIsStandIn = false;
};

// Makes the small picture of a probed bitmap at `size`; may set `*standIn` (see
// RasterProbe::smallIsStandIn). A null image when the file cannot be decoded.
using SmallPictureMaker = std::function<QImage(const RasterSource& src, QSize size, bool* standIn)>;

// Reasons given for a file that is not loaded.
inline QString cannotOpenText() { return QStringLiteral("ファイルを開けません。"); }
inline QString notAPictureText() { return QStringLiteral("画像として読み込めません。"); }
inline QString zeroSizeText() { return QStringLiteral("画像の幅または高さが0です。"); }

// Full decodes larger than this many pixels are made scaled down to it (a full decode
// of 30 megapixels takes 120 MB).
constexpr qint64 kMaxDecodePixels = 30'000'000;

// The size a picture of `natural` size takes inside `box`: the same shape, never larger
// than it is, never below one pixel.
QSize fitWithin(QSize natural, QSize box);
// A size of the same shape holding at most kMaxDecodePixels.
QSize capToDecodeLimit(QSize size);

// Reads the header and decodes the picture to fit `box` (never enlarged), and with a valid
// `alsoBox` to fit that one too, as decodeRaster() would decode it (not for icons).
// `makeSmall`, when given, makes the small picture of a bitmap instead of decodeRaster (the
// second one is then left to the caller).
RasterProbe probeRaster(const QString& path, QSize box, QSize alsoBox = QSize(),
                        const SmallPictureMaker& makeSmall = {});

// Decodes the picture upright at `size` (its natural size or a size of the same shape).
// A null image when the file cannot be read any more.
QImage decodeRaster(const RasterSource& src, QSize size);
// The same at two sizes. A JPEG that libjpeg decodes at the same scale for both is read
// once, and both are made from that read just as decodeRaster() makes each.
std::pair<QImage, QImage> decodeRasterTwice(const RasterSource& src, QSize a, QSize b);

// The size a full decode gets: the natural size, or for a very large picture the largest
// size below kMaxDecodePixels (for JPEG a 1/8 step libjpeg decodes directly).
QSize fullDecodeSize(const RasterSource& src);

// Name endings of the picture types read through libraries of their own, beside those
// Qt's image plugins read (lower case, without the dot).
QStringList ownDecoderEndings();

// A picture turned upright according to an EXIF orientation value.
QImage applyOrientation(const QImage& img, int orientation);

}  // namespace av::picture
