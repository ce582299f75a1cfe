/*
 * Drains a Reader into one string, growing it by at most 64 KiB before each read.
 */
#include "internal/clientpatch/stream.h"

#include <algorithm>

namespace clientpatch {

base::Result<std::string> readUpTo(Reader& in, size_t limit) {
  std::string out;
  constexpr size_t step = 64 << 10;
  while (out.size() < limit) {
    size_t have = out.size();
    out.resize(have + std::min(step, limit - have));
    auto n = in.Read(std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()) + have, out.size() - have));
    if (!n) return base::Fail(n.error());
    // A short read leaves filler at the tail; cut it off before the next append.
    out.resize(have + *n);
    if (*n == 0) break;
  }
  return out;
}

}  // namespace clientpatch
