// Layer files: per pose, how much of each accessory the body hides and the
// alternate head drawn under a head covering. A layer file is a zlib stream
// of binary records (see readLayers for the layout), inflated to at most
// base::MaxLayerBytes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/wear/tables.h"

namespace wear {

inline constexpr int maxLayerWidth = 320;
inline constexpr int maxLayerHeight = 384;

struct layers {
  // The character cell at pixel density 1.
  int width = 0;
  int height = 0;
  // Pixel index (row by row) and its straight colour, in file order: a
  // later entry for the same pixel paints over an earlier one. A flat list
  // takes no more memory than the file's own entries.
  std::vector<std::pair<int32_t, imaging::RGBA>> head;
  // Per slot, width x height bytes row by row: 0 the body hides nothing of
  // the accessory there, 255 all of it.
  std::array<std::optional<std::vector<uint8_t>>, 5> front;
};

using layerMap = std::map<pose, std::shared_ptr<const layers>>;

// The records of a layer file, each under its pose and the mirrored pose
// (0 also serves 4, 1 serves 3, 5 serves 7). A missing file has none.
base::Result<layerMap> readLayers(const std::filesystem::path& path);

}  // namespace wear
