#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "native/world/scenery_frames.h"
#include "native/world/scenery_test_support.h"

namespace world {

namespace {

using namespace std::chrono_literals;
using worldtest::frameOf;
using worldtest::sceneryWorld;
namespace nt = worldtest;

// A moment whose Unix milliseconds are a multiple of 50 * 1000.
base::Time alignedTime() { return base::Time(1'700'000'000'000'000'000, 5'000'000'000); }

TEST(SceneryBuild, SpritesKeepSceneOrderAndShareTilesByKey) {
  sceneryWorld w;
  EXPECT_EQ(w.missing, 0);
  const std::vector<sprite>& s = w.sprites;
  ASSERT_FALSE(s.empty());
  // No background: nothing on cell -1. Layers 0 and 1 come before layer 2,
  // which ascends by cell.
  EXPECT_NE(s.front().Cell, -1);
  size_t firstTall = 0;
  while (firstTall < s.size() && s[firstTall].Layer < 2) ++firstTall;
  for (size_t k = firstTall; k < s.size(); ++k) {
    EXPECT_EQ(s[k].Layer, 2);
    if (k > firstTall) {
      EXPECT_LT(s[k - 1].Cell, s[k].Cell);
    }
  }
  EXPECT_EQ(w.at(nt::bushCells[0], 1).tile, w.at(nt::bushCells[1], 1).tile);
  EXPECT_EQ(w.at(0, 0).tile, w.at(1, 0).tile);
  // The build asks nothing of the worker without exits here.
  ASSERT_TRUE(w.decor.frames);
  EXPECT_FALSE(w.decor.frames->running());
}

TEST(SceneryBuild, MissingArtworkIsCountedOncePerKey) {
  sceneryWorld w;
  maps::Map& m = w.map;
  // Five graphics without pictures, one of them on two cells and both
  // object layers.
  for (int k = 0; k < 5; ++k) m.Cells[size_t(120 + k)].Object1 = 900 + k;
  m.Cells[130].Object2 = 900;
  const size_t before = w.sprites.size();
  w.build();
  EXPECT_EQ(w.missing, 5);
  EXPECT_EQ(w.sprites.size(), before);
}

TEST(SceneryBuild, PropsCycleInStepWithTheWallClock) {
  sceneryWorld w;
  const sprite& a = w.at(nt::bushCells[0], 1);
  const sprite& b = w.at(nt::bushCells[1], 1);
  // Timeline 0 1 2 1: three pictures packed, four tiles.
  ASSERT_EQ(w.decor.decorations[nt::animatedBush].size(), 4u);
  EXPECT_EQ(w.decor.decorations[nt::animatedBush][1], w.decor.decorations[nt::animatedBush][3]);
  const base::Time t0 = alignedTime();
  std::vector<int> seen;
  for (int k = 0; k < 6; ++k) {
    const base::Time t = t0.Add(std::chrono::milliseconds(50 * k + 49));
    EXPECT_EQ(w.frame(a, t), w.frame(b, t));
    seen.push_back(frameOf(w.frame(a, t)));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 1, 0, 1}));
  // The ground picture of the same graphic id stays still.
  const sprite& ground = w.at(nt::groundBushCell, 0);
  EXPECT_EQ(w.frame(ground, t0), ground.tile);
  EXPECT_EQ(w.frame(ground, t0.Add(50ms)), ground.tile);
}

TEST(SceneryBuild, FixedVariantsPerCell) {
  sceneryWorld w;
  // Graphic 30 has five tiles and uses only the first three.
  for (int cell : nt::cropCells) {
    const sprite& s = w.at(cell, 1);
    EXPECT_EQ(frameOf(w.frame(s, alignedTime())), cell % 3) << cell;
    EXPECT_EQ(w.frame(s, alignedTime()), w.frame(s, alignedTime().Add(1s))) << cell;
  }
  // The other variant graphics, over hand-made tile lists.
  sprite s;
  s.Layer = 1;
  struct testCase {
    int gfx, tiles, cell, want;
  } cases[] = {{30, 2, 7, 1}, {30, 2, 8, 0}, {35, 5, 7, 3}, {35, 3, 7, 1}, {225, 5, 7, 2}, {1636, 6, 7, 1}};
  for (const testCase& c : cases) {
    std::vector<view::TileRef> tiles;
    for (int k = 0; k < c.tiles; ++k) tiles.push_back(std::make_shared<view::Tile>());
    w.decor.decorations[c.gfx] = tiles;
    s.ID = c.gfx;
    s.Cell = c.cell;
    EXPECT_EQ(w.frame(s, alignedTime()), tiles[size_t(c.want)]) << c.gfx << " " << c.tiles;
  }
}

TEST(SceneryBuild, TheBudgetIsSpentInSceneOrderAndTestedFirst) {
  sceneryWorld w;
  view::Batch b;
  // The bush's three pictures cost 1 + 2 + 3 pixels times 2 rows.
  int64_t budget = 12;
  w.decor.decorations.clear();
  w.decor.addProp(b, nt::animatedBush, budget, w.objects, w.art);
  EXPECT_EQ(budget, 0);
  EXPECT_EQ(w.decor.decorations[nt::animatedBush].size(), 4u);
  budget = 11;
  w.decor.decorations.clear();
  w.decor.addProp(b, nt::animatedBush, budget, w.objects, w.art);
  EXPECT_EQ(budget, 11);
  EXPECT_FALSE(w.decor.decorations.contains(nt::animatedBush));
  // A graphic the catalogue lists as a resource is never a prop, and a
  // graphic without a timeline adds nothing.
  budget = 1000;
  w.decor.addProp(b, nt::ashTree, budget, w.objects, w.art);
  w.decor.addProp(b, nt::workshopGfx, budget, w.objects, w.art);
  EXPECT_EQ(budget, 1000);
  EXPECT_TRUE(w.decor.decorations.empty());
}

TEST(Wells, DrainAndRefillWhenTheDepletedSetChanges) {
  sceneryWorld w;
  ASSERT_EQ(w.decor.wells.frames.size(), 19u);
  EXPECT_EQ(w.decor.wells.frames[18], w.decor.wells.frames[0]);
  const sprite& well = w.at(nt::wellCell, 2);
  const base::Time t0 = alignedTime();
  // Full and never changed: frame 18, the tile of frame 0.
  EXPECT_EQ(frameOf(w.frame(well, t0)), 0);
  w.state.DepletedWells[nt::wellCell] = true;
  w.decor.wells.changed[nt::wellCell] = t0;
  struct step {
    std::chrono::milliseconds after;
    int want;
  } draining[] = {{0ms, 1}, {200ms, 5}, {449ms, 9}, {450ms, 9}, {10s, 9}};
  for (const step& s : draining) EXPECT_EQ(frameOf(w.frame(well, t0.Add(s.after))), s.want) << s.after;
  w.state.DepletedWells.erase(nt::wellCell);
  const base::Time t1 = t0.Add(20s);
  w.decor.wells.changed[nt::wellCell] = t1;
  step refilling[] = {{0ms, 10}, {100ms, 12}, {400ms, 18}, {450ms, 18}};
  for (const step& s : refilling) {
    const view::TileRef t = w.frame(well, t1.Add(s.after));
    EXPECT_EQ(t, w.decor.wells.frames[size_t(s.want)]) << s.after;
  }
  EXPECT_EQ(w.frame(well, t1.Add(1s)), w.decor.wells.frames[0]);
}

TEST(Wells, ABuildForgetsTheChangeTimes) {
  sceneryWorld w;
  EXPECT_TRUE(w.decor.wells.changed.empty());
  // A new build forgets the change times.
  w.decor.wells.changed[nt::wellCell] = alignedTime();
  w.build();
  EXPECT_TRUE(w.decor.wells.changed.empty());
}

TEST(Wells, OnlyANineteenFrameTimelineAnimatesWithinBudget) {
  sceneryWorld w;
  testkit::FixtureTree tree(w.root());
  nt::writeTimeline(tree, nt::wellGfx, {0, 1, 2});
  w.decor.frames.reset();
  w.build();
  EXPECT_TRUE(w.decor.wells.frames.empty());
  const sprite& well = w.at(nt::wellCell, 2);
  w.state.DepletedWells[nt::wellCell] = true;
  EXPECT_EQ(w.frame(well, alignedTime()), well.tile);

  std::vector<int> nineteen;
  for (int k = 0; k < 19; ++k) nineteen.push_back(k);
  nt::writeTimeline(tree, nt::wellGfx, nineteen);
  wellArt art;
  view::Batch b;
  sceneryCache cache(w.client, w.art);
  // Frames 0-17 cost (1 + ... + 18) * 2 pixels.
  int64_t budget = 341;
  art.load(b, budget, cache);
  EXPECT_TRUE(art.frames.empty());
  EXPECT_EQ(budget, 341);
  budget = 342;
  art.load(b, budget, cache);
  EXPECT_EQ(art.frames.size(), 19u);
  EXPECT_EQ(budget, 0);
}

TEST(Resources, DepletionPlaysOnceAndHoldsItsLastFrame) {
  sceneryWorld w;
  // Frames 0 1 2 then ten of 3: four tiles, four pictures.
  ASSERT_EQ(w.decor.decorations[nt::ashTree].size(), 4u);
  std::set<view::Tile*> distinct;
  for (const view::TileRef& t : w.decor.decorations[nt::ashTree]) distinct.insert(t.get());
  EXPECT_EQ(distinct.size(), 4u);
  const sprite& ash = w.at(nt::ashCell, 2);
  const base::Time t0 = alignedTime();
  // Grown: its own picture.
  EXPECT_EQ(w.frame(ash, t0), ash.tile);
  // Depleted before the map was entered: the last frame at once.
  w.state.DepletedWells[nt::ashCell] = true;
  EXPECT_EQ(frameOf(w.frame(ash, t0)), 3);
  // Depleted while watched: from frame 0, then held.
  w.decor.wells.changed[nt::ashCell] = t0;
  std::vector<int> seen;
  for (auto after : {0ms, 60ms, 100ms, 150ms, 5000ms}) seen.push_back(frameOf(w.frame(ash, t0.Add(after))));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 3}));
  // Without depletion frames a depleted resource is not drawn.
  w.decor.decorations.erase(nt::ashTree);
  EXPECT_EQ(w.frame(ash, t0), nullptr);
}

TEST(Resources, ABudgetTooSmallKeepsTheFinalFrame) {
  sceneryWorld w;
  view::Batch b;
  struct testCase {
    int64_t budget;
    size_t frames;
    int64_t left;
  } cases[] = {{20, 4, 0}, {19, 1, 11}, {8, 1, 0}, {7, 0, 7}};
  for (const testCase& c : cases) {
    w.decor.decorations.clear();
    int64_t budget = c.budget;
    w.decor.addHarvest(b, nt::ashTree, budget, w.art);
    EXPECT_EQ(w.decor.decorations[nt::ashTree].size(), c.frames) << c.budget;
    EXPECT_EQ(budget, c.left) << c.budget;
    // The one frame kept is the final one: picture 3 is 4 pixels wide.
    if (c.frames == 1) {
      EXPECT_EQ(w.decor.decorations[nt::ashTree][0]->Image.Width(), 4) << c.budget;
    }
  }
  // A fishing spot gets no depletion frames.
  int64_t budget = 1000;
  w.decor.decorations.clear();
  w.decor.addHarvest(b, 7529, budget, w.art);
  EXPECT_EQ(budget, 1000);
  EXPECT_TRUE(w.decor.decorations.empty());
}

TEST(Gathering, FacesTheGatheredCellDiagonally) {
  // Map width 15: stride 29; cell 100 is row 3, column 13 of a full row.
  struct testCase {
    int width;
    int64_t cell, gather, direction;
    int want;
  } cases[] = {
      {15, 100, 100, 6, 6},   // own cell: own direction
      {15, 100, 100, 13, 5},  // masked to 0-7
      {1, 100, 50, 2, 2},     // too narrow a map
      {15, 100, 71, 0, 7},    // straight above: same column, higher row
      {15, 100, 70, 0, 5},    // above and left
      {15, 100, 85, 0, 5},    // the half row above, left
      {15, 100, 86, 0, 7},    // the half row above, right
      {15, 100, 129, 0, 3},   // straight below
      {15, 100, 130, 0, 1},   // below and right
      {15, 100, 101, 0, 1},   // same row, right
      {15, 100, 99, 0, 3},    // same row, left
  };
  for (const testCase& c : cases) {
    online::Actor a;
    a.Cell = c.cell;
    a.GatherCell = c.gather;
    a.Direction = c.direction;
    EXPECT_EQ(gatherDirection(c.width, a), c.want) << c.cell << " " << c.gather;
  }
}

}  // namespace

}  // namespace world
