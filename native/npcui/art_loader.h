// The readers the NPC windows share: the line reader of their data files
// (the skin loader is the kit's loadSkin).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "internal/base/error.h"
#include "native/npcui/canvas.h"
#include "native/view/batch.h"

namespace npcui {

// The longest line of the .tsv tables; the SQL dumps allow 1 MiB lines, as
// the catalogue that reads them at start-up does.
inline constexpr size_t MaxTableLine = size_t(64) << 10;
inline constexpr size_t MaxDumpLine = size_t(1) << 20;

// Calls line once per line of the file, in order (a carriage return before
// the line feed dropped). The open failure (a missing file too) is returned
// as it is; a line longer than maxLine stops with an error naming the file.
base::Result<> scan(const std::filesystem::path& file, const std::function<void(std::string_view)>& line,
                    size_t maxLine = MaxTableLine);

// scan, where a file that does not exist is read as an empty one.
base::Result<> scanIfPresent(const std::filesystem::path& file, const std::function<void(std::string_view)>& line,
                             size_t maxLine = MaxTableLine);

}  // namespace npcui
