// The on-disk pose cache: one file a rendered Set, named by a digest of
// everything the set depends on (movie content, graphic number, zoom,
// colours, animations), checked by a hash of its contents and stored
// without compression but for its transparent runs, so that a hit costs
// little more than copying the pixels. Frames that share an image are
// stored once. The cache never fails its callers: a missing, damaged or
// oversized file reads as nothing, and a write that cannot complete leaves
// nothing behind.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "native/actors/frame.h"
#include "native/raster/render.h"

namespace vector {

// Every image of one file together holds at most this many pixel bytes:
// 256 images of the renderer's largest canvas (1024 x 1024); a character
// of 122 images takes 312 MiB at density 5.
inline constexpr int64_t maxCacheBytes = int64_t(1) << 30;
// The folder is trimmed to this after each write.
inline constexpr uint64_t cacheLimit = uint64_t(512) << 20;

using Digest = std::array<uint8_t, 32>;

Digest sha256(const void* data, size_t size);

// <folder>/<sha256 of the key text>.poses
std::filesystem::path compiledPath(const std::filesystem::path& folder, int gfx, int zoom, bool animated,
                                   const Digest& movie, const raster::Colors& colors);
// The set stored at path, or nothing; a good read refreshes the file's
// modification time.
std::optional<actors::Set> readCompiled(const std::filesystem::path& path);
// Writes the set (through a temporary file and a rename), then prunes the
// folder to cacheLimit.
void writeCompiled(const std::filesystem::path& path, const actors::Set& set);
// Removes the oldest .poses files of the folder until the rest take at
// most limit bytes.
void pruneCompiled(const std::filesystem::path& folder, uint64_t limit);

}  // namespace vector
