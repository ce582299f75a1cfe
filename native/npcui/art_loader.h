// The readers the NPC windows share: the line reader of their data files and
// the skin loader that puts PNG art of the artwork folder's npc/ tree into an
// atlas batch.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "internal/base/error.h"
#include "internal/imaging/image.h"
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

// Loads <folder>/npc/<rel>.png as the skin key of the map, its natural size
// the pixel size divided by density; with widened set the picture is first
// replaced by widen of it. A missing file stores nothing and is no error; a
// picture that does not decode is "<rel>: <decoder error>".
base::Result<> loadSkin(view::Batch& b, const std::filesystem::path& folder, SkinMap& skins, std::string_view key,
                        std::string_view rel, bool widened, double density);

// A 512-pixel-wide strip as high as the picture, each row the colour of the
// picture's middle column on that row.
imaging::Image widen(const imaging::Image& img);

}  // namespace npcui
