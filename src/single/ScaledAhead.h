#pragma once
// Pictures the single-image window is about to show, decoded and scaled on a worker
// thread to the exact pixel size they will be drawn at, so that showing one costs the
// user-interface thread a plain copy instead of scaling a full photo. Holds only the few
// most recent ones (the picture on view and its neighbours).
#include <QFuture>
#include <QSize>
#include <QThreadPool>
#include <deque>

#include "common/Picture.h"

namespace av::single {

class ScaledAhead {
public:
    // Screen-sized images kept at most: the picture on view, the next, the previous and
    // one being replaced.
    static constexpr int kKept = 4;
    // Larger than a 4K screen twice over: such sizes are not prepared ahead.
    static constexpr qint64 kMaxPixels = 2LL * 3840 * 2160;

    ScaledAhead();
    ~ScaledAhead();

    // Starts preparing `picture` at `px` unless it is already prepared or under way.
    void prepare(const PicturePtr& picture, QSize px);
    // The prepared image when it is finished, else a null image; never waits.
    QImage ready(const Picture* picture, QSize px) const;
    int count() const { return static_cast<int>(entries_.size()); }
    // Waits until no preparation is running (tests, shutdown).
    void waitForDone();

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        const Picture* raw = nullptr;
        QSize px;
        QFuture<QImage> image;
    };
    QThreadPool pool_;
    std::deque<Entry> entries_;  // oldest first
};

}  // namespace av::single
