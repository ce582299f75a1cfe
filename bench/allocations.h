// What the whole benchmark program allocates on the heap: the global
// operator new (in swf_bench.cpp) counts every call and its bytes, so that
// a benchmark can report what one run of its loop asks for.
#pragma once

#include <atomic>
#include <cstdint>

namespace benchalloc {

extern std::atomic<uint64_t> bytes;
extern std::atomic<uint64_t> count;

}  // namespace benchalloc
