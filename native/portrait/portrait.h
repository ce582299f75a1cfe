// Class portraits: portrait/<id>.png of the artwork folder (148 x 148) with
// the colour masks of its color1 to color3 folders, cut to a circle.
#pragma once

#include <cstdint>
#include <filesystem>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace portrait {

inline constexpr int Side = 148;

// The recoloured, circular portrait; colours 0xRRGGBB, negative: unchanged.
base::Result<imaging::Image> LoadColored(const std::filesystem::path& art, int64_t id, int32_t c1, int32_t c2,
                                         int32_t c3);
// The portrait in its own colours.
base::Result<imaging::Image> Load(const std::filesystem::path& art, int64_t id);

}  // namespace portrait
