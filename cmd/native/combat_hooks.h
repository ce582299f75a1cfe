// What the actors on the map take from the combat animation and the combat
// cues: the battle clips of a fight skin, the image a figure shows, and the
// sideways shake of a hit actor.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

#include "cmd/native/skins.h"
#include "internal/base/clock.h"

struct game;

// Fills the battle clips of a fight skin with tiles of the tile maker.
void addClips(skin& s, const std::filesystem::path& art, int64_t tool, const tileMaker& tile, int64_t gfx,
              const std::array<int64_t, 3>& colors, const std::array<int64_t, 5>& gear);
// The tile a figure shows at now; none when its look has no skin.
view::TileRef actorTile(const game& g, base::Time now, const figure& f);
// The sideways offset of an actor's hit shake at now, in unscaled pixels.
double figureShake(const game& g, int64_t id, base::Time now);
