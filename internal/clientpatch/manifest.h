// The release manifest: its files and their chunks, the limits every
// release obeys, the validation of a manifest and of one file entry, and
// the release digest by which a release is named.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace clientpatch {

inline constexpr int64_t maxEnvelopeSize = 64 << 20;
inline constexpr int64_t minChunkSize = 16 << 10;
inline constexpr int64_t maxChunkSize = 256 << 10;

// Two chunks are the same chunk when digest and size are both equal.
struct Chunk {
  std::string SHA256;
  int64_t Size = 0;
  friend bool operator==(const Chunk&, const Chunk&) = default;
};

struct File {
  std::string Path;
  int64_t Size = 0;
  std::string SHA256;
  std::vector<Chunk> Chunks;
  // The manifest wrote the chunk list as null (or left it out) rather than
  // as []: both are an empty list, but the canonical form keeps them apart.
  bool chunksNull = false;

  // The digest, the length and the chunk list against the file size.
  base::Result<> Validate() const;
};

struct Manifest {
  uint64_t Sequence = 0;
  std::vector<File> Files;

  // The sequence, every path and file entry, and the program file.
  base::Result<> validate() const;
};

inline constexpr std::string_view programPath = "native.exe";

// 64 characters, each 0-9 or a-f.
bool ValidHash(std::string_view text);

// The release digest: SHA-256 of the whole release file, lower-case hex.
std::string ManifestHash(std::string_view envelope);

}  // namespace clientpatch
