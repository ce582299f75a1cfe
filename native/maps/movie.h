// Reading of a map movie: only its first action block, whose variable
// assignments carry the map's header values and its scrambled cell text.
// The movie's shapes are never parsed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "internal/base/error.h"
#include "native/maps/map.h"

namespace maps {

// The most body bytes of a map movie that are read.
inline constexpr size_t MaxMovieBody = size_t(1) << 20;

// A map with its assigned values and no cells yet, and the scrambled text.
struct movieData {
  Map map;
  std::string cells;
};

base::Result<movieData> readMovie(const std::filesystem::path& path);
// The assignments of one action block.
base::Result<movieData> assignments(std::span<const uint8_t> actions);

}  // namespace maps
