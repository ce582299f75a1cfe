// The heap counter of the benchmark program: every operator new of the
// process is counted, in total and on the calling thread, so that a
// benchmark can report what one iteration asks of the heap without
// counting the work of threads it does not measure.
#pragma once

#include <cstdint>

namespace benchheap {

// Bytes and calls of operator new since the start, all threads.
uint64_t Bytes();
uint64_t Count();
// Calls of operator new on the calling thread since it started.
uint64_t ThreadCount();

}  // namespace benchheap
