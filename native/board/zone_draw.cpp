// Drawing areas, glyphs and traps.
#include "native/board/zone_draw.h"

#include <algorithm>
#include <array>

#include "native/board/geometry.h"
#include "native/board/paint.h"
#include "native/board/trap_animation.h"
#include "native/scene/scene.h"

namespace board {

namespace {

// The position in the array is the colour number, so entries cannot be reordered, and repeated
// colours have to keep their places.
constexpr std::array<uint32_t, 14> palette{0xFFFFFF, 0x000000, 0xD03314, 0x312D86, 0xCA1330, 0x22751C, 0x312D86,
                                           0x5A341C, 0x5A341C, 0x691C75, 0x22751C, 0x312D86, 0x9BF0ED, 0x000000};
// How opaque an area's cells are filled.
constexpr uint8_t areaAlpha = 77;

}  // namespace

// Channels are premultiplied with rounding: number 2 is 0xD03314, and at alpha 77 its red 208
// becomes (77 * 208 + 127) / 255 = 63. At alpha 255 a channel keeps its value. Numbers outside the
// palette are taken as RGB, and bits above the low 24 are dropped.
imaging::RGBA zoneColor(int64_t number, uint8_t alpha) {
  const uint32_t rgb = number >= 0 && number < int64_t(palette.size()) ? palette[size_t(number)] : uint32_t(number);
  auto channel = [alpha](uint32_t c) { return uint8_t((alpha * (c & 0xFF) + 127) / 255); };
  return {channel(rgb >> 16), channel(rgb >> 8), channel(rgb), alpha};
}

// The test is asked about a cell and again about it as a neighbour, so it must give the same
// answer within one call; it is asked about active cells of the map alone.
void drawArea(view::Batch& b, const maps::Map& m, placement at, int64_t color,
              const std::function<bool(int64_t)>& accepts) {
  const imaging::RGBA fillColour = zoneColor(color, areaAlpha), edgeColour = zoneColor(color, 255);
  const int64_t w = m.Width, n = int64_t(m.Cells.size());
  // The neighbour across edge j: upper left, upper right, lower right, lower left.
  const std::array<int64_t, 4> across{-w, 1 - w, w, w - 1};
  // Zooming out below scale 1 does not thin the outline under one pixel.
  const double thickness = std::max(at.scale, 1.0);
  for (int64_t i = 0; i < n; ++i) {
    if (!m.Cells[size_t(i)].Active || !accepts(i)) continue;
    const Quad q = cellQuad(m, i, at.x, at.y, at.scale);
    fill(b, fillColour, q);
    for (int j = 0; j < 4; ++j) {
      // May be negative or past the last cell, so onMap has to come before the cell is looked up.
      // With width 4, cell 3 plus 4 is cell 7, at the other end of the next main row.
      const int64_t o = i + across[size_t(j)];
      // distance 1 keeps a row's last cell from joining the next row's first.
      if (onMap(m, o) && m.Cells[size_t(o)].Active && accepts(o) && distance(i, o, w) == 1) continue;
      softEdge(b, edgeColour, q, j, thickness);
    }
  }
}

// Zones are painted in list order, so later ones lie over earlier ones, and a trap's picture lies
// over its own area.
void drawZones(view::Batch& b, const maps::Map& m, placement at, const std::vector<online::CombatZone>& zones,
               const trapAnimation& trap, base::Time now) {
  for (const online::CombatZone& z : zones) {
    if (!onMap(m, z.Cell) || z.Radius < 0) continue;
    drawArea(b, m, at, z.Color, [&](int64_t cell) { return distance(cell, z.Cell, m.Width) <= z.Radius; });
    if (!z.Trap || trap.frames.empty()) continue;
    // The check for empty frames above rules out the -1 of trapFrame, so k is a valid index.
    const int k = trapFrame(trap, now.Sub(z.Spawned));
    const scene::Point c = scene::Center(m, int(z.Cell));
    b.Sprite(trap.frames[size_t(k)], 255, 255, 255, 255, c.X * at.scale + at.x, c.Y * at.scale + at.y, at.scale,
             at.scale, 0);
  }
}

}  // namespace board
