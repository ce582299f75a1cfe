// A cut falls after a byte where the top 16 bits of the gear hash are zero,
// never within the first 16 KiB of a chunk and at the latest after 256 KiB.
// A cut is searched only once a full chunk's bytes are in (or the source
// ended), so how the source hands out its bytes cannot move a cut.
#include "internal/clientpatch/chunker.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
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

// Eight bytes a pass with no loop test between them: each step is one
// load of the table and one shift-and-add the next step waits on, so the
// processor runs a step a cycle and the compares ride along beside it.
size_t cutAfter(const uint8_t* p, size_t from, size_t last) {
  constexpr uint64_t cut = uint64_t(1) << 48;  // below it, the top 16 bits are zero
  const uint64_t* gear = gearTable().data();
  uint64_t h = 0;
  size_t i = from;
  for (; i + 8 <= last; i += 8) {
#pragma GCC unroll 8
    for (size_t k = 0; k < 8; ++k) {
      h = 2 * h + gear[p[i + k]];
      if (h < cut) [[unlikely]]
        return i + k + 1;
    }
  }
  for (; i < last; ++i) {
    h = 2 * h + gear[p[i]];
    if (h < cut) return i + 1;
  }
  return last;
}

namespace {

// The bytes read ahead of the oldest chunk not yet handed on, and how many
// are read (or taken from lent bytes) at once.
constexpr size_t ringSize = 4 << 20;
constexpr size_t readStep = 256 << 10;
// Every chunk but the last holds at least minChunkSize bytes, so the chunks
// of a full ring fit, and a step never cuts more than stepChunks.
constexpr size_t chunkSlots = ringSize / size_t(minChunkSize) + 2;
constexpr size_t stepChunks = (readStep + size_t(maxChunkSize)) / size_t(minChunkSize) + 1;

// One chunk found, from its cut to its digest.
struct chunkSlot {
  size_t begin = 0, size = 0;
  std::string digest;
  bool hashed = false;
};

// The source is searched for cuts on the caller's thread, a step at a
// time, in the bytes it lends or else in one ring of bytes it is read
// into; each chunk found is queued at once, in place, and a thread of its
// own hashes the queue in order. The caller hands the chunks on in order as
// their digests come in, which frees their bytes for the reads ahead. When
// it can go no further (the ring or the queue is full, or the source
// ended) it takes chunks off the queue and hashes them itself.
//
// A chunk never wraps around the ring: the bytes after the last cut move
// to its front when the reads reach its end, fewer than a chunk a round.
class pipeline {
 public:
  explicit pipeline(std::optional<std::span<const uint8_t>> lent) {
    if (lent) {
      bytes_ = lent->data();
      lentSize_ = lent->size();
      return;
    }
    ring_ = std::make_unique_for_overwrite<uint8_t[]>(ringSize);
    bytes_ = ring_.get();
  }

  ~pipeline() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    queued_.notify_all();
    thread_.join();  // before the ring goes: it may still be hashing a chunk in it
  }

  base::Result<> run(Reader& source, const chunkFunc& fn) {
    for (;;) {
      TRY(deliver(fn));
      if (!ended_ && queuedCount() - delivered_ + stepChunks <= chunkSlots) {
        if (!ring_) {
          end_ += std::min(readStep, lentSize_ - end_);
          ended_ = end_ == lentSize_;
          search();
          continue;
        }
        const std::span<uint8_t> room = space();
        if (!room.empty()) {
          TRY_ASSIGN(size_t got, fill(source, room));
          end_ += got;
          ended_ = got < room.size();
          search();
          continue;
        }
      }
      if (ended_ && delivered_ == queuedCount()) return {};
      help();
    }
  }

 private:
  chunkSlot& slot(size_t n) { return slots_[n % chunkSlots]; }

  size_t queuedCount() {
    std::lock_guard lock(mu_);
    return queued_n_;
  }

  // Where the next read goes, empty while the ring is full. The bytes of
  // the chunks not handed on yet run from oldest to start_, maybe around
  // the ring's end; the bytes after start_ wait for their cut.
  std::span<uint8_t> space() {
    const bool waiting = delivered_ < queuedCount();
    const size_t oldest = waiting ? slot(delivered_).begin : start_;
    if (waiting && oldest >= start_) return {ring_.get() + end_, std::min(oldest - end_, readStep)};
    if (end_ < ringSize) return {ring_.get() + end_, std::min(ringSize - end_, readStep)};
    // The ring's end is reached; fewer than a chunk's bytes wait for a cut.
    const size_t pending = end_ - start_;
    if (pending > oldest) return {};
    std::memcpy(ring_.get(), ring_.get() + start_, pending);
    start_ = 0;
    end_ = pending;
    return space();
  }

  // Cuts what was read; only a full chunk's bytes or the source's end let
  // a cut be placed, so how the source hands out its bytes cannot move it.
  void search() {
    while (end_ - start_ >= size_t(maxChunkSize) || (ended_ && end_ > start_)) {
      const size_t last = std::min(end_ - start_, size_t(maxChunkSize));
      const size_t size = cutAfter(bytes_ + start_, std::min(last, size_t(minChunkSize)), last);
      {
        std::lock_guard lock(mu_);
        chunkSlot& c = slot(queued_n_++);
        c.begin = start_;
        c.size = size;
        c.hashed = false;
      }
      start_ += size;
      // A source that ends within its first read is hashed here alone.
      if (!ended_ && !thread_.joinable()) thread_ = std::jthread([this] { work(); });
      queued_.notify_one();
    }
  }

  // Hands on, in order, the chunks whose digests are in.
  base::Result<> deliver(const chunkFunc& fn) {
    for (;;) {
      {
        std::lock_guard lock(mu_);
        if (delivered_ == queued_n_ || !slot(delivered_).hashed) return {};
      }
      const chunkSlot& c = slot(delivered_);
      TRY(fn(c.digest, int64_t(c.size), std::span<const uint8_t>(bytes_ + c.begin, c.size)));
      ++delivered_;
    }
  }

  // Hashes the next chunk nobody took yet, or waits for the oldest one.
  void help() {
    std::unique_lock lock(mu_);
    if (taken_ < queued_n_) {
      hashNext(lock);
      return;
    }
    hashed_.wait(lock, [&] { return slot(delivered_).hashed; });
  }

  // Takes the next chunk off the queue and hashes it with the lock let go.
  void hashNext(std::unique_lock<std::mutex>& lock) {
    chunkSlot& c = slot(taken_++);
    lock.unlock();
    std::string digest = sha256Hex(std::span<const uint8_t>(bytes_ + c.begin, c.size));
    lock.lock();
    c.digest = std::move(digest);
    c.hashed = true;
    hashed_.notify_one();
  }

  void work() {
    std::unique_lock lock(mu_);
    for (;;) {
      queued_.wait(lock, [&] { return stop_ || taken_ < queued_n_; });
      if (stop_) return;
      hashNext(lock);
    }
  }

  std::unique_ptr<uint8_t[]> ring_;  // none while the source lends its bytes
  const uint8_t* bytes_ = nullptr;
  size_t lentSize_ = 0;
  size_t start_ = 0, end_ = 0;  // the bytes read (or taken) and not cut yet
  bool ended_ = false;
  size_t delivered_ = 0;  // chunks handed on; the caller's thread alone moves it

  std::mutex mu_;  // guards the queue counts and the digests in the slots
  std::condition_variable queued_, hashed_;
  chunkSlot slots_[chunkSlots];
  size_t queued_n_ = 0, taken_ = 0;
  bool stop_ = false;
  std::jthread thread_;
};

}  // namespace

base::Result<> splitChunks(Reader& source, const chunkFunc& fn) {
  pipeline work(source.Lend());
  return work.run(source, fn);
}

}  // namespace clientpatch
