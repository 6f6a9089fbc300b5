#pragma once
// The bands of one image worked on by the calling thread and a few helper threads that the
// process keeps (started at the first use, parked between jobs). Reading an image into
// memory is bound by the copy out of the system's file cache, and one core copies at a
// fraction of what the memory gives several.
//
// Bands are claimed one at a time while any are left, the calling thread among the
// claimers: a helper that wakes late (a busy machine) takes fewer bands or none, and the
// call never waits for a helper that has not begun. Work that writes only its own band's
// results gives exactly what a serial run gives. While another thread's job holds the
// helpers, a caller does its bands alone.
#include <functional>

namespace platform::ixo {

// Calls work(0) … work(bands − 1), each once, in no fixed order, some at the same time on
// other threads; returns when all have returned. When bands throw, the others still run and
// the first exception is thrown again to the caller.
void ForEachBand(int bands, const std::function<void(int band)>& work);

// Says that a ForEachBand call follows shortly (its file is being opened): the helpers wake
// now and wait for it awake a moment, so that waking them is not part of the job.
void PrepareBands();

}  // namespace platform::ixo
