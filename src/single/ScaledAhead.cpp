#include "single/ScaledAhead.h"

#include <QtConcurrent/QtConcurrentRun>

namespace av::single {

ScaledAhead::ScaledAhead() {
    // One thread of its own: it may wait for a full decode running in the shared pool,
    // and must never hold up that pool.
    pool_.setMaxThreadCount(1);
}

ScaledAhead::~ScaledAhead() { waitForDone(); }

void ScaledAhead::prepare(const PicturePtr& picture, QSize px) {
    if (!picture || px.isEmpty()) return;
    // A picture drawn far larger than any screen (a panorama fitted by its height) would
    // cost more memory kept ahead than it saves when shown: it is scaled when drawn.
    if (static_cast<qint64>(px.width()) * px.height() > kMaxPixels) return;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->raw == picture.get() && it->px == px && !it->picture.expired()) {
            // Already there: it becomes the most recent.
            Entry e = *it;
            entries_.erase(it);
            entries_.push_back(e);
            return;
        }
    }
    std::weak_ptr<const Picture> weak = picture;
    Entry e{weak, picture.get(), px, QtConcurrent::run(&pool_, [weak, px]() -> QImage {
                const auto pic = weak.lock();
                if (!pic) return {};
                // Through the picture: its cache, its full decode (or, for a metafile,
                // a drawing at this size); never a small decode made larger.
                QImage src = pic->imageForSize(px);
                if (src.isNull() || src.size() == px) return src;
                return src.scaled(px, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            })};
    entries_.push_back(e);
    while (static_cast<int>(entries_.size()) > kKept) entries_.pop_front();
}

QImage ScaledAhead::ready(const Picture* picture, QSize px) const {
    for (const Entry& e : entries_)
        if (e.raw == picture && e.px == px && !e.picture.expired() && e.image.isFinished()) return e.image.result();
    return {};
}

void ScaledAhead::waitForDone() { pool_.waitForDone(); }

}  // namespace av::single
