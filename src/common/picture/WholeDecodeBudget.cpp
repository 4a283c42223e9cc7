#include "common/picture/WholeDecodeBudget.h"

#include <malloc.h>

#include <condition_variable>
#include <mutex>

namespace av::picture {

namespace {

// glibc raises its threshold for serving allocations by mmap to the size of each large block
// freed (up to 32 MB), and keeps later blocks below it in the heap of the thread that freed
// them: the buffers of whole decodes on several threads then stay with the process after they
// are freed (a sheet of 20 AVIF photos kept 350 MB at its peak, 220 MB with this). A fixed
// threshold of 1 MB gives every picture's buffer back to the system when it is freed. Set
// before main() runs, while no other thread allocates.
const bool kLargeBuffersGivenBack = [] { return mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1; }();

std::mutex lock;
std::condition_variable returned;
qint64 held = 0;
}  // namespace

WholeDecodeLease::WholeDecodeLease(qint64 bytes) : bytes_(std::max<qint64>(0, bytes)) {
    (void)kLargeBuffersGivenBack;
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
}

qint64 WholeDecodeLease::heldBytes() {
    std::lock_guard guard(lock);
    return held;
}

}  // namespace av::picture
