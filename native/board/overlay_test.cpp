/*
 * Draws the overlay into a batch and checks it in two ways: by rendering it and reading the pixel
 * at a cell's centre, which shows the tints, and by counting and measuring the quads of one
 * colour, which shows outlines, area edges and rings. The Overlay fixture holds a small fight that
 * each test changes before drawing, and TrapOverlay adds animation art written to a temporary
 * directory. The expected colours are written out again here, so a change of a colour in the
 * overlay has to be made in both places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "native/board/board_test_support.h"
#include "native/board/draw.h"
#include "native/board/draw_test_support.h"
#include "native/board/zone_draw.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace board {
namespace {

using namespace std::chrono_literals;

// The expected colour at a cell's centre where the overlay has drawn no tint.
constexpr imaging::RGBA black{0, 0, 0, 0};
constexpr imaging::RGBA startTeam0{150, 21, 22, 157}, startTeam1{19, 63, 157, 160}, startChoice{180, 161, 70, 200};
constexpr imaging::RGBA routeTint{63, 150, 22, 170}, reachTint{14, 64, 15, 93};
constexpr imaging::RGBA targetable{18, 65, 136, 155}, hidden{141, 83, 12, 155}, hiddenAdvanced{74, 44, 8, 100};
// 0x009900 at the areas' alpha 77.
constexpr imaging::RGBA moveZone{0, 46, 0, 77};
// The spell area's colour 0xFF6600 at full alpha. The fill has a lower alpha, so looking for this
// colour finds the edges alone.
constexpr imaging::RGBA areaEdge{255, 102, 0, 255};
constexpr imaging::RGBA plainOutline{18, 14, 10, 87}, gridOutline{8, 8, 7, 96}, hoverOutline{234, 209, 111, 240};
constexpr imaging::RGBA ringTeam1{35, 91, 239, 240}, ringOther{215, 32, 23, 240}, ringTurn{252, 219, 72, 255};

// A fixed time, so the frame of a trap's animation depends only on how long before it the trap was
// spawned.
const base::Time now(1'700'000'000'000'000'000, 50'000'000'000);

int64_t at(int64_t x, int64_t y) { return fightBoard::at(x, y); }

// The defaults hover no cell and select no spell; a test names only what it changes.
struct options {
  int64_t hovered = -1;
  int64_t spell = -1;
  bool grid = false, spriteMove = false, advancedSight = false, tactical = false;
  double scale = 1;
  FighterPoint where = {};
};

// The own fighter 1 on (6,1) of a width-15 board in its own turn; the
// board is drawn at (30, 20), so the whole board lies in an 800 x 480 frame.
class Overlay : public ::testing::Test {
 protected:
  static constexpr double ox = 30, oy = 20;

  // The batch can be passed in because a trap needs one that already holds its art.
  view::Batch draw(const options& o, view::Batch b = packed()) {
    DrawWithOptions(b, &fb.m, o.hovered, o.spell, o.grid, o.spriteMove, o.advancedSight, o.tactical, o.where, ox, oy,
                    o.scale, fb.r, trap, fb.s, now);
    return b;
  }
  // The colour at the centre of each cell, drawn at scale 1.
  std::vector<imaging::RGBA> centres(const view::Batch& b, const std::vector<int64_t>& cells) {
    // Works for boards drawn at scale 1 only, since the sampled points are computed for that
    // scale.
    const imaging::Image f = render(b, 800, 480);
    std::vector<imaging::RGBA> out;
    for (int64_t c : cells) {
      const view::Point p = centre(fb.m, c, ox, oy, 1);
      out.push_back(rgbAt(f, p.X, p.Y));
    }
    return out;
  }
  // Rank 1 of the board's spell. The reference leads into the rules used for drawing, so a change
  // made through it shows in the next draw.
  attack& rule() { return fb.r.spells[{fightBoard::spell, 1}]; }

  fightBoard fb;
  trapAnimation trap;
};

TEST_F(Overlay, NothingOutsideAFightOrWithoutABoard) {
  fb.s.combat().Active = false;
  EXPECT_TRUE(draw({}).Vertices.empty()) << "no fight";
  fb.s.combat().Active = true;

  view::Batch none = packed();
  DrawWithOptions(none, nullptr, -1, -1, true, false, false, false, {}, 0, 0, 1, fb.r, trap, fb.s, now);
  EXPECT_TRUE(none.Vertices.empty()) << "no map";

  fb.m = openMap(1, 5);
  fb.s.combat().Fighters[1].Cell = 2;
  EXPECT_TRUE(draw({.grid = true}).Vertices.empty()) << "map one cell wide";
}

TEST_F(Overlay, StartCellsDuringPlacement) {
  online::Combat& c = fb.s.combat();
  c.Started = false;
  // The lists cover the distinct situations: a free cell of team 0, one listed for both teams, one
  // of team 0 taken by fighter 2, and one of team 1.
  c.Places[0] = {at(3, 3), at(4, 3), at(5, 5)};
  c.Places[1] = {at(4, 3), at(9, 5)};
  addFighter(fb.s, 2, at(5, 5), 0);
  const int64_t team0 = at(3, 3), both = at(4, 3), team0Taken = at(5, 5), team1 = at(9, 5);
  const std::vector<int64_t> cells{team0, both, team0Taken, team1};

  struct tc {
    const char* name;
    int64_t hovered;
    bool ready;
    int64_t team;
    std::vector<imaging::RGBA> want;  // tints
  } cases[] = {
      {"no hover", -1, false, 0, {startTeam0, startTeam1, startTeam0, startTeam1}},
      {"own free start cell", team0, false, 0, {startChoice, startTeam1, startTeam0, startTeam1}},
      {"listed for both teams", both, false, 0, {startTeam0, startChoice, startTeam0, startTeam1}},
      {"own start cell taken", team0Taken, false, 0, {startTeam0, startTeam1, startTeam0, startTeam1}},
      {"the other team's", team1, false, 0, {startTeam0, startTeam1, startTeam0, startTeam1}},
      {"after ready", team0, true, 0, {startTeam0, startTeam1, startTeam0, startTeam1}},
      {"as team 1", team1, false, 1, {startTeam0, startTeam1, startTeam0, startChoice}},
  };
  for (const tc& t : cases) {
    // State and team are set for each case again, because the cases share one fight.
    c.Ready = t.ready;
    c.Team = t.team;
    const view::Batch b = draw({.hovered = t.hovered});
    EXPECT_EQ(centres(b, cells), shown(t.want)) << t.name;
    EXPECT_TRUE(tinted(b, ringTurn).empty()) << t.name << ": no turn ring before the start";
  }
}

TEST_F(Overlay, ReachAndRouteToTheHoveredCell) {
  // (7,1) lies on the route to (8,1), (6,2) is in reach beside it, and (6,5) is four steps away
  // and out of reach. The own cell stays untinted.
  const int64_t origin = at(6, 1), step = at(7, 1), hovered = at(8, 1), aside = at(6, 2), far = at(6, 5);
  const std::vector<int64_t> cells{origin, step, hovered, aside, far};
  EXPECT_EQ(centres(draw({.hovered = hovered}), cells),
            shown(std::vector{black, routeTint, routeTint, reachTint, black}));
  EXPECT_EQ(centres(draw({}), cells), shown(std::vector{black, reachTint, reachTint, reachTint, black}));

  fb.s.combat().Fighters[1].MP = 0;
  EXPECT_EQ(centres(draw({.hovered = hovered}), cells), shown(std::vector{black, black, black, black, black}))
      << "no movement points";

  // The points are given back first, so only the other fighter's turn can explain the empty board.
  fb.s.combat().Fighters[1].MP = 3;
  fb.s.combat().Turn = 2;
  EXPECT_EQ(centres(draw({.hovered = hovered}), cells), shown(std::vector{black, black, black, black, black}))
      << "another fighter's turn";
}

TEST_F(Overlay, TheHoveredFightersMovementZoneReplacesTheReach) {
  // An enemy with 2 MP on (9,1): its zone covers (7,1) and (8,1), not (6,2).
  addFighter(fb.s, 2, at(9, 1), 1).MP = 2;
  // From (9,1) the cells are 2, 1 and 4 steps away. The last is in the own reach, so its missing
  // tint shows that the whole reach is gone and not just the part under the zone.
  const std::vector<int64_t> cells{at(7, 1), at(8, 1), at(6, 2)};
  const options hover{.hovered = at(9, 1)};
  options withZone = hover;
  withZone.spriteMove = true;
  EXPECT_EQ(centres(draw(withZone), cells), shown(std::vector{moveZone, moveZone, black}));
  EXPECT_EQ(centres(draw(hover), cells), shown(std::vector{reachTint, reachTint, reachTint})) << "option off";

  options spell = withZone;
  spell.spell = fightBoard::spell;
  // The edges of a zone have its colour at full alpha, 0x009900 or (0, 153, 0); none of them may
  // be left.
  EXPECT_TRUE(tinted(draw(spell), {0, 153, 0, 255}).empty()) << "no zone with a spell selected";
}

TEST_F(Overlay, SpellRangeAndSight) {
  rule().los = true;
  fb.m.Cells[size_t(at(6, 2))].LineOfSight = false;
  // (6,2) is opaque but can be targeted itself, as sight does not test its ends. (6,3) behind it
  // is in range and hidden, (6,7) is out of range, and the own cell is a valid target.
  const std::vector<int64_t> cells{at(6, 2), at(6, 3), at(8, 1), at(6, 7), at(6, 1)};
  EXPECT_EQ(centres(draw({.spell = fightBoard::spell}), cells),
            shown(std::vector{targetable, hidden, targetable, black, targetable}));
  EXPECT_EQ(centres(draw({.spell = fightBoard::spell, .advancedSight = true}), cells),
            shown(std::vector{targetable, hiddenAdvanced, targetable, black, targetable}));

  // Too few action points make the spell unusable. The board then stays untinted and does not fall
  // back to the reach.
  fb.s.combat().Fighters[1].AP = 1;
  EXPECT_EQ(centres(draw({.spell = fightBoard::spell}), cells), shown(std::vector{black, black, black, black, black}))
      << "spell not castable";
}

TEST_F(Overlay, SpellAreaAroundAValidTarget) {
  // Five cells have 20 sides; the centre shares one with each of its four neighbours, which
  // removes 8 and leaves 12.
  rule().areas = {{'C', 1}};
  // A plus of five cells: twelve outer edges, no line between its cells.
  EXPECT_EQ(tinted(draw({.hovered = at(8, 1), .spell = fightBoard::spell}), areaEdge).size(), 12u);
  EXPECT_TRUE(tinted(draw({.hovered = at(6, 7), .spell = fightBoard::spell}), areaEdge).empty()) << "out of range";
  EXPECT_TRUE(tinted(draw({.hovered = at(8, 1)}), areaEdge).empty()) << "movement mode";

  const view::Batch b = draw({.hovered = at(8, 1), .spell = fightBoard::spell});
  const std::vector<imaging::RGBA> c = centres(b, {at(8, 2), at(8, 3)});
  // The area is drawn over the range tint, so the pixel can no longer be the plain targetable
  // colour.
  EXPECT_NE(c[0], shown(targetable)) << "inside the area";
  EXPECT_EQ(c[1], shown(targetable)) << "outside the area";
}

// An edge is left out only between two cells that really touch along it. Two such cells have 8 - 2
// = 6 edges; the other pairs keep all 8, though their numbers differ by 14, 29 or 1 and so may
// look adjacent.
TEST(DrawArea, EdgesOnlyWhereTheAreaMeetsTheOutside) {
  const int W = 15;
  const maps::Map m = openMap(W, 5);
  struct tc {
    const char* name;
    std::vector<int64_t> cells;
    size_t edges;
  } cases[] = {
      {"one cell", {20}, 4},
      {"edge neighbours", {0, W}, 6},
      {"far ends of one row", {0, W - 1}, 8},
      {"corner neighbours", {0, 2 * W - 1}, 8},
      {"a row's last cell and the next row's first", {2 * W - 2, 2 * W - 1}, 8},
  };
  for (const tc& t : cases) {
    view::Batch b = packed();
    // Colour 2 is (208, 51, 20) in the palette. Edges use it at full alpha and fills at 77, which
    // gives two colours to count separately.
    drawArea(b, m, {0, 0, 1}, 2, [&](int64_t cell) { return std::ranges::count(t.cells, cell) > 0; });
    const std::vector<drawnQuad> edges = tinted(b, {208, 51, 20, 255});
    EXPECT_EQ(edges.size(), t.edges) << t.name;
    EXPECT_EQ(tinted(b, {63, 15, 6, 77}).size(), t.cells.size()) << t.name << ": fills";
  }
}

// Small numbers pick a palette entry; 14 is already read as a direct colour and gives (0, 0, 14).
// Channels are multiplied by the alpha: 0xFF6600 at 77 gives 255 * 77 / 255 = 77 and 102 * 77 /
// 255 = 31, rounded.
TEST(ZoneColor, PaletteOrDirectColour) {
  struct tc {
    int64_t number;
    uint8_t alpha;
    imaging::RGBA want;
  } cases[] = {
      {0, 255, {255, 255, 255, 255}},  {2, 255, {208, 51, 20, 255}}, {12, 77, {47, 72, 72, 77}},
      {13, 255, {0, 0, 0, 255}},       {14, 255, {0, 0, 14, 255}},   {0x009900, 77, {0, 46, 0, 77}},
      {0xFF6600, 77, {77, 31, 0, 77}},
  };
  for (const tc& t : cases) EXPECT_EQ(zoneColor(t.number, t.alpha), t.want) << t.number;
}

TEST_F(Overlay, ZonesOnTheBoardOnly) {
  online::Combat& c = fb.s.combat();
  // Only the first zone may appear. The second has a negative radius and the third a cell far
  // beyond the map; each has its own colour, so its edges would be found if it were drawn.
  c.Zones = {{.Cell = at(10, 5), .Radius = 1, .Color = 2, .Trap = false, .Spawned = {}},
             {.Cell = at(10, 9), .Radius = -1, .Color = 0x0000FF, .Trap = false, .Spawned = {}},
             {.Cell = 100000, .Radius = 1, .Color = 0x00FF00, .Trap = false, .Spawned = {}}};
  const view::Batch b = draw({});
  EXPECT_EQ(tinted(b, {208, 51, 20, 255}).size(), 12u);
  EXPECT_TRUE(tinted(b, {0, 0, 255, 255}).empty()) << "negative radius";
  EXPECT_TRUE(tinted(b, {0, 255, 0, 255}).empty()) << "off the board";
}

// Three frames of 10 per second, each a 6 x 6 square of its own colour
// centred on the trap's cell.
class TrapOverlay : public Overlay {
 protected:
  TrapOverlay() {
    std::filesystem::create_directories(art.path() / "trap");
    // The frame count, the frames per second and the offset of the picture from the cell's centre.
    // Half of 6 is 3, so -3 centres the square.
    std::ofstream(art.path() / "trap" / "animation.txt") << "3 10 -3 -3";
    for (size_t i = 0; i < frames.size(); ++i) {
      std::ofstream(art.path() / "trap" / (std::to_string(i) + ".png"), std::ios::binary)
          << testkit::PNG(testkit::SolidImage(6, 6, frames[i]));
    }
  }
  // The art has to be loaded into the batch before it is packed. The animation is kept in the
  // fixture, where draw reads it, and belongs to the batch returned here, so both are made anew
  // for each draw.
  view::Batch staged() {
    view::Batch b;
    auto loaded = Prepare(b, art.path());
    if (!loaded || !b.Pack()) throw std::runtime_error("trap art");
    trap = std::move(*loaded);
    return b;
  }

  testkit::TempDir art;
  std::vector<imaging::RGBA> frames{{200, 0, 0, 255}, {0, 200, 0, 255}, {0, 0, 200, 255}};
};

TEST_F(TrapOverlay, TheAnimationPlaysOnceFromTheSpawn) {
  const int64_t cell = at(10, 5);
  struct tc {
    base::Duration ago;
    size_t frame;
  } cases[] = {{0ms, 0}, {150ms, 1}, {250ms, 2}, {10s, 2}};
  // At 10 frames per second 150 ms is frame 1 and 250 ms frame 2. After 10 seconds the last frame
  // still stands: the animation neither starts again nor vanishes.
  for (const tc& t : cases) {
    fb.s.combat().Zones = {{.Cell = cell, .Radius = 0, .Color = 3, .Trap = true, .Spawned = now.Add(-t.ago)}};
    EXPECT_EQ(centres(draw({}, staged()), {cell})[0], rgb(frames[t.frame])) << t.ago.count();
  }
  fb.s.combat().Zones[0].Trap = false;
  EXPECT_EQ(centres(draw({}, staged()), {cell})[0], shown(zoneColor(3, 77))) << "a glyph has no animation";
}

TEST_F(Overlay, Outlines) {
  const size_t cells = fb.m.Cells.size();
  // One cell that is not walkable separates the two modes: plain outlines leave it out and the
  // grid includes it.
  fb.m.Cells[size_t(at(12, 12))].Walkable = false;
  fb.s.combat().Turn = 2;  // nothing tinted

  view::Batch plain = draw({.scale = 2});
  const std::vector<drawnQuad> lines = tinted(plain, plainOutline);
  EXPECT_EQ(lines.size(), 4 * (cells - 1)) << "every walkable cell";
  // 0.65 * 2 = 1.3. Scale 2 is used because at scale 1 the lower bound of 1 would hide the factor.
  EXPECT_NEAR(lines[0].thickness(), 1.3, 1e-5);

  const std::vector<drawnQuad> grid = tinted(draw({.grid = true, .scale = 2}), gridOutline);
  EXPECT_EQ(grid.size(), 4 * cells) << "the grid outlines cells that are not walkable too";
  // Still 1 at scale 2, as the grid's thickness does not follow the scale.
  EXPECT_NEAR(grid[0].thickness(), 1, 1e-5);

  const std::vector<drawnQuad> hover = tinted(draw({.hovered = at(3, 3), .scale = 2}), hoverOutline);
  EXPECT_EQ(hover.size(), 4u);
  // The hovered cell has twice the plain thickness, 2 * 1.3.
  EXPECT_NEAR(hover[0].thickness(), 2.6, 1e-5);

  const view::Batch tactical = draw({.hovered = at(3, 3), .tactical = true});
  EXPECT_TRUE(tinted(tactical, plainOutline).empty()) << "tactical: untinted cells";
  EXPECT_EQ(tinted(tactical, hoverOutline).size(), 4u) << "tactical: the hovered cell";
  EXPECT_EQ(tinted(draw({.grid = true, .tactical = true}), gridOutline).size(), 4 * cells) << "tactical with grid";

  fb.s.combat().Turn = 1;
  // The table counts the start, which gets no tint and so no outline in the tactical view.
  const size_t reached = fb.look(-1).reach->size() - 1;
  EXPECT_EQ(tinted(draw({.tactical = true}), plainOutline).size(), 4 * reached) << "tactical: tinted cells";
}

// The box around a ring's quads: its centre and half sizes.
struct box {
  double x, y, halfWidth, halfHeight;
};

// The bounds start inverted, so the first point sets them. Without quads the result means nothing,
// which is why check asserts the number of quads first.
box around(const std::vector<drawnQuad>& q) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const drawnQuad& d : q) {
    for (const view::Point& p : d.c) {
      x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
      y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
  }
  return {(x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2};
}

TEST_F(Overlay, RingsUnderTheFighters) {
  const double scale = 2;
  addFighter(fb.s, 2, at(10, 5), 1);
  // A ring for the dead fighter would have the same colour as the enemy's and raise the count from
  // 48 to 96.
  addFighter(fb.s, 3, at(3, 3), 1).Dead = true;
  // The slope lifts the figure on the cell, so the enemy's ring is expected 10 board units, 20
  // pixels here, above the point that centre gives.
  fb.m.Cells[size_t(at(10, 5))].Slope = 2;
  const view::Point own = centre(fb.m, at(6, 1), ox, oy, scale), enemy = centre(fb.m, at(10, 5), ox, oy, scale);

  struct tc {
    const char* name;
    imaging::RGBA colour;
    view::Point where;
    double radius;
  };
  auto check = [&](const view::Batch& b, const tc& t) {
    const std::vector<drawnQuad> q = tinted(b, t.colour);
    // One quad for each of the ring's 48 segments; the lines along its edges are fainter and not
    // counted.
    ASSERT_EQ(q.size(), 48u) << t.name;
    const box r = around(q);
    EXPECT_NEAR(r.x, t.where.X, 1e-3) << t.name;
    EXPECT_NEAR(r.y, t.where.Y, 1e-3) << t.name;
    // The outer edge lies one unit beyond the radius: (17 + 1) * 2 = 36 wide and, as the ring lies
    // flat, 18 high. 48 segments have corners on both axes, so the box is exact.
    EXPECT_NEAR(r.halfWidth, (t.radius + 1) * scale, 1e-3) << t.name;
    EXPECT_NEAR(r.halfHeight, (t.radius + 1) * scale / 2, 1e-3) << t.name;
  };

  const view::Batch b = draw({.scale = scale});
  for (const tc& t : {tc{"own team", ringOther, own, 17}, tc{"turn", ringTurn, own, 20},
                      tc{"enemy, lifted on a slope", ringTeam1, {enemy.X, enemy.Y - 10 * scale}, 17}}) {
    check(b, t);
  }

  // A placed figure carries its ring; the others stay on their cells.
  options placed{.scale = scale};
  // Places fighter 1 only; for the enemy it returns nothing, which must lead back to the cell.
  placed.where = [](int64_t id) { return id == 1 ? std::optional<view::Point>(view::Point{100, 50}) : std::nullopt; };
  const view::Batch moved = draw(placed);
  check(moved, {"placed figure", ringOther, {100, 50}, 17});
  check(moved, {"unplaced figure", ringTeam1, {enemy.X, enemy.Y - 10 * scale}, 17});
}

}  // namespace
}  // namespace board
