#include "common/picture/WholeDecodeBudget.h"

#include <malloc.h>

#include <condition_variable>
#include <mutex>

namespace av::picture {

namespace {

std::mutex lock;
std::condition_variable returned;
qint64 held = 0;
}  // namespace

WholeDecodeLease::WholeDecodeLease(qint64 bytes) : bytes_(std::max<qint64>(0, bytes)) {
    std::unique_lock guard(lock);
    returned.wait(guard, [this] { return held == 0 || held + bytes_ <= kWholeDecodeBudgetBytes; });
    held += bytes_;
}

WholeDecodeLease::~WholeDecodeLease() {
    {
        std::lock_guard guard(lock);
        held -= bytes_;
    }
    returned.notify_all();
    // glibc keeps the freed buffers of a decode (below its mmap threshold, which grows to 32 MB
    // as large blocks are freed) in the heap of the thread that freed them: with decodes on
    // several threads they stayed with the process (a sheet of 20 AVIF photos kept 350 MB at its
    // peak). Given back after each whole decode; a fixed low threshold instead doubled the
    // processor time of a sheet of JPEG photos.
    malloc_trim(0);
}

qint64 WholeDecodeLease::heldBytes() {
    std::lock_guard guard(lock);
    return held;
}

}  // namespace av::picture
