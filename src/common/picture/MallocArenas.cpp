/*
 * Caps glibc's malloc arenas through mallopt; zero or negative counts keep glibc's default.
 */
#include "common/picture/MallocArenas.h"

#include <malloc.h>

namespace av::picture {

void limitMallocArenas(int arenas) {
    if (arenas > 0) mallopt(M_ARENA_MAX, arenas);
}

}  // namespace av::picture
