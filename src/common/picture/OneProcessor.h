#pragma once
// Keeps the calling thread on one processor while it lives. dav1d, libheif's AV1 decoder,
// sizes its threads by the processors the calling thread may run on, and with more than one
// it decodes frames in parallel, allocating per-frame buffers of the whole picture for each.
// A still picture has one frame and, written as one tile, gains nothing from them; measured
// on a 12-megapixel AVIF: 170 MB and 0.80 s on two processors, 84 MB and 0.73 s on one.
// Decodes going on together are spread over the processors in turn.
#include <sched.h>

namespace av::picture {

class OneProcessor {
public:
    OneProcessor();
    ~OneProcessor();
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t allowed_;
    bool narrowed_ = false;
};

}  // namespace av::picture
