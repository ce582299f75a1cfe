// The map index: the date and key of every map, read from the map table of
// the SQL dump. Each index file is read once per absolute path for the life
// of the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "internal/base/error.h"

namespace maps {

struct entry {
  std::string date;
  std::string key;
};

using index = std::map<int64_t, entry>;

// The longest index line, line end included.
inline constexpr size_t MaxIndexLine = size_t(1) << 20;

base::Result<index> readIndex(const std::filesystem::path& path);
// The index for a client folder: the dump two folders above it, else the one
// under the working folder. Cached; a failed read is not stored.
base::Result<std::shared_ptr<const index>> catalog(const std::filesystem::path& client);

}  // namespace maps
