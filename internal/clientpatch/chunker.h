// Content-defined chunking with a gear hash, and the pool of chunk-sized
// buffers that every split and rebuild draws from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "internal/base/error.h"
#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

// Entry b: the first 8 bytes of SHA-256 of the one byte b, little-endian.
const std::array<uint64_t, 256>& gearTable();

// A buffer of the largest chunk size lent from the shared pool; returned
// when the lease ends. Safe to use from several tasks at once.
class chunkBuffer {
 public:
  chunkBuffer();
  ~chunkBuffer();
  chunkBuffer(const chunkBuffer&) = delete;
  chunkBuffer& operator=(const chunkBuffer&) = delete;

  std::span<uint8_t> bytes() const { return {buf_.get(), size_t(maxChunkSize)}; }

 private:
  std::unique_ptr<uint8_t[]> buf_;
};

// Called for each chunk in order: its digest in lower-case hex, its size and
// its bytes (valid only during the call).
using chunkFunc = std::function<base::Result<>(std::string_view digest, int64_t size, std::span<const uint8_t> bytes)>;

// The end of the chunk that starts at p and may run to p + last: after the
// first byte from `from` on where the top 16 bits of the gear hash (zero
// before from) are zero, else at last.
size_t cutAfter(const uint8_t* p, size_t from, size_t last);

// Cuts the source into chunks; the cut points depend only on the content.
base::Result<> splitChunks(Reader& source, const chunkFunc& fn);

}  // namespace clientpatch
