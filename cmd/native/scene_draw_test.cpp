/*
 * Checks the map picture by its pixels: a scene is set up in gameParts, the painter fills the
 * batch, the batch is rendered to an image, and the colour at chosen cell centres is compared. The
 * bareScene tests call single steps of the painter, such as overlay and player, so nothing else is
 * in the picture. The fightScene tests run the whole draw, where fills lie over a background, and
 * so compare with what over computes. In both, the map and the zoom must be set before frameMap,
 * because positions on the screen follow from the framing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/scene_draw.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "native/menus/menus.h"
#include "native/world/scene_test_support.h"
#include "native/board/board_test_support.h"
#include "native/board/draw_test_support.h"
#include "native/motion/timing.h"
#include "testkit/open_map.h"
#include "testkit/png.h"

namespace {

using namespace std::chrono_literals;

// What an untouched pixel reads when the batch is rendered without a background, as centres does.
constexpr imaging::RGBA black{0, 0, 0, 0};
constexpr imaging::RGBA clearColour{34, 36, 29, 255};
// The channels are already multiplied by the alpha, so none of them is larger than the last
// number.
constexpr imaging::RGBA hoverAction{98, 136, 35, 140}, hoverNone{128, 41, 20, 140};
constexpr imaging::RGBA exitFill{131, 99, 15, 145}, pathFill{74, 100, 16, 115}, gridLine{27, 30, 17, 85};

const base::Time now(1'700'000'000'000'000'000, 50'000'000'000);

// The game's parts on an open map, the batch packed.
struct bareScene {
  static constexpr int W = 15;
  // At scale 1 the width-15, height-17 map fills this area exactly: 14 column steps of 53 make 742
  // and 16 row steps of 27 make 432. Map pixels and screen pixels are then the same size.
  static constexpr double width = 742, height = 432;

  explicit bareScene(maps::Map m = testkit::OpenMap(W, 17, 7)) {
    g.scene.world = std::move(m);
    // The offset puts the foot point at the middle of the picture's bottom edge: 30 is half of 60,
    // and 120 is the full height.
    g.batch.Add(actors::Picture(testkit::SolidImage(60, 120, {200, 0, 0, 255})), -30, -120);
    // Thrown, because the fatal ASSERT macros cannot be used in a constructor.
    if (!g.batch.Pack()) throw std::runtime_error("pack failed");
    g.camera.zoom = 1;
    g.camera.frameMap(g.scene.world, width, height);
  }
  view::Point centre(int cell) const {
    return board::centre(*g.scene.world, cell, g.camera.x, g.camera.y, g.camera.scale);
  }
  // Renders the batch once and returns the colours in the order of the cells given, so the result
  // lines up with a case's want list.
  std::vector<imaging::RGBA> centres(const std::vector<int>& cells) const {
    const imaging::Image f = board::render(g.batch, int(width), int(height));
    std::vector<imaging::RGBA> out;
    for (int c : cells) out.push_back(board::rgbAt(f, centre(c).X, centre(c).Y));
    return out;
  }

  gameParts g;
};

// Cell (col, row) of a full row of the width-15 map.
int cellAt(int col, int row) { return row * (2 * bareScene::W - 1) + col; }

TEST(Framing, FitsCoversAndClampsThePan) {
  // For 742 x 436 the height asks for 436 / 432 = 1.009, within 1 percent of the width's 1, so the
  // larger scale is taken and x becomes about -3.4. For 742 x 480 it asks for 1.11, so the scale
  // stays 1 and the spare 48 pixels make two bars of 24.
  struct testCase {
    const char* name;
    int mapW, mapH;
    double width, height, zoom, panX, panY;
    double scale, x, y, wantPanX, wantPanY;
  } cases[] = {
      {"same aspect", 15, 17, 742, 432, 1, 0, 0, 1, 0, 0, 0, 0},
      {"within 1 percent: covers", 15, 17, 742, 436, 1, 0, 0, 436.0 / 432, (742 - 742 * 436.0 / 432) / 2, 0, 0, 0},
      {"beyond 1 percent: fits with bars", 15, 17, 742, 480, 1, 0, 0, 1, 0, 24, 0, 0},
      {"one cell wide", 1, 3, 530, 540, 1, 0, 0, 10, 0, 0, 0, 0},
      {"one row high", 3, 1, 212, 54, 1, 0, 0, 2, 0, 0, 0, 0},
      {"pan held within the overflow", 15, 17, 742, 432, 2, 1000, -1000, 2, 0, -432, 371, -216},
      {"no pan along a fitting axis", 15, 17, 742, 480, 1, 50, 50, 1, 0, 24, 0, 0},
  };
  for (const testCase& c : cases) {
    gameParts g;
    g.scene.world = testkit::OpenMap(c.mapW, c.mapH, 7);
    g.camera.zoom = c.zoom;
    g.camera.panX = c.panX;
    g.camera.panY = c.panY;
    // Framing also writes the held pan back to the camera. At zoom 2 the map is 1484 x 864, which
    // overflows by 742 and 432, so the pan may reach 371 and 216 either way: 1000 becomes 371 and
    // x is -371 + 371 = 0, while -1000 becomes -216 and y is -216 - 216 = -432.
    g.camera.frameMap(g.scene.world, c.width, c.height);
    EXPECT_NEAR(g.camera.scale, c.scale, 1e-9) << c.name;
    EXPECT_NEAR(g.camera.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(g.camera.y, c.y, 1e-9) << c.name;
    EXPECT_NEAR(g.camera.panX, c.wantPanX, 1e-9) << c.name;
    EXPECT_NEAR(g.camera.panY, c.wantPanY, 1e-9) << c.name;
  }
}

TEST(Framing, FeetAreLiftedOnSlopes) {
  bareScene s;
  // Only this cell gets a slope. Its neighbour in the same row stays flat, so the whole difference
  // in Y is the lift, 10 map pixels, and the difference in X is one column step of 53.
  s.g.scene.world->Cells[size_t(cellAt(3, 2))].Slope = 2;
  const view::Point flat = s.g.camera.feet(*s.g.scene.world, cellAt(4, 2)),
                    raised = s.g.camera.feet(*s.g.scene.world, cellAt(3, 2));
  EXPECT_NEAR(flat.Y - raised.Y, 10 * s.g.camera.scale, 1e-9);
  EXPECT_NEAR(flat.X - raised.X, 53 * s.g.camera.scale, 1e-9);
}

TEST(WalkOverlay, HoverExitAndPathFills) {
  // The first three cells are neighbours in one row, so they make a valid path. The exit lies
  // apart from them and must look the same in every case.
  const int pos = cellAt(2, 4), step = cellAt(3, 4), hovered = cellAt(4, 4), exitCell = cellAt(8, 8);
  struct testCase {
    const char* name;
    bool walkable = true;
    bool isExit = false;
    bool withPreview = false;
    bool walking = false;
    bool showPath = true;
    int64_t target = 0;
    // At the hovered cell, the path cell and the exit cell.
    std::vector<imaging::RGBA> want;
  } cases[] = {
      {.name = "nothing to do", .want = {hoverNone, black, exitFill}},
      {.name = "a path to walk", .withPreview = true, .want = {hoverAction, pathFill, exitFill}},
      {.name = "path hidden", .withPreview = true, .showPath = false, .want = {hoverAction, black, exitFill}},
      {.name = "an actor under the pointer", .target = 9, .want = {hoverAction, black, exitFill}},
      {.name = "unwalkable", .walkable = false, .withPreview = true, .want = {hoverNone, pathFill, exitFill}},
      {.name = "unwalkable exit",
       .walkable = false,
       .isExit = true,
       .withPreview = true,
       .want = {hoverAction, pathFill, exitFill}},
      {.name = "while walking", .withPreview = true, .walking = true, .want = {pathFill, pathFill, exitFill}},
      {.name = "while walking onto an exit", .isExit = true, .walking = true, .want = {exitFill, pathFill, exitFill}},
  };
  for (const testCase& c : cases) {
    bareScene s;
    gameParts& g = s.g;
    g.walk.pos = pos;
    g.walk.hover = hovered;
    g.target = c.target;
    g.menu.general.ShowPath = c.showPath;
    // An unwalkable cell shows the refusing hover colour even with a preview onto it, unless it is
    // an exit. Once a route is being walked, the hover colour gives way to the route or exit fill.
    g.scene.world->Cells[size_t(hovered)].Walkable = c.walkable;
    // Exits are filed under the id of the map they are on, which is 7 for the map of bareScene.
    g.scene.exits[7][exitCell] = {8, 1};
    if (c.isExit) g.scene.exits[7][hovered] = {8, 2};
    if (c.withPreview) g.walk.preview.path = {pos, step, hovered};
    if (c.walking) g.walk.route = {step, hovered};
    // Called directly and not through draw, which would clear the batch and add the rest of the
    // scene.
    g.painter.overlay();
    EXPECT_EQ(s.centres({hovered, step, exitCell}), board::shown(c.want)) << c.name;
  }
}

TEST(WalkOverlay, GridOutlinesWalkableCellsOnly) {
  bareScene s;
  // No cell is hovered, so a hover fill cannot add vertices to the batch.
  s.g.walk.hover = -1;
  s.g.painter.overlay();
  EXPECT_TRUE(s.g.batch.Vertices.empty()) << "nothing to show without the grid";

  s.g.camera.grid = true;
  // One cell is left out for not being walkable and another for not being active, which is why two
  // are subtracted from the count below.
  s.g.scene.world->Cells[5].Walkable = false;
  s.g.scene.world->Cells[6].Active = false;
  s.g.painter.overlay();
  const size_t walkable = s.g.scene.world->Cells.size() - 2;
  EXPECT_EQ(board::tinted(s.g.batch, gridLine).size(), 4 * walkable);
}

TEST(OwnCharacter, WalksFromCellToCellAtTheStepTiming) {
  bareScene s;
  gameParts& g = s.g;
  const int pos = cellAt(5, 5);
  g.walk.pos = pos;
  g.walk.dir = 3;
  // The time the step began. How far the character has come is measured from it, so d / 2 later is
  // halfway to the next cell.
  g.walk.step = now;
  const base::Duration d = motion::ExplorationStep(*g.scene.world, pos, pos + 1, false);
  const view::Point from = g.camera.feet(*g.scene.world, pos), to = g.camera.feet(*g.scene.world, pos + 1);

  view::Point at = g.painter.player(now.Add(d / 2));
  EXPECT_EQ(at.X, from.X) << "standing still";
  EXPECT_EQ(g.walk.dir, 3);

  // The route starts with the next cell, not with the one stood on. Walking to pos + 1 turns the
  // character from direction 3 to 0.
  g.walk.route = {pos + 1, pos + 2};
  at = g.painter.player(now.Add(d / 2));
  EXPECT_NEAR(at.X, (from.X + to.X) / 2, 1e-6);
  EXPECT_NEAR(at.Y, (from.Y + to.Y) / 2, 1e-6);
  EXPECT_EQ(g.walk.dir, 0);
  // Ten step times later the route still has pos + 2, but drawing does not advance pos, so the
  // character waits at the first cell.
  at = g.painter.player(now.Add(10 * d));
  EXPECT_NEAR(at.X, to.X, 1e-6) << "never beyond the next cell";

  g.walk.route = {pos + 5};
  g.walk.dir = 6;
  g.painter.player(now);
  EXPECT_EQ(g.walk.dir, 6) << "a next cell that is no neighbour";
}

// What colours painted one over the other on the clear colour show.
imaging::RGBA over(const std::vector<imaging::RGBA>& colours) {
  // The expected colour goes through the same renderer as the scene, so blending and rounding
  // agree. An empty list gives the bare background, which stands for nothing drawn on a cell.
  view::Batch b = board::packed();
  b.Rect(clearColour.R, clearColour.G, clearColour.B, clearColour.A, 0, 0, 4, 4);
  for (imaging::RGBA c : colours) b.Rect(c.R, c.G, c.B, c.A, 0, 0, 4, 4);
  return board::rgbAt(board::render(b, 4, 4), 1, 1);
}

// A fight on the width-15 board: the own fighter 1 on (6,1) in its own
// turn, drawn by the whole scene on a 1000 x 600 area.
class fightScene : public ::testing::Test {
 protected:
  static constexpr double width = 1000, height = 600;

  fightScene() {
    g.scene.world = fb.m;
    g.state = fb.s;
    view::Batch b;
    red = b.Add(actors::Picture(testkit::SolidImage(30, 30, {255, 0, 0, 255})), -15, -15);
    if (!b.Pack()) throw std::runtime_error("pack failed");
    // The new batch is moved into g.batch, not put beside it, because the painter draws into the
    // batch it refers to. The red tile belongs to this batch and must be added before packing.
    g.batch = std::move(b);
    g.camera.zoom = 1;
    g.camera.frameMap(g.scene.world, width, height);
  }
  imaging::Image draw() {
    // The rules are handed over at each draw, so a test may still change fb.r. The state was taken
    // in the constructor, so later changes have to go into g.state.
    g.fightRules = fb.r;
    g.painter.draw(now, width, height);
    // The renderer clears the frame to the scene's background.
    return board::render(g.batch, int(width), int(height), clearColour);
  }
  imaging::RGBA at(const imaging::Image& f, int64_t cell) const {
    const view::Point p = board::centre(*g.scene.world, cell, g.camera.x, g.camera.y, g.camera.scale);
    return board::rgbAt(f, p.X, p.Y);
  }
  static int64_t cell(int64_t x, int64_t y) { return board::fightBoard::at(x, y); }
  // Cells of the lower rows, out of the own fighter's reach: one on a main
  // row and one further up on the same side.
  static constexpr int64_t far = 15 * 29 + 7, aside = 10 * 29 + 3;

  board::fightBoard fb;
  gameParts g;
  view::TileRef red;
};

TEST_F(fightScene, PlacementCellsOfBothTeams) {
  online::Combat& c = g.state.combat();
  c.Started = false;
  c.Places[0] = {cell(3, 3)};
  c.Places[1] = {cell(9, 5)};
  const imaging::Image f = draw();
  EXPECT_EQ(at(f, cell(3, 3)), over({{150, 21, 22, 157}}));
  EXPECT_EQ(at(f, cell(9, 5)), over({{19, 63, 157, 160}}));
  EXPECT_EQ(at(f, far), over({})) << "an ordinary cell";
}

TEST_F(fightScene, ReachAndRouteToTheHoveredCell) {
  // Two cells from the fighter in its row, so the route runs over (7, 1). The cell (6, 2) can be
  // reached but is off the route and keeps the weaker reach colour.
  g.walk.hover = int(cell(8, 1));
  const imaging::Image f = draw();
  EXPECT_EQ(at(f, cell(7, 1)), over({{63, 150, 22, 170}})) << "route";
  EXPECT_EQ(at(f, cell(8, 1)), over({{63, 150, 22, 170}})) << "route's end";
  EXPECT_EQ(at(f, cell(6, 2)), over({{14, 64, 15, 93}})) << "reach";
  EXPECT_EQ(at(f, far), over({})) << "out of reach";
}

TEST_F(fightScene, SpellRangeAndAreaAroundTheTarget) {
  // An area of size 1 round the target (8, 1) takes in (8, 2) but not (8, 3), which shows the
  // range colour alone.
  fb.r.spells[{board::fightBoard::spell, 1}].areas = {{'C', 1}};
  g.fight.Selected = board::fightBoard::spell;
  g.walk.hover = int(cell(8, 1));
  const imaging::Image f = draw();
  // The green of the area is 0x66 = 102, and 102 * 77 / 255 = 30.8 gives 31.
  const imaging::RGBA range{18, 65, 136, 155}, area{77, 31, 0, 77};  // 0xFF6600 at alpha 77
  EXPECT_EQ(at(f, cell(8, 3)), over({range})) << "in range, outside the area";
  EXPECT_EQ(at(f, cell(8, 2)), over({range, area})) << "inside the area";
  EXPECT_EQ(at(f, cell(6, 8)), over({})) << "out of range";
}

TEST_F(fightScene, ZonesAndFighterRings) {
  // Glyph colour 2 (0xD03314) at alpha 77, on a cell far from the fighter.
  g.state.combat().Zones.push_back({.Cell = far, .Radius = 1, .Color = 2, .Trap = false, .Spawned = now});
  // The own fighter's figure stands off its cell: its rings follow it.
  const view::Point figureAt = g.camera.feet(*g.scene.world, aside);
  // The figure claims cell (6, 1) but stands at the foot point of another cell, so rings drawn
  // from the cell and rings drawn from the figure fall on different pixels.
  g.scene.visible.push_back(worldtest::placed(1, int(cell(6, 1)), figureAt));
  const imaging::Image f = draw();
  const imaging::RGBA glyph{63, 15, 6, 77};
  EXPECT_EQ(at(f, far), over({glyph}));
  // Subtracting 15 from 442 gives 427, a cell of the offset row above and one step away. The next
  // number, 443, is in the same row and already two steps off, outside radius 1.
  EXPECT_EQ(at(f, far - board::fightBoard::W), over({glyph})) << "a board neighbour";
  EXPECT_EQ(at(f, far + 1), over({})) << "two steps away";

  // Samples the pixel to the right of the point, with the radius in map pixels scaled to the
  // screen.
  const auto ring = [&](view::Point p, double radius) { return board::rgbAt(f, p.X + radius * g.camera.scale, p.Y); };
  EXPECT_EQ(ring(figureAt, 17), over({{215, 32, 23, 240}})) << "team ring at the figure";
  EXPECT_EQ(ring(figureAt, 20), over({{252, 219, 72, 255}})) << "turn ring at the figure";
  const view::Point foot = g.camera.feet(*g.scene.world, int(cell(6, 1)));
  EXPECT_EQ(ring(foot, 20), over({})) << "no ring at the fighter's cell";
}

TEST_F(fightScene, TacticalViewReplacesTheScenery) {
  world::sprite ground;
  ground.Cell = int(far);
  ground.Layer = 0;
  // Sprites are placed in map pixels, before the camera's scale and offset. The red tile is
  // centred on its point, so it covers the pixel that is sampled.
  const scene::Point c = scene::Center(*g.scene.world, ground.Cell);
  ground.X = c.X;
  ground.Y = c.Y;
  ground.tile = red;
  g.scene.sprites = {ground};

  imaging::Image f = draw();
  EXPECT_EQ(at(f, far), board::rgb({255, 0, 0, 255})) << "scenery in the normal view";

  g.fight.Scenery = 2;
  f = draw();
  const imaging::RGBA mainFloor{214, 205, 172, 255}, offsetFloor{198, 188, 153, 255};
  EXPECT_EQ(at(f, far), board::rgb(mainFloor)) << "floor of a main row";
  EXPECT_EQ(at(f, far - board::fightBoard::W), board::rgb(offsetFloor)) << "floor of an offset row";
  const int64_t reach = cell(6, 2);
  // Of each 29 cell numbers the first 15 are a main row and the other 14 an offset row, and the
  // two have different floor colours under the reach fill.
  const bool mainRow = reach % (2 * board::fightBoard::W - 1) < board::fightBoard::W;
  EXPECT_EQ(at(f, reach), over({mainRow ? mainFloor : offsetFloor, {14, 64, 15, 93}})) << "reach over the floor";
}

TEST_F(fightScene, NoWalkingOverlayInAFight) {
  // Exit and hover share one cell out of the fighter's reach, so a fill there could only come from
  // the walking overlay.
  g.scene.exits[g.scene.world->ID][int(far)] = {8, 1};
  g.walk.hover = int(far);
  const imaging::Image f = draw();
  EXPECT_EQ(at(f, far), over({})) << "exit and hover are not shown";
}

}  // namespace
