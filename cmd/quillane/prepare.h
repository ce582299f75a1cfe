// Preparing the runtime folder: one preparation of a runtime version at a
// time among the user's launchers, behind a lock in the cache folder, and
// a small window while it runs when the player started the launcher.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace quillane {

inline constexpr std::string_view caption = "Vantrell";

// The lock's name for a runtime version; the lock file lives in the
// runtime folder's parent.
std::string prepareLockName(std::string_view version);

// Unpacks the archive into runtime under the lock. When another launcher
// holds the lock, the error wraps namedmutex::AlreadyExists() (after the
// busy box, when interactive). Under the lock and before unpacking, the
// temporary folders of killed preparations are removed, unless a
// preparation of another version is under way.
base::Result<> prepare(const std::filesystem::path& archive, const std::filesystem::path& runtime,
                       std::string_view version, bool interactive);

// unpack, with the preparation window shown and kept drawn meanwhile; when
// the window cannot be opened the unpacking runs without it.
base::Result<> prepareWindow(const std::filesystem::path& archive, const std::filesystem::path& runtime);

}  // namespace quillane
