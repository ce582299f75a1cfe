/*
 * Draws one sprite at a time through drawSceneSprite and checks the tint, or the highlight marker,
 * that lands in the batch's vertices. The fixture's fields stand for what the frame knows: a test
 * changes them, calls draw() and reads the batch back as quads or raw floats. Nothing empties the
 * batch between draws, so each case of a table builds its own fixture.
 */
#include "native/world/scene_sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "native/board/draw_test_support.h"
#include "native/motion/timing.h"
#include "native/world/scene_common.h"
#include "native/world/scene_test_support.h"
#include "testkit/open_map.h"
#include "testkit/png.h"

namespace world {
namespace {

constexpr int W = 15;
// A fixed time keeps the results independent of the clock.
const base::Time now(1'700'000'000'000'000'000, 50'000'000'000);

// Cell (col, row) of a full row of the width-15 map.
int cellAt(int col, int row) { return row * (2 * W - 1) + col; }

// An open map drawn at scale 1 from the window's corner, the batch packed
// with one tall opaque picture (60 x 120 map pixels standing on its
// anchor) for scenery.
struct spriteTest {
  spriteTest() {
    // The offsets put the anchor at the middle of the bottom edge: the picture reaches 30 pixels
    // to either side of the feet and 120 above them.
    tall = batch.Add(actors::Picture(testkit::SolidImage(60, 120, {200, 0, 0, 255})), -30, -120);
    // An exception, since googletest's fatal assertions cannot be used in a constructor.
    if (!batch.Pack()) throw std::runtime_error("pack failed");
  }
  // A tall scenery sprite standing on the cell.
  sprite tallOn(int cell) const {
    sprite s;
    const scene::Point f = motion::feet(map, cell);
    s.Cell = cell;
    // Any layer but 0 holds objects; 0 is the ground.
    s.Layer = 2;
    s.X = f.X;
    s.Y = f.Y;
    s.tile = tall;
    return s;
  }
  void draw(const sprite& s) {
    // The scene refers to the fixture's members and is built anew at each call, so whatever a test
    // sets before drawing counts.
    drawSceneSprite(batch, s,
                    {.state = state,
                     .map = map,
                     .decor = decor,
                     .objects = objects,
                     .visible = visible,
                     .pos = pos,
                     .object = object,
                     .translucentScenery = translucentScenery,
                     .fightScenery = fightScenery,
                     .revealResources = revealResources,
                     .x = 0,
                     .y = 0,
                     .scale = 1},
                    now);
  }

  maps::Map map = testkit::OpenMap(W, 17, 7);
  online::State state;
  sceneryArt decor;
  interactive::Catalog objects;
  std::vector<figure> visible;
  int pos = -1;
  const sprite* object = nullptr;
  bool translucentScenery = false;
  int fightScenery = 1;
  bool revealResources = false;
  view::Batch batch;
  view::TileRef tall;
};

TEST(SceneSprites, TallSceneryTurnsSeeThroughWhereItHidesSomebody) {
  // Two rows together hold 29 cells: pos is 5 * 29 + 5 = 150, below is 179 and above is 121, all
  // in one column.
  const int pos = cellAt(5, 5), below = pos + 2 * W - 1, above = pos - (2 * W - 1);
  struct testCase {
    const char* name;
    int spriteCell;
    bool option = false;
    bool fighting = false;
    int scenery = 1;
    int figureCell = -1;
    imaging::RGBA want;
  } cases[] = {
      {.name = "in front of the own character", .spriteCell = below, .want = scenecolour::hidesSelf},
      {.name = "behind the own character", .spriteCell = above, .want = scenecolour::white},
      {.name = "on the own cell", .spriteCell = pos, .want = scenecolour::white},
      {.name = "far aside", .spriteCell = cellAt(12, 5) + 2 * W - 1, .want = scenecolour::white},
      {.name = "see-through option", .spriteCell = above, .option = true, .want = scenecolour::translucent},
      {.name = "option ignored in a fight",
       .spriteCell = above,
       .option = true,
       .fighting = true,
       .want = scenecolour::white},
      {.name = "transparent fight scenery",
       .spriteCell = above,
       .fighting = true,
       .scenery = 0,
       .want = scenecolour::translucent},
      {.name = "in front of a figure",
       .spriteCell = cellAt(10, 3) + 2 * W - 1,
       .figureCell = cellAt(10, 3),
       .want = scenecolour::translucent},
      {.name = "behind a figure", .spriteCell = cellAt(10, 2), .figureCell = cellAt(10, 3), .want = scenecolour::white},
  };
  for (const testCase& c : cases) {
    spriteTest t;
    t.pos = pos;
    t.translucentScenery = c.option;
    t.state.combat().Active = c.fighting;
    t.fightScenery = c.scenery;
    // The figure is placed with the same origin and scale that draw() uses, so that it and the
    // scenery share window coordinates.
    if (c.figureCell >= 0) t.visible.push_back(worldtest::placed(9, c.figureCell, feet(t.map, c.figureCell, 0, 0, 1)));
    t.draw(t.tallOn(c.spriteCell));
    const std::vector<board::drawnQuad> q = board::quads(t.batch);
    // Fatal, because the next check reads q[0].
    ASSERT_EQ(q.size(), 1u) << c.name;
    EXPECT_EQ(q[0].tint, c.want) << c.name;
  }
}

TEST(SceneSprites, NothingInTheTacticalView) {
  spriteTest t;
  // The fight must be active as well: fightScenery describes fights only.
  t.state.combat().Active = true;
  t.fightScenery = 2;
  t.draw(t.tallOn(cellAt(3, 3)));
  EXPECT_TRUE(t.batch.Vertices.empty());
}

TEST(SceneSprites, RevealedResourcesAndThePickedObjectAreHighlighted) {
  const int cell = cellAt(3, 3);
  struct testCase {
    const char* name;
    bool held;
    bool depleted;
    bool picked;
    bool highlighted;
    imaging::RGBA tint;
  } cases[] = {
      {"resource revealed", true, false, false, true, scenecolour::white},
      {"depleted resource dimmed", true, true, false, false, {200, 95, 85, 255}},
      {"key not held", false, false, false, false, scenecolour::white},
      {"picked object", false, false, true, true, scenecolour::white},
  };
  for (const testCase& c : cases) {
    spriteTest t;
    // The own character stands at cell 360, far from the sprite at cell 90, so that hiding it
    // cannot change the tint.
    t.pos = cellAt(12, 12);
    sprite sp = t.tallOn(cell);
    sp.Interactive = true;
    sp.ID = 7001;
    t.objects.Objects[7001].Type = 1;
    t.revealResources = c.held;
    // Depleted resources are recorded in the same table as wells, keyed by cell.
    if (c.depleted) t.state.DepletedWells[cell] = true;
    // The pointer names the very sprite drawn below, not a copy.
    if (c.picked) t.object = &sp;
    t.draw(sp);
    ASSERT_EQ(t.batch.Vertices.size(), view::QuadVertices * view::VertexFloats) << c.name;
    // The last float of the first vertex holds the alpha, or the marker in its place.
    const float alpha = t.batch.Vertices[view::VertexFloats - 1];
    EXPECT_EQ(alpha == view::ObjectMarker, c.highlighted) << c.name;
    // A highlighted quad carries the marker instead of an alpha, so the tint in its row of the
    // table is not compared.
    if (!c.highlighted) {
      EXPECT_EQ(board::quads(t.batch)[0].tint, c.tint) << c.name;
    }
  }
}

}  // namespace
}  // namespace world
