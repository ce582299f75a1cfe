// The program-wide operator new that counts; new is malloc, delete free.
#include "bench/heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocatedBytes{0};
std::atomic<uint64_t> allocationCount{0};
thread_local uint64_t threadCount = 0;

}  // namespace

namespace benchheap {

uint64_t Bytes() { return allocatedBytes.load(); }
uint64_t Count() { return allocationCount.load(); }
uint64_t ThreadCount() { return threadCount; }

}  // namespace benchheap

void* operator new(size_t n) {
  allocatedBytes.fetch_add(n, std::memory_order_relaxed);
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  ++threadCount;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// g++ sees free() of memory from new; here new is malloc by definition.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
