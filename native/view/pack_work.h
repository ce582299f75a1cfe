// Spreading the memory-bound parts of packing (hashing pictures, writing
// atlas rows) over a few threads. A batch is still used by one task at a
// time: the threads end before the call returns.
#pragma once

#include <cstddef>
#include <functional>

namespace view {

// How many parts work over this many bytes is worth splitting into: one
// per few MiB, at most four, one on a machine with a single core.
size_t workParts(size_t bytes);

// Calls fn(part) for each part from 0 to parts - 1, the first on this
// thread and the others on threads of their own, and returns once all
// have returned.
void splitWork(size_t parts, const std::function<void(size_t part)>& fn);

}  // namespace view
