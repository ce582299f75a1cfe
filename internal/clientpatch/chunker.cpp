// A cut falls after a byte where the top 16 bits of the gear hash are zero,
// never within the first 16 KiB of a chunk and at the latest after 256 KiB.
// The buffer is always filled before a cut is searched, so how the source
// hands out its bytes cannot move a cut.
#include "internal/clientpatch/chunker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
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

namespace {

// Bytes searched for cuts at a time, and how many such buffers may wait to
// be hashed (and handed to the caller) at once.
constexpr size_t window = 4 * size_t(maxChunkSize);
constexpr size_t buffers = 8;

// The chunks of one filled buffer: chunk k runs from the end of chunk k - 1
// (from the front for the first) to ends[k]. Whoever claims it first, the
// hashing thread or the caller's, works out its digests.
struct batch {
  enum : int { waiting, claimed, hashed };
  std::unique_ptr<uint8_t[]> bytes;  // made by the caller's thread on first use
  std::vector<size_t> ends;
  std::vector<std::string> digests;
  std::atomic<int> state{hashed};

  bool claim() {
    int w = waiting;
    return state.compare_exchange_strong(w, claimed, std::memory_order_acq_rel);
  }
  void hash() {
    digests.resize(ends.size());
    size_t from = 0;
    for (size_t k = 0; k < ends.size(); ++k) {
      digests[k] = sha256Hex(std::span<const uint8_t>(bytes.get() + from, ends[k] - from));
      from = ends[k];
    }
  }
};

// The buffers of one split, used in turn: while the caller's thread reads
// and searches the next buffers, a thread of its own hashes the earlier
// ones, so that the cut search and the digests overlap. The hashing thread
// may fall several buffers behind, which evens out the times either thread
// waits for a processor on a busy machine.
class pipeline {
 public:
  ~pipeline() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();  // before the buffers go: it may still be hashing one
  }

  batch& at(size_t n) { return slots_[n % buffers]; }
  uint8_t* bytes(size_t n) {
    batch& b = at(n);
    if (!b.bytes) b.bytes = std::make_unique_for_overwrite<uint8_t[]>(window);
    return b.bytes.get();
  }

  // Hands batch n (the batches are published in order) to the hashing
  // thread, started with the second batch.
  void publish(size_t n) {
    at(n).state.store(batch::waiting, std::memory_order_release);
    if (n == 0) return;
    if (!thread_.joinable()) thread_ = std::jthread([this] { run(); });
    {
      std::lock_guard lock(mu_);
      published_ = n + 1;
    }
    changed_.notify_all();
  }

  // Batch n with its digests: hashed here when the hashing thread has not
  // taken it up yet.
  batch& hashed(size_t n) {
    batch& b = at(n);
    if (b.claim()) {
      b.hash();
      b.state.store(batch::hashed, std::memory_order_release);
      return b;
    }
    if (b.state.load(std::memory_order_acquire) == batch::hashed) return b;
    std::unique_lock lock(mu_);
    changed_.wait(lock, [&] { return b.state.load(std::memory_order_acquire) == batch::hashed; });
    return b;
  }

 private:
  void run() {
    for (size_t n = 1;; ++n) {
      {
        std::unique_lock lock(mu_);
        changed_.wait(lock, [&] { return stop_ || published_ > n; });
        if (stop_) return;
      }
      batch& b = at(n);
      if (!b.claim()) continue;
      b.hash();
      {
        std::lock_guard lock(mu_);
        b.state.store(batch::hashed, std::memory_order_release);
      }
      changed_.notify_all();
    }
  }

  batch slots_[buffers];
  std::mutex mu_;
  std::condition_variable changed_;
  size_t published_ = 0;
  bool stop_ = false;
  std::jthread thread_;
};

}  // namespace

// Batch n fills its buffer after the bytes that batch n - 1 left behind its
// last cut; a buffer is filled again only once its chunks were handed on.
base::Result<> splitChunks(Reader& source, const chunkFunc& fn) {
  const std::array<uint64_t, 256>& gear = gearTable();
  auto work = std::make_unique<pipeline>();
  size_t delivered = 0;
  auto deliver = [&]() -> base::Result<> {
    batch& b = work->hashed(delivered++);
    size_t from = 0;
    for (size_t k = 0; k < b.ends.size(); ++k) {
      TRY(fn(b.digests[k], int64_t(b.ends[k] - from), std::span<const uint8_t>(b.bytes.get() + from, b.ends[k] - from)));
      from = b.ends[k];
    }
    return {};
  };
  size_t end = 0, last = 0;
  for (size_t n = 0;; ++n) {
    batch& b = work->at(n);
    b.ends.clear();
    TRY_ASSIGN(size_t got, fill(source, std::span<uint8_t>(work->bytes(n) + end, window - end)));
    end += got;
    const bool ended = end < window;
    size_t start = 0;
    while (end - start >= size_t(maxChunkSize) || (ended && end > start)) {
      const size_t last = std::min(end - start, size_t(maxChunkSize));
      start += cutAfter(gear, b.bytes.get() + start, std::min(last, size_t(minChunkSize)), last);
      b.ends.push_back(start);
    }
    work->publish(n);
    last = n;
    if (ended) break;
    if (n + 1 - delivered == buffers) TRY(deliver());
    std::memcpy(work->bytes(n + 1), b.bytes.get() + start, end - start);
    end -= start;
  }
  while (delivered <= last) TRY(deliver());
  return {};
}

}  // namespace clientpatch
