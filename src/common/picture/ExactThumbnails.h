#pragma once
// Stand-in thumbnails replaced by exact ones. A picture whose small decode is a stand-in
// (Picture::thumbnailIsStandIn: a desktop thumbnail scaled down, or any other picture of the
// file a decoder could give at once) is shown while the sheet is filled; once it is on the
// screen this service decodes the exact small picture in the background, on threads of low
// priority, and puts it in the stand-in's place on the user-interface thread, a few at a time
// in short slices, so that the windows stay responsive. From then on what the screen shows is
// what the album, saves, clipboard and printout draw.
//
// A decoder offers a stand-in by setting RasterProbe::smallIsStandIn (through a
// SmallPictureMaker or a ThumbnailSource); the exact picture is the one decodeRaster() gives
// for the box, so nothing more is needed of it.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "common/Picture.h"

namespace av::picture {

class ExactThumbnails : public QObject {
public:
    // The service of the user-interface thread (made on first use).
    static ExactThumbnails& instance();

    // For the user-interface thread. Asks for the exact small picture of `picture` when it is
    // a stand-in (nothing happens otherwise, or when it is already asked for); `placed` runs on
    // this thread once the exact picture has taken the stand-in's place, unless `context` has
    // gone by then.
    void request(const PicturePtr& picture, QObject* context, std::function<void()> placed);

    // While one lives, the decodes asked for wait: the sheet being filled keeps the cores, and
    // its stand-ins are replaced once it is complete.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    // Stand-ins asked for whose exact picture has not taken their place yet.
    int pending() const { return static_cast<int>(entries_.size()); }

    // How long one slice of placing exact pictures may take on the user-interface thread.
    static constexpr qint64 kPlacingSliceMs = 4;

private:
    ExactThumbnails();
    struct Waiter {
        QPointer<QObject> context;
        std::function<void()> placed;
    };
    struct Entry {
        std::weak_ptr<Picture> picture;
        std::vector<Waiter> waiters;
        bool started = false;
    };
    struct Arrived {
        quint64 id;
        Picture::ExactSmall exact;
    };
    void start(quint64 id, Entry& e);
    void startWaiting();
    void release();
    // Called on a worker thread with a finished decode.
    void arrive(quint64 id, Picture::ExactSmall exact);
    // On this thread: places arrived pictures for at most one slice, then lets events run.
    void placeArrived();

    QThreadPool pool_;
    int holds_ = 0;
    std::map<quint64, Entry> entries_;  // this thread only
    std::mutex arrivedLock_;
    std::deque<Arrived> arrived_;
    bool placingAsked_ = false;  // with arrivedLock_
};

}  // namespace av::picture
