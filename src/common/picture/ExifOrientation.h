#pragma once
// What a JPEG file says about itself before any pixel is decoded: its frame size, whether
// it is progressive, and the EXIF orientation tag. Qt reads the orientation only when the
// tag is stored as a SHORT; some cameras store it as a LONG or SLONG, so we read it here.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace av::picture {

struct JpegHeader {
    bool isJpeg = false;       // starts with SOI
    bool hasFrame = false;     // a SOFn marker was found
    bool progressive = false;  // SOF2, SOF6, SOF10, SOF14
    QSize frameSize;           // as stored, before orientation
    int orientation = 1;       // EXIF 1..8, 1 when absent or unreadable
    int components = 0;        // colour components of the frame: 1 grey, 3 colour, 4 CMYK or YCCK
    bool adobe = false;        // an Adobe APP14 segment: its CMYK samples are stored inverted
    QByteArray iccProfile;     // the colour profile of its APP2 segments, when whole
};

// Reads the markers of a JPEG held in `bytes` (the head of a file is enough) up to the
// first scan. Never reads past the end; malformed segments end the walk quietly.
JpegHeader readJpegHeader(const QByteArray& bytes);
// Same, reading the head of the file.
JpegHeader readJpegHeaderFromFile(const QString& path);

// The orientation value of an EXIF APP1 payload (starting with "Exif\0\0"), 1 when there
// is none. Accepts the tag as BYTE, SHORT, LONG or their signed forms.
int exifOrientation(const QByteArray& app1Payload);

// True when the orientation turns the picture by a quarter (5..8): width and height swap.
inline bool swapsAxes(int orientation) { return orientation >= 5 && orientation <= 8; }

}  // namespace av::picture
