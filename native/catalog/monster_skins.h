// The looks of the monsters that the monster groups of each map can hold,
// joined from the monster dump, for the skin preloader.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "internal/base/error.h"

namespace catalog {

// One monster look: its character movie and the three colours of its
// colour masks (24-bit RGB, -1 for none).
struct MonsterSkin {
  int64_t GFX = 0;
  std::array<int64_t, 3> Colors = {-1, -1, -1};

  friend bool operator==(const MonsterSkin&, const MonsterSkin&) = default;
};

// Map id to the distinct looks of the monsters of the groups placed on the
// map, in the order first met in the file; maps without a usable look have
// no entry. Any failure of the dump returns no table.
base::Result<std::unordered_map<int64_t, std::vector<MonsterSkin>>> MonsterSkins(const std::filesystem::path& path);

}  // namespace catalog
