/*
 * Turns a byte count into a number of parts and runs one function for the parts side by side.
 */
#include "native/view/pack_work.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace view {

namespace {

constexpr size_t bytesPerPart = size_t(4) << 20;
constexpr size_t maxParts = 4;

}  // namespace

size_t workParts(size_t bytes) {
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(bytes / bytesPerPart, size_t(1), std::min(maxParts, cores));
}

void splitWork(size_t parts, const std::function<void(size_t part)>& fn) {
  // Destroying the vector joins its threads, so fn and whatever it refers to outlive their use.
  std::vector<std::jthread> others;
  others.reserve(parts > 0 ? parts - 1 : 0);
  for (size_t p = 1; p < parts; ++p) others.emplace_back([&fn, p] { fn(p); });
  if (parts > 0) fn(0);
}

}  // namespace view
