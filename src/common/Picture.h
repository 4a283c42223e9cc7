#pragma once
// A loaded picture, shared by every control that shows it (thumbnail, preview,
// single-image window, clipboard). It knows its natural pixel size and its size in
// 0.01 mm; it keeps a small decode for the sheet and decodes the full picture on demand
// through the picture cache. Pictures that come from no file hold their pixels.
//
// Bitmaps are decoded again from their file when the full picture is wanted (their
// encoded bytes are not kept: two hundred camera photos would hold 600 MB); if the file
// has gone or changed since, the small decode stands in. The small decodes of bitmaps
// live in the thumbnail store, whole for the recently drawn ones and compact for the
// rest; exact pixels that are not held are decoded from the file again. Metafiles are
// small, so their bytes are kept and they are drawn afresh at every size asked for.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>

#include "common/picture/PhotoMetadata.h"

namespace av {

namespace picture {
struct RasterSource;
}

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

// While one lives, pictures draw with their exact small decodes (the sheet capture for
// the album, saves and the clipboard; printing), even where the screen would draw a
// thumbnail from its compact form. For the user-interface thread.
class ExactPixels {
public:
    ExactPixels();
    ~ExactPixels();
    ExactPixels(const ExactPixels&) = delete;
    ExactPixels& operator=(const ExactPixels&) = delete;
    static bool active();
};

class Picture : public std::enable_shared_from_this<Picture> {
public:
    enum class Kind { Bitmap, Icon, Metafile, Memory };

    // Reads the file's header (and, for small targets, a scaled decode). Thread-safe:
    // the list builder calls it on worker threads. Returns nullptr with a reason in
    // *error when the file is not a picture this program can read.
    static PicturePtr load(const QString& path, QString* error = nullptr);
    // Same, also preparing a decode that fits `thumbBox` (pixels) for the sheet.
    static PicturePtr load(const QString& path, QSize thumbBox, QString* error);
    // Same for a sheet on a screen of `deviceRatio` device pixels per logical pixel:
    // `thumbBox` is in logical pixels and the small decode fits it in device pixels.
    static PicturePtr load(const QString& path, QSize thumbBox, double deviceRatio, QString* error);
    // A picture that holds its pixels (clipboard, album). nullptr for an empty image.
    static PicturePtr fromImage(const QImage& image);

    // The box the small decode fits when load() is given none.
    static constexpr QSize kDefaultThumbBox{256, 256};

    virtual ~Picture();

    Kind kind() const { return kind_; }
    QString path() const { return path_; }
    // Natural size in pixels, after EXIF orientation.
    QSize pixelSize() const { return pixelSize_; }
    // Size in 0.01 mm as whole numbers: pixels * 2540 / 96, rounded.
    QSize himetricSize() const;
    // height / width of the himetric size, as a double; 0 when the width is 0.
    double ratio() const;

    // An image suitable for drawing at `target` pixels: the kept small decode when it
    // is large enough, else the full picture (from the cache) — never an enlarged
    // thumbnail. A metafile is drawn at exactly `target`. May decode on the calling thread.
    QImage imageForSize(QSize target) const;
    // The same for a control drawn at `ratio` device pixels per logical pixel, `target`
    // in device pixels. Drawn at another ratio than the small decode was made for (the
    // sheet capture draws at one pixel per logical pixel), a bitmap that fits the sheet's
    // box gets the small decode a load at that ratio would have made, so that what is
    // drawn does not depend on the screen the picture was loaded on.
    QImage imageForDevice(QSize target, double ratio) const;
    // Starts on a worker thread the decode imageForDevice() will want for these, if any
    // (the sheet capture asks for every thumbnail at once, so that they decode in parallel).
    void prefetchForDevice(QSize target, double ratio) const;
    // The whole picture at its natural size (through the cache). A bitmap of more than
    // 30 megapixels comes scaled down to about that.
    QImage fullImage() const;
    // The small decode kept for the sheet, exact (may be null before one was made).
    QImage thumbnail() const;
    // True while the small picture is a stand-in: made from another picture of the file (a
    // desktop thumbnail scaled down), not decoded for its box. Its pixels differ slightly from
    // the decode, so it may be on the screen only until the exact one takes its place
    // (ExactThumbnails decodes it in the background and calls takeExactSmall); drawn for a
    // saved output before then (inside ExactPixels), the picture is decoded from the file.
    bool thumbnailIsStandIn() const { return thumbStandIn_.load(); }
    // The exact small pictures a stand-in stands for: the decode for its box, and on a
    // scaled screen the one a load at ratio 1 keeps (null where none is kept).
    struct ExactSmall {
        QImage small;
        QImage atOne;
    };
    // Decodes them from the file, on the calling thread (thread-safe: for worker threads).
    // Null pictures when the file cannot be decoded any more.
    ExactSmall decodeExactSmall() const;
    // For the user-interface thread: the exact pictures take the stand-in's place, and from
    // now on the screen and every output draw the same pixels. When the file could not be
    // decoded (null pictures), the stand-in stays on the screen and the outputs draw it too.
    void takeExactSmall(const ExactSmall& exact);
    // Its size, known without decoding anything.
    QSize thumbnailSize() const { return kind_ == Kind::Memory ? memory_.size() : thumbSize_; }
    // The device pixels per logical pixel the small decode was made for.
    double thumbnailRatio() const { return thumbRatio_; }
    // Loaded for a screen of another ratio than 1, the small decode a load at ratio 1
    // keeps (the sheet capture draws it); null when that is the full picture or the
    // small decode itself.
    QImage thumbnailAtRatioOne() const { return thumbAtOne_; }

    // Starts decoding the full picture on a worker thread, so that a later fullImage()
    // or imageForSize() finds it in the picture cache without decoding.
    void prefetchFull() const;
    // True when the full picture is decoded and in the cache (or held in memory).
    bool fullIsReady() const;

    // The size of the full decode (the natural size, capped for huge bitmaps).
    QSize fullDecodeSize() const { return fullSize_; }
    // An id unique to this picture in this process (the picture cache's key).
    quint64 id() const { return id_; }
    // The EXIF orientation applied (1..8; 1 for everything but rotated photos).
    int orientation() const { return orientation_; }
    // What the camera recorded (date taken, camera, exposure, place, title), read with the
    // picture on the thread that loaded it; empty for pictures from no file.
    const picture::PhotoMetadata& metadata() const { return metadata_; }

protected:
    Picture();
    Kind kind_ = Kind::Bitmap;
    QString path_;
    QSize pixelSize_;
    QImage thumb_;     // the small decode of icons and metafiles (bitmaps: the thumbnail store)
    QSize thumbSize_;  // the small decode's size
    QSize thumbBox_;   // logical pixels
    double thumbRatio_ = 1.0;
    std::atomic<bool> thumbStandIn_{false};
    QImage thumbAtOne_;
    QImage memory_;  // pixels of a Memory picture
    picture::PhotoMetadata metadata_;
    friend class PictureLoader;

private:
    // The small decode: exact while an ExactPixels lives, else as the screen shows it.
    QImage small() const;
    QImage smallExact() const;
    void keepSmall(const QImage& image);
    QImage decodeFull() const;
    // How to decode the file again.
    picture::RasterSource rasterSource() const;
    QImage decodeSmall(QSize size) const;
    // The small decode a load at `ratio` would keep, when it serves `target` and is not
    // the one kept; else an empty size.
    QSize otherRatioSmallSize(QSize target, double ratio) const;
    // The small decode imageForDevice() draws instead of the kept one, or an empty size.
    QSize smallDecodeFor(QSize target, double ratio) const;
    // The size of the small decode a load at `ratio` keeps.
    QSize smallSizeAt(double ratio) const;
    QImage renderAt(QSize size) const;

    quint64 id_ = 0;
    QSize fullSize_;
    // Bitmaps: how to decode the file again.
    QByteArray format_;
    int imageIndex_ = 0;
    int orientation_ = 1;
    QSize storedSize_;
    QByteArray iccProfile_;  // the colour profile the file's numbers are in (shared bytes)
    bool cmyk_ = false;
    bool invertedCmyk_ = false;
    bool colourManaged_ = true;
    // Metafiles: the file's bytes.
    QByteArray metafile_;
};

}  // namespace av
