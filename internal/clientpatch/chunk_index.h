// Where each known chunk can be read during one staging: in a local file
// that was indexed, or in a file this staging already rebuilt. Files are
// rebuilt from it, downloading only the chunks it does not hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/stream.h"

namespace clientpatch {

struct chunkLocation {
  std::filesystem::path path;
  int64_t offset = 0;
  // False: a local file read while indexing. True: a file rebuilt in this
  // staging, recorded by its final path.
  bool staged = false;
};

struct chunkKey {
  size_t operator()(const Chunk& c) const { return std::hash<std::string>()(c.SHA256) ^ size_t(c.Size); }
};

// Called with the size of each chunk that had to be downloaded.
using byteProgress = std::function<void(int64_t bytes)>;

class chunkIndex {
 public:
  // Records every chunk of the file at path (none when path is empty or
  // the file does not exist) and tells whether the file equals entry.
  base::Result<bool> indexFile(const Context& ctx, const std::filesystem::path& path, const File& entry);

  // Writes target from the entry's chunk list: known chunks are copied,
  // the others fetched. Every chunk and the whole file are checked against
  // their digests before the file takes the target's name.
  base::Result<> rebuild(const Context& ctx, const std::filesystem::path& target, const ChunkFetcher& fetch,
                         const byteProgress& progress, const File& entry);

  bool holds(const Chunk& c) const { return chunks_.contains(c); }
  const chunkLocation* find(const Chunk& c) const;

 private:
  std::unordered_map<Chunk, chunkLocation, chunkKey> chunks_;
};

}  // namespace clientpatch
