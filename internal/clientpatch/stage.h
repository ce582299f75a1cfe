// Staging a full release into an empty folder: unchanged files become hard
// links, every other file is rebuilt from chunks, and only the chunks that
// no local file holds are downloaded, each once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/stream.h"
#include "platform/fslink/fslink.h"

namespace clientpatch {

// Called with (bytes downloaded so far, bytes to download in all).
using StageProgress = std::function<void(uint64_t downloaded, uint64_t total)>;

// Builds every file of the verified manifest in stage, an existing empty
// folder. program is the running program file and currentCache the folder
// holding the running release's artwork files (either may be empty: no
// source); baseCache is the extracted artwork that a release with files of
// its own mirrors into stage/cache. On failure stage holds only complete
// files, and the caller removes it.
base::Result<> StageWithProgress(const Context& ctx, const std::filesystem::path& stage,
                                 const std::filesystem::path& program, const std::filesystem::path& currentCache,
                                 const ChunkFetcher& fetch, const std::filesystem::path& baseCache,
                                 const Manifest& manifest, const StageProgress& progress);

// What release paths of artwork files begin with.
inline constexpr std::string_view cachePrefix = "cache/";

// The elements of a slash-separated path.
std::vector<std::string_view> splitSlash(std::string_view path);

// Names compared without regard to letter case.
std::string cacheKey(std::string_view relPath);

// Mirrors base into stageCache with hard links (copies where linking
// fails), leaving out the files whose cacheKey is in overrides.
base::Result<> mirrorCache(const Context& ctx, const std::filesystem::path& base,
                           const std::filesystem::path& stageCache, const fslink::Identity& stageID,
                           const std::unordered_set<std::string>& overrides);

// root/relPath (slash-separated) may be read as a local source: every step
// a folder and the end a regular file, no link on the way. An absent path
// is fine: it simply has nothing to offer.
base::Result<> checkSource(const std::filesystem::path& root, std::string_view relPath);

}  // namespace clientpatch
