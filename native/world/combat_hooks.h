// What the actors on the map take from the combat animation and the combat
// animation: the battle clips of a fight skin.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "native/world/skins.h"
#include "internal/base/clock.h"

namespace world {

// Fills the battle clips of a fight skin with tiles of the tile maker.
void addClips(skin& s, const std::filesystem::path& art, int64_t tool, const tileMaker& tile, int64_t gfx,
              const std::array<int64_t, 3>& colors, const std::array<int64_t, 5>& gear);

}  // namespace world
