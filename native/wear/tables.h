// The text tables of the overlays: the item-to-art table and the attachment
// tables of the bodies, read as whitespace-separated values.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "internal/base/error.h"

namespace wear {

// One pose of an animation: which animation, direction and frame.
struct pose {
  int walk = 0;
  int dir = 0;
  int index = 0;
  friend auto operator<=>(const pose&, const pose&) = default;
};

// Where one accessory picture goes on the frame of a pose.
struct attachment {
  int slot = 0;
  std::string side;
  // Picture pixels (from the picture's centre) to frame pixels.
  double a = 1, b = 0, c = 0, d = 1;
  // The picture's centre, in screen pixels from the foot point.
  double x = 0, y = 0;
};

struct row {
  pose p;
  attachment at;
};

// wear/items.txt: item id to art name, later pairs replacing earlier ones.
base::Result<std::map<int64_t, std::string>> readItems(const std::filesystem::path& path);
// An attachment table, plain text or (compressed) a zlib stream of it.
base::Result<std::vector<row>> readRows(const std::filesystem::path& path, bool compressed);

// A name that can be joined into a file name: no folder part, no "..".
bool bareName(std::string_view name);

}  // namespace wear
