/*
 * Pins the calling thread to one of the processors it may already run on, and restores its earlier
 * set when the object ends. The constructor saves the allowed set in allowed_, then picks one
 * member of it in turn through a counter shared by all instances. The destructor restores allowed_
 * only when narrowed_ records that the narrowing succeeded.
 */
#include "common/picture/OneProcessor.h"

#include <pthread.h>

#include <atomic>

namespace av::picture {

OneProcessor::OneProcessor() {
    CPU_ZERO(&allowed_);
    if (pthread_getaffinity_np(pthread_self(), sizeof allowed_, &allowed_) != 0) return;
    const int count = CPU_COUNT(&allowed_);
    if (count <= 1) return;
    static std::atomic<unsigned> turn{0};
    // Round robin over the allowed processors: with four allowed, the third instance gets turn 2,
    // skips the first two allowed processors and lands on the third.
    int wanted = static_cast<int>(turn.fetch_add(1, std::memory_order_relaxed) % static_cast<unsigned>(count));
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        // wanted counts down only on processors in allowed_, so any gaps in the set are skipped.
        if (!CPU_ISSET(cpu, &allowed_) || wanted-- > 0) continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        narrowed_ = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
        return;
    }
}

OneProcessor::~OneProcessor() {
    if (narrowed_) pthread_setaffinity_np(pthread_self(), sizeof allowed_, &allowed_);
}

}  // namespace av::picture
