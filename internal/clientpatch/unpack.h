// Unpacking one downloaded chunk: a gzip member that must inflate to exactly
// the chunk's size, read through a limit so a hostile feed cannot make the
// client read or inflate without end.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "internal/base/error.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

// Compressed bytes read at most: the largest chunk and 4 KiB for headers
// and for data that does not compress.
inline constexpr int64_t maxPackedChunk = (256 << 10) + (4 << 10);

// Inflates the member into dst, which must come out exactly full, and
// closes the stream whatever happens.
base::Result<> unpackChunk(std::unique_ptr<ReadCloser> packed, std::span<uint8_t> dst);

}  // namespace clientpatch
