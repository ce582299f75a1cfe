// Byte streams: what the chunker reads and what a chunk fetcher hands back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"

namespace clientpatch {

class Reader {
 public:
  virtual ~Reader() = default;
  // Up to buf.size() bytes; 0 only at the end of the stream.
  virtual base::Result<size_t> Read(std::span<uint8_t> buf) = 0;
  // All the bytes left, for a stream that holds them in memory and can lend
  // them (valid while it lives) rather than copy them out; they count as read.
  virtual std::optional<std::span<const uint8_t>> Lend() { return std::nullopt; }
};

class ReadCloser : public Reader {
 public:
  virtual base::Result<> Close() = 0;
};

// Reads until the end of the stream or until limit bytes came, whichever
// is first; a caller that must see an oversized input asks for one more
// byte than it accepts.
base::Result<std::string> readUpTo(Reader& in, size_t limit);

// Opens the gzip member of one chunk, named by its digest.
using ChunkFetcher =
    std::function<base::Result<std::unique_ptr<ReadCloser>>(const Context& ctx, const std::string& digest)>;

}  // namespace clientpatch
