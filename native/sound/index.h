// The per-map sound index (sound/maps.txt of the artwork folder): each map's
// music, two ambience loops and battle tracks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "internal/base/error.h"

namespace sound {

struct tracks {
  // 0 or less: no music.
  int64_t music = 0;
  // 0: none.
  int64_t ambient[2] = {0, 0};
  std::vector<int64_t> battle;
};

using soundIndex = std::unordered_map<int64_t, tracks>;

// One map per line: the map id, the music, up to two ambience tracks, then
// after a "|" the battle tracks; lines that name no map are skipped.
base::Result<soundIndex> parseIndex(std::string_view text);
base::Result<soundIndex> readIndex(const std::filesystem::path& path);

}  // namespace sound
