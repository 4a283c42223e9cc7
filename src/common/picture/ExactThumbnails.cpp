#include "common/picture/ExactThumbnails.h"

#include <QCoreApplication>
#include <algorithm>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace av::picture {

namespace {

// Linux gives a thread a nice value of its own; Qt's thread priorities below Normal change
// nothing for ordinary threads there. Ten steps down: these decodes take what the sheet's own
// decoding, the window system and other programs leave.
void lowerThisThreadsPriority() {
    static thread_local bool lowered = false;
    if (lowered) return;
    lowered = true;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
}

}  // namespace

ExactThumbnails& ExactThumbnails::instance() {
    static ExactThumbnails* service = [] {
        auto* s = new ExactThumbnails();
        // Lives as long as the application; its pending decodes end with the pool.
        if (qApp)
            QObject::connect(qApp, &QObject::destroyed, [s] {
                s->pool_.clear();
                s->pool_.waitForDone();
            });
        return s;
    }();
    return *service;
}

ExactThumbnails::ExactThumbnails() {
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    pool_.setExpiryTimeout(2000);
}

ExactThumbnails::Hold::Hold() { ++instance().holds_; }
ExactThumbnails::Hold::~Hold() { instance().release(); }

void ExactThumbnails::release() {
    if (--holds_ == 0) startWaiting();
}

void ExactThumbnails::request(const PicturePtr& picture, QObject* context, std::function<void()> placed) {
    if (!picture || !picture->thumbnailIsStandIn()) return;
    const quint64 id = picture->id();
    auto [it, added] = entries_.try_emplace(id);
    Entry& e = it->second;
    if (added) e.picture = picture;
    if (placed) e.waiters.push_back({context, std::move(placed)});
    if (!e.started && holds_ == 0) start(id, e);
}

void ExactThumbnails::startWaiting() {
    for (auto& [id, e] : entries_)
        if (!e.started) start(id, e);
}

void ExactThumbnails::start(quint64 id, Entry& e) {
    e.started = true;
    pool_.start([this, id, weak = e.picture] {
        lowerThisThreadsPriority();
        Picture::ExactSmall exact;
        // A picture gone meanwhile needs nothing.
        if (const PicturePtr picture = weak.lock()) exact = picture->decodeExactSmall();
        arrive(id, std::move(exact));
    });
}

void ExactThumbnails::arrive(quint64 id, Picture::ExactSmall exact) {
    std::lock_guard lock(arrivedLock_);
    arrived_.push_back({id, std::move(exact)});
    if (placingAsked_) return;
    placingAsked_ = true;
    QMetaObject::invokeMethod(
        this, [this] { placeArrived(); }, Qt::QueuedConnection);
}

void ExactThumbnails::placeArrived() {
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        Arrived a;
        {
            std::lock_guard lock(arrivedLock_);
            if (arrived_.empty()) {
                placingAsked_ = false;
                return;
            }
            if (slice.hasExpired(kPlacingSliceMs)) {
                // The rest after the events that came meanwhile (painting, the user's input).
                QTimer::singleShot(0, this, [this] { placeArrived(); });
                return;
            }
            a = std::move(arrived_.front());
            arrived_.pop_front();
        }
        const auto it = entries_.find(a.id);
        if (it == entries_.end()) continue;
        Entry e = std::move(it->second);
        entries_.erase(it);
        const PicturePtr picture = e.picture.lock();
        if (!picture) continue;
        picture->takeExactSmall(a.exact);
        for (const Waiter& w : e.waiters)
            if (w.context) w.placed();
    }
}

}  // namespace av::picture
