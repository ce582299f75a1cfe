// Unpacking the runtime archive into the runtime folder: every entry is
// written into a new temporary folder beside the target by a group of
// workers, and the folder is renamed into place only when all are written,
// so the runtime folder exists complete or not at all.
#pragma once

#include <filesystem>

#include "internal/base/error.h"

namespace quillane {

// Workers writing files at once.
inline constexpr int unpackWorkers = 8;
// Progress is logged each time this many files are written.
inline constexpr uint64_t progressEvery = 10000;

// Unpacks the archive into runtime, which must not exist yet; when another
// process renamed its own folder there first, that one is kept and this is
// success. On failure nothing is left behind but a temporary folder of a
// process killed on the way.
base::Result<> unpack(const std::filesystem::path& archive, const std::filesystem::path& runtime);

}  // namespace quillane
