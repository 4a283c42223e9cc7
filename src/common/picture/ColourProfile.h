#pragma once
// Pictures turned into sRGB by the colour profile they carry (ICC), through lcms2. Phones
// write Display P3, cameras Adobe RGB, print-ready files CMYK: drawn as if they were sRGB
// they look washed out or tinted. The program draws and saves sRGB, so each picture is
// converted once, on the decoding thread, right after it is decoded.
//
// Pictures without a profile, or whose profile is sRGB (or moves no colour by more than one
// level), are left exactly as they are and cost nothing more. A profile lcms2 cannot read,
// of the wrong class or of a colour space that does not fit the pixels, is ignored: the
// picture is shown as sRGB. The rendering intent is perceptual without black point
// compensation, what lcms2's own jpgicc and tificc do by default.
#include <QByteArray>
#include <QImage>
#include <QPointF>

namespace av::picture {

// Whether pictures are converted by their profiles and the screen by its own (the menu item
// of the additions); on unless switched off. A picture keeps the choice in force when it was
// loaded (RasterSource::colourManaged); with it off, every picture keeps its stored numbers.
void setColourManagement(bool on);
bool colourManagement();

// The picture in sRGB: `img` itself when there is nothing to do (see above). Pictures of
// any 8-bit format are taken; a converted one comes back as RGB32, ARGB32 (transparency
// kept) or, for a grey profile on a grey picture, Grayscale8 only when nothing changes.
QImage convertToSrgb(const QImage& img, const QByteArray& icc);

// Rows of CMYK samples (4 bytes a pixel, as libjpeg gives them; `inverted` for Adobe's
// files, which store 255 - ink) converted to an RGB32 picture through `icc`, or through a
// standard press profile when the file carries none. Null when there is no usable profile.
QImage cmykToSrgb(const uchar* samples, int width, int height, qsizetype bytesPerLine, const QByteArray& icc,
                  bool inverted);

// The sRGB picture converted for a screen whose profile is `monitorIcc` (what it shows
// then matches the picture's sRGB numbers). `img` itself when the profile is empty,
// unreadable or sRGB.
QImage convertForMonitor(const QImage& img, const QByteArray& monitorIcc);

// lcms2's sRGB profile as ICC bytes (what files the program writes name as their colours).
QByteArray srgbProfile();

// Transfer curves that PNG's gAMA and HEIF's colour boxes describe.
struct TransferCurve {
    enum Kind { Srgb, Gamma } kind = Srgb;
    double gamma = 2.2;  // the exponent that turns stored numbers into light, for Gamma
};

// An ICC profile for RGB numbers described by chromaticities (x, y of white and the three
// primaries) and a transfer curve; empty when lcms2 cannot build one from them.
QByteArray rgbProfile(QPointF white, QPointF red, QPointF green, QPointF blue, TransferCurve curve);

}  // namespace av::picture
