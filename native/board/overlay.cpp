// The fight overlay: one pass over the cells tints start cells, reach and
// route or spell range and outlines the board; then the fight's zones, the
// selected spell's area around the hovered target, the hovered fighter's
// movement zone and a ring under every fighter. Rebuilt every frame.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "native/board/geometry.h"
#include "native/board/paint.h"
#include "native/board/preview.h"
#include "native/board/zone_draw.h"
#include "native/motion/timing.h"

namespace board {

namespace {

// Zero alpha stands for no tint: drawCells then leaves the cell unfilled.
constexpr imaging::RGBA none{};
constexpr imaging::RGBA startTeam1{19, 63, 157, 160};
constexpr imaging::RGBA startTeam0{150, 21, 22, 157};
constexpr imaging::RGBA startChoice{180, 161, 70, 200};
constexpr imaging::RGBA routeTint{63, 150, 22, 170};
constexpr imaging::RGBA reachTint{14, 64, 15, 93};
constexpr imaging::RGBA targetable{18, 65, 136, 155};
constexpr imaging::RGBA outOfSightAdvanced{74, 44, 8, 100};
constexpr imaging::RGBA outOfSight{141, 83, 12, 155};
constexpr imaging::RGBA hoverOutline{234, 209, 111, 240};
constexpr imaging::RGBA gridOutline{8, 8, 7, 96};
constexpr imaging::RGBA plainOutline{18, 14, 10, 87};
constexpr imaging::RGBA ringTeam1{35, 91, 239, 240};
constexpr imaging::RGBA ringOther{215, 32, 23, 240};
constexpr imaging::RGBA ringTurn{252, 219, 72, 255};
constexpr int64_t areaColour = 0xFF6600;
constexpr int64_t moveZoneColour = 0x009900;
constexpr int ringSegments = 48;

bool listed(const std::vector<int64_t>& cells, int64_t cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// An untargetable cell inside the range still gets a colour, so the range stays visible behind an
// obstacle; advancedSight only picks which colour.
imaging::RGBA rangeTint(const preview& p, const maps::Map& m, int64_t cell, bool advancedSight) {
  if (!p.inRange(m, cell)) return none;
  if (p.canTargetInRange(m, cell)) return targetable;
  return advancedSight ? outOfSightAdvanced : outOfSight;
}

// The movement zone of the fighter under the pointer, shown while no spell
// is selected once the fight runs.
std::optional<online::CombatZone> spriteMove(const online::Combat& c, int64_t hovered, int64_t spell) {
  // A negative spell means none is selected. 0 counts as a selection, since rules::lookup takes it
  // for the attack without a spell.
  if (!c.Started || spell >= 0 || hovered < 0) return std::nullopt;
  for (const auto& [id, f] : c.Fighters) {
    if (f.Dead || f.Cell != hovered || f.MP < 0) continue;
    online::CombatZone z;
    z.Cell = hovered;
    z.Radius = f.MP;
    z.Color = moveZoneColour;
    return z;
  }
  return std::nullopt;
}

// An elliptical band flat on the floor around (x, y).
void ring(view::Batch& b, imaging::RGBA c, double x, double y, double scale, double radius) {
  const imaging::RGBA arc = fade(c, 0.3);
  const double inner = (radius - 1) * scale, outer = (radius + 1) * scale;
  auto at = [x, y](double r, double a) { return view::Point{x + r * std::cos(a), y + r * std::sin(a) / 2}; };
  for (int i = 0; i < ringSegments; ++i) {
    const double a0 = 2 * std::numbers::pi * i / ringSegments, a1 = 2 * std::numbers::pi * (i + 1) / ringSegments;
    const view::Point i0 = at(inner, a0), o0 = at(outer, a0), o1 = at(outer, a1), i1 = at(inner, a1);
    fill(b, c, {i0, o0, o1, i1});
    b.Line(arc.R, arc.G, arc.B, arc.A, i0.X, i0.Y, i1.X, i1.Y, 1.2);
    b.Line(arc.R, arc.G, arc.B, arc.A, o0.X, o0.Y, o1.X, o1.Y, 1.2);
  }
}

// What the helpers need for one draw. It holds references to the caller's arguments and to locals
// of DrawWithOptions, so it must not outlive that call.
struct frame {
  const maps::Map& m;
  const online::State& s;
  const preview& p;
  const std::optional<online::CombatZone>& moveZone;
  const std::vector<int64_t>& path;
  int64_t hovered;
  bool grid, showMoveZone, advancedSight, tactical;
  placement at;
};

// The first rule that applies gives the colour. Before the start only start cells are tinted;
// later a usable spell shows its range, and otherwise the reach and route appear.
imaging::RGBA cellTint(const frame& f, int64_t i, int startTeams) {
  const online::Combat& c = f.s.combat();
  if (!c.Started) {
    const bool own = (c.Team == 0 && (startTeams & 1)) || (c.Team == 1 && (startTeams & 2));
    // Tested before the team colours, so a free start cell of the own team shows as a choice under
    // the pointer even when it is listed for both teams.
    if (i == f.hovered && f.p.usable && !f.p.occupied.contains(i) && own) return startChoice;
    // A cell listed for both teams has both bits set and takes team 1's colour.
    if (startTeams & 2) return startTeam1;
    if (startTeams & 1) return startTeam0;
    return none;
  }
  if (!walkable(f.m, i)) return none;
  if (f.p.casting && f.p.usable) return rangeTint(f.p, f.m, i, f.advancedSight);
  if (!f.p.usable || !f.p.reach || !f.p.reach->contains(i) || i == f.p.origin) return none;
  // The zone of the hovered fighter takes the place of the reach; drawing both would mix their
  // tints.
  if (f.moveZone && f.showMoveZone) return none;
  return listed(f.path, i) ? routeTint : reachTint;
}

void drawCells(view::Batch& b, const frame& f) {
  const online::Combat& c = f.s.combat();
  const int64_t n = int64_t(f.m.Cells.size());
  for (int64_t i = 0; i < n; ++i) {
    // Bit 0: a start cell of team 0, bit 1: of team 1.
    int startTeams = 0;
    if (!c.Started) startTeams = (listed(c.Places[0], i) ? 1 : 0) | (listed(c.Places[1], i) ? 2 : 0);
    // Cells that are not walkable appear only with the grid on or as start cells; inactive ones
    // never do.
    if (!f.m.Cells[size_t(i)].Active || !(walkable(f.m, i) || f.grid || startTeams)) continue;
    const imaging::RGBA tint = cellTint(f, i, startTeams);
    const Quad q = cellQuad(f.m, i, f.at.x, f.at.y, f.at.scale);
    if (tint.A > 0) fill(b, tint, q);

    const bool hovered = i == f.hovered;
    // The tactical view keeps outlines for tinted cells, the hovered one and the grid.
    if (f.tactical && !hovered && !f.grid && tint.A == 0) continue;
    // At scale 2 a plain outline is 1.3 thick and a hovered one 2.6; at scale 1 the lower bound
    // holds it at 1. The grid line does not grow with the scale.
    double thickness = f.grid ? 1 : std::max(0.65 * f.at.scale, 1.0);
    if (hovered) thickness *= 2;
    const imaging::RGBA colour = hovered ? hoverOutline : f.grid ? gridOutline : plainOutline;
    for (int j = 0; j < 4; ++j) softEdge(b, colour, q, j, thickness);
  }
}

void drawRings(view::Batch& b, const frame& f, const FighterPoint& where) {
  const online::Combat& c = f.s.combat();
  for (const auto& [id, fighter] : c.Fighters) {
    // Also skips a fighter whose cell is off the map, before feet looks that cell up.
    if (fighter.Dead || !onMap(f.m, fighter.Cell)) continue;
    std::optional<view::Point> point;
    // The callback may be empty, or return nothing for a fighter; the ring then goes to the feet
    // on the fighter's cell.
    if (where) point = where(id);
    if (!point) {
      const scene::Point feet = motion::feet(f.m, int(fighter.Cell));
      point = view::Point{feet.X * f.at.scale + f.at.x, feet.Y * f.at.scale + f.at.y};
    }
    ring(b, fighter.Team == 1 ? ringTeam1 : ringOther, point->X, point->Y, f.at.scale, 17);
    // Radius 20 covers 19 to 21 and the team ring 16 to 18, so both stay visible.
    if (c.Started && id == c.Turn) ring(b, ringTurn, point->X, point->Y, f.at.scale, 20);
  }
}

}  // namespace

// Later layers cover earlier ones: cells, the fight's zones, the spell area, the movement zone,
// then the rings. The preview is worked out once, and the cell pass, the route and the area all
// read it.
void DrawWithOptions(view::Batch& b, const maps::Map* m, int64_t hovered, int64_t spell, bool grid,
                     bool spriteMoveOption, bool advancedSight, bool tactical, const FighterPoint& where, double x,
                     double y, double scale, const rules& r, const trapAnimation& trap, const online::State& s,
                     base::Time now) {
  const online::Combat& c = s.combat();
  if (!m || m->Width < 2 || !c.Active) return;
  const preview p = inspect(r, *m, spell, s);
  const std::optional<online::CombatZone> moveZone = spriteMove(c, hovered, spell);
  const bool spellTarget = c.Started && p.casting && p.target(*m, hovered);
  // Empty when the hovered cell was not reached, so the reach is then drawn without a route.
  const std::vector<int64_t> path = p.reach ? route(*p.reach, p.origin, hovered) : std::vector<int64_t>{};
  const frame f{*m, s, p, moveZone, path, hovered, grid, spriteMoveOption, advancedSight, tactical, {x, y, scale}};

  drawCells(b, f);
  drawZones(b, *m, f.at, c.Zones, trap, now);
  if (spellTarget) {
    for (const zone& z : p.attack.areas) {
      drawArea(b, *m, f.at, areaColour, [&](int64_t cell) { return z.contains(p.origin, hovered, cell, m->Width); });
    }
  }
  if (moveZone && spriteMoveOption) drawZones(b, *m, f.at, {*moveZone}, trap, now);
  drawRings(b, f, where);
}

}  // namespace board
