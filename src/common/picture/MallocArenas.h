#pragma once
// glibc gives a thread that allocates while another does a malloc arena of its own, and an
// arena keeps what was freed in it for its own next allocations. The whole decodes (tens of
// megabytes each, freed and asked for again with every photo) then leave their buffers in as
// many arenas as threads decode. Measured on a sheet of 20 HEIC photos: a peak of 236 MB with
// glibc's default arenas, 195-211 MB with two, for 3 % more processor time; sheets of JPEG,
// JPEG XL and AVIF photos took the same time and memory either way.
namespace av::picture {

// Lets the process have at most `arenas` malloc arenas; to be called before any thread starts.
void limitMallocArenas(int arenas);

}  // namespace av::picture
