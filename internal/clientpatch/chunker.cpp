// A cut falls after a byte where the top 16 bits of the gear hash are zero,
// never within the first 16 KiB of a chunk and at the latest after 256 KiB.
// The buffer is always filled before a cut is searched, so how the source
// hands out its bytes cannot move a cut.
#include "internal/clientpatch/chunker.h"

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
    size_t i = std::min(last, size_t(minChunkSize));
    uint64_t h = 0;
    while (i < last) {
      h = (h << 1) + gear[p[i]];
      ++i;
      if ((h >> 48) == 0) break;
    }
    std::span<const uint8_t> chunk(p, i);
    TRY(fn(sha256Hex(chunk), int64_t(i), chunk));
    start += i;
  }
}

}  // namespace clientpatch
