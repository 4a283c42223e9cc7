#include "common/picture/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace av::picture {

void adviseHugePages(void* data, qsizetype bytes) {
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    if (!data || bytes < qsizetype(kHugePage)) return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) & ~(kHugePage - 1);
    // Only advice: a kernel without transparent huge pages refuses it, and pages stay small.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace av::picture
