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
  sodiumReady();
  for (int b = 0; b < 256; ++b) {
    unsigned char in = static_cast<unsigned char>(b);
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, &in, 1);
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = (v << 8) | out[k];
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
  chunkBuffer lease;
  std::span<uint8_t> buf = lease.bytes();
  size_t n = 0;
  bool ended = false;
  while (true) {
    if (!ended) {
      TRY_ASSIGN(size_t got, fill(source, buf.subspan(n)));
      n += got;
      ended = n < buf.size();
    }
    if (n == 0) return {};
    size_t i = std::min(n, size_t(minChunkSize));
    uint64_t h = 0;
    while (i < n) {
      h = (h << 1) + gear[buf[i]];
      ++i;
      if ((h >> 48) == 0) break;
    }
    std::span<const uint8_t> chunk = buf.first(i);
    TRY(fn(sha256Hex(chunk), int64_t(i), chunk));
    std::memmove(buf.data(), buf.data() + i, n - i);
    n -= i;
  }
}

}  // namespace clientpatch
