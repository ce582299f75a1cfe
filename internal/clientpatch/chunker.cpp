// A cut falls after a byte where the top 16 bits of the gear hash are zero,
// never within the first 16 KiB of a chunk and at the latest after 256 KiB.
// The buffer is always filled before a cut is searched, so how the source
// hands out its bytes cannot move a cut.
#include "internal/clientpatch/chunker.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "internal/clientpatch/digest.h"

namespace clientpatch {

namespace {

std::array<uint64_t, 256> makeGear() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const uint8_t in = uint8_t(b);
    sha256 h;
    h.update(std::span<const uint8_t>(&in, 1));
    const std::array<uint8_t, 32> out = h.sum();
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | out[size_t(k)];
    table[size_t(b)] = v;
  }
  return table;
}

struct bufferPool {
  std::mutex mu;
  std::vector<std::unique_ptr<uint8_t[]>> free;
};

bufferPool& pool() {
  static bufferPool p;
  return p;
}

// Bytes read until the buffer is full or the source ends.
base::Result<size_t> fill(Reader& source, std::span<uint8_t> buf) {
  size_t n = 0;
  while (n < buf.size()) {
    TRY_ASSIGN(size_t got, source.Read(buf.subspan(n)));
    if (got == 0) break;
    n += got;
  }
  return n;
}

// The end of the chunk that starts at p: after the first byte from `from`
// on where the top 16 bits of the gear hash are zero, else at last. Four
// bytes a step: the hash after the fourth depends on the one before the
// step through one shift and one addition, the three hashes between are
// worked out beside it, so the steps do not wait on each other byte by byte.
size_t cutAfter(const std::array<uint64_t, 256>& gear, const uint8_t* p, size_t from, size_t last) {
  constexpr uint64_t cut = uint64_t(1) << 48;  // below it, the top 16 bits are zero
  uint64_t h = 0;
  size_t i = from;
  for (; i + 4 <= last; i += 4) {
    const uint64_t g0 = gear[p[i]], g1 = gear[p[i + 1]], g2 = gear[p[i + 2]], g3 = gear[p[i + 3]];
    const uint64_t h1 = (h << 1) + g0;
    const uint64_t h2 = (h << 2) + (g0 << 1) + g1;
    const uint64_t h3 = (h << 3) + (g0 << 2) + (g1 << 1) + g2;
    const uint64_t h4 = (h << 4) + ((g0 << 3) + (g1 << 2) + (g2 << 1) + g3);
    if (std::min({h1, h2, h3, h4}) < cut) {
      if (h1 < cut) return i + 1;
      if (h2 < cut) return i + 2;
      if (h3 < cut) return i + 3;
      return i + 4;
    }
    h = h4;
  }
  for (; i < last; ++i) {
    h = (h << 1) + gear[p[i]];
    if (h < cut) return i + 1;
  }
  return last;
}

}  // namespace

const std::array<uint64_t, 256>& gearTable() {
  static const std::array<uint64_t, 256> table = makeGear();
  return table;
}

chunkBuffer::chunkBuffer() {
  bufferPool& p = pool();
  {
    std::lock_guard lock(p.mu);
    if (!p.free.empty()) {
      buf_ = std::move(p.free.back());
      p.free.pop_back();
    }
  }
  if (!buf_) buf_ = std::make_unique_for_overwrite<uint8_t[]>(size_t(maxChunkSize));
}

chunkBuffer::~chunkBuffer() {
  bufferPool& p = pool();
  std::lock_guard lock(p.mu);
  p.free.push_back(std::move(buf_));
}

base::Result<> splitChunks(Reader& source, const chunkFunc& fn) {
  const std::array<uint64_t, 256>& gear = gearTable();
  // Room for several chunks: the bytes after a cut move to the front only
  // when less than a largest chunk is left behind them, not at every cut.
  constexpr size_t window = 4 * size_t(maxChunkSize);
  const auto buf = std::make_unique_for_overwrite<uint8_t[]>(window);
  size_t start = 0, end = 0;
  bool ended = false;
  while (true) {
    if (!ended && end - start < size_t(maxChunkSize)) {
      if (window - start < size_t(maxChunkSize)) {
        std::memmove(buf.get(), buf.get() + start, end - start);
        end -= start;
        start = 0;
      }
      TRY_ASSIGN(size_t got, fill(source, std::span<uint8_t>(buf.get() + end, window - end)));
      end += got;
      ended = end < window;
    }
    const size_t n = end - start;
    if (n == 0) return {};
    const uint8_t* p = buf.get() + start;
    const size_t last = std::min(n, size_t(maxChunkSize));
    const size_t i = cutAfter(gear, p, std::min(last, size_t(minChunkSize)), last);
    std::span<const uint8_t> chunk(p, i);
    TRY(fn(sha256Hex(chunk), int64_t(i), chunk));
    start += i;
  }
}

}  // namespace clientpatch
