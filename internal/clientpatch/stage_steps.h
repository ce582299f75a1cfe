// Following the chain of update steps from the running release to an
// announced one, and staging the release it reaches: its program file, its
// artwork folder as a tree of junctions and links, and its release file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "internal/clientpatch/context.h"
#include "internal/clientpatch/feed.h"
#include "internal/clientpatch/keys.h"

namespace clientpatch {

// Called with the sequence of each release being prepared.
using StepProgress = std::function<void(uint64_t sequence)>;

// stage is a new empty folder; program the running program file;
// currentCache and baseCache the running release's and the extracted
// artwork folders; running the running release's release file; target the
// digest of the release to reach; times the feed's limits (tests shorten
// them). On failure the caller removes stage.
base::Result<> StageSteps(const PublicKeys& keys, const Context& ctx, std::string_view address,
                          const std::filesystem::path& stage, const std::filesystem::path& program,
                          const std::filesystem::path& currentCache, const std::filesystem::path& baseCache,
                          std::string_view running, const std::string& target, const StepProgress& progress,
                          const feedTimes& times = {});

}  // namespace clientpatch
