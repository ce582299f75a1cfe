// The heap counter of the benchmark program: every operator new of the
// process is counted, in total and on the calling thread, so that a
// benchmark can report what one iteration asks of the heap without
// counting the work of threads it does not measure.
#pragma once

#include <cstdint>

#include <benchmark/benchmark.h>

namespace benchheap {

// Bytes and calls of operator new since the start, all threads.
uint64_t Bytes();
uint64_t Count();
// Calls of operator new on the calling thread since it started.
uint64_t ThreadCount();

// Runs frame once an iteration and reports the heap calls it made on this
// thread, an average a frame, as the counter "allocs/frame".
template <class F>
void CountFrames(benchmark::State& state, F&& frame) {
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = ThreadCount();
    frame();
    allocations += ThreadCount() - before;
  }
  state.counters["allocs/frame"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
}

}  // namespace benchheap
