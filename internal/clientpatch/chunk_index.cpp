/*
 * Splits local files into chunks and remembers where each lies, then writes new files from those
 * places and from downloads. Both steps share one map in which the latest location of a chunk
 * wins, so files indexed before a rebuild spare it downloads. As a rebuild goes on, it moves each
 * chunk's entry to the file being written, where repeats and later files find it.
 */
#include "internal/clientpatch/chunk_index.h"

#include <optional>

#include "internal/base/format.h"
#include "internal/clientpatch/chunker.h"
#include "internal/clientpatch/digest.h"
#include "internal/clientpatch/patch_file.h"
#include "internal/clientpatch/unpack.h"

namespace clientpatch {

namespace fs = std::filesystem;

// Points into the map, so recording the same chunk again changes what the pointer shows.
const chunkLocation* chunkIndex::find(const Chunk& c) const {
  auto it = chunks_.find(c);
  return it == chunks_.end() ? nullptr : &it->second;
}

base::Result<bool> chunkIndex::indexFile(const Context& ctx, const fs::path& path, const File& entry) {
  if (path.empty()) {
    if (base::Error err = ctx.Err()) return base::Fail(err);
    return false;
  }
  auto opened = diskFile::open(path);
  if (!opened) {
    if (opened.error().Is(base::ErrorKind::NotFound)) return false;
    return base::Fail(opened.error());
  }
  sha256 whole;
  size_t count = 0;
  int64_t offset = 0;
  // Once false it stays false and hashing stops, but the remaining chunks are still recorded for
  // later rebuilds.
  bool equal = true;
  TRY(splitChunks(*opened,
                  [&](std::string_view digest, int64_t size, std::span<const uint8_t> bytes) -> base::Result<> {
                    Chunk c{std::string(digest), size};
                    equal = equal && count < entry.Chunks.size() && entry.Chunks[count] == c;
                    if (equal) whole.update(bytes);
                    chunks_.insert_or_assign(std::move(c), chunkLocation{path, offset, false});
                    offset += size;
                    ++count;
                    if (base::Error err = ctx.Err()) return base::Fail(err);
                    return {};
                  }));
  // The count catches a file that ends early: 3 matching chunks against an entry of 4 leave equal
  // true.
  return equal && count == entry.Chunks.size() && whole.hex() == entry.SHA256;
}

base::Result<> chunkIndex::rebuild(const Context& ctx, const fs::path& target, const ChunkFetcher& fetch,
                                   const byteProgress& progress, const File& entry) {
  if (base::Error err = ctx.Err()) return base::Fail(err);
  // The chunk sizes bound the reads into the chunk buffer below.
  TRY(entry.Validate());
  return writePatchFile(target, [&](diskFile& out) -> base::Result<> {
    chunkBuffer lease;
    sha256 whole;
    std::optional<diskFile> source;
    int64_t offset = 0;
    for (const Chunk& c : entry.Chunks) {
      if (base::Error err = ctx.Err()) return base::Fail(err);
      std::span<uint8_t> bytes = lease.bytes().first(size_t(c.Size));
      const chunkLocation* at = find(c);
      // The output does not have its final name yet, so a chunk repeated within it is read back
      // through out.
      if (at && at->staged && at->path == target) {
        TRY(out.readAt(bytes, at->offset));
      } else if (at) {
        // Kept open across neighbouring chunks from the same file.
        if (!source || source->path() != at->path) {
          source.reset();
          TRY_ASSIGN(diskFile f, diskFile::open(at->path));
          source.emplace(std::move(f));
        }
        TRY(source->readAt(bytes, at->offset));
      } else {
        TRY_ASSIGN(std::unique_ptr<ReadCloser> packed, fetch(ctx, c.SHA256));
        if (auto ok = unpackChunk(std::move(packed), bytes); !ok) {
          return base::Failf("chunk %s: %w", c.SHA256, ok.error());
        }
      }
      // Local bytes are checked too, as the file may have changed since it was indexed.
      if (sha256Hex(bytes) != c.SHA256) return base::Fail("chunk digest mismatch");
      TRY(out.write(bytes));
      whole.update(bytes);
      bool downloaded = at == nullptr;
      chunks_.insert_or_assign(c, chunkLocation{target, offset, true});
      offset += c.Size;
      if (downloaded && progress) progress(c.Size);
    }
    // Catches a list of valid chunks that does not add up to the entry's file.
    if (whole.hex() != entry.SHA256) return base::Fail("file digest mismatch");
    if (base::Error err = ctx.Err()) return base::Fail(err);
    return {};
  });
}

}  // namespace clientpatch
