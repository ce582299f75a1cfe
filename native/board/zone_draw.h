// Areas on the board: a tinted patch of cells outlined only where it meets
// the outside, the glyphs and traps of a fight, and their colours.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "internal/base/clock.h"
#include "native/board/draw.h"
#include "native/maps/map.h"
#include "native/online/combat.h"
#include "native/view/batch.h"

namespace board {

// Where map pixels land on the screen.
struct placement {
  double x = 0, y = 0, scale = 1;
};

// A zone colour number: an index 0 to 13 into the fight palette, else
// 0xRRGGBB; premultiplied by alpha.
imaging::RGBA zoneColor(int64_t number, uint8_t alpha);

// Fills every active cell the test accepts and outlines the area's border.
void drawArea(view::Batch& b, const maps::Map& m, placement at, int64_t color,
              const std::function<bool(int64_t)>& accepts);

// Each zone on the map as the area of its radius; traps also show their
// frame of the animation at now.
void drawZones(view::Batch& b, const maps::Map& m, placement at, const std::vector<online::CombatZone>& zones,
               const trapAnimation& trap, base::Time now);

}  // namespace board
