#pragma once
// Large picture buffers written whole by a library. Each 4 KB page of fresh memory costs the
// process a page fault when first written; on a 12-megapixel JPEG XL decode those faults of
// the 48 MB picture took as much processor time as the decoding itself (measured on a
// virtual machine, where faults are dear). Asked for transparent huge pages, the kernel maps
// the buffer in 2 MB pages, 512 times fewer faults; where the system does not offer them
// nothing changes.
#include <QtGlobal>

namespace av::picture {

// Asks for huge pages over the part of `bytes` bytes at `data` that whole 2 MB pages cover;
// to be called before the buffer is first written.
void adviseHugePages(void* data, qsizetype bytes);

}  // namespace av::picture
