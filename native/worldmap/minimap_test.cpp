/*
 * Checks the minimap against a written world of two solid-coloured regions, so that expected
 * pixels can be worked out by hand. Tests of drawing, hits and tooltips use miniRig, which
 * prepares the compass, window and minimap into one batch and packs it; those of sampling, caching
 * and refusal use a plain mapRig and call the methods directly. Rendered images are compared by
 * pixel, drawing by the quads left in the batch's vertices. Vertices are therefore cleared before
 * a draw whose quads are counted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "native/worldmap/map_test_support.h"

namespace worldmap {
namespace {

// The paper value repeats the constant of minimap.cpp, which is local to that file, so the two
// have to change together.
constexpr imaging::RGBA blue{0, 0, 200, 255}, green{0, 160, 0, 255}, paper{231, 220, 199, 255};

// Region (0, 0) solid blue and (-1, 0) solid green; the player on 10340 at
// (0, 0), on the left edge of region (0, 0).
testkit::WorldMapArt miniArt() {
  testkit::WorldMapArt a = testkit::DefaultWorldMap();
  a.regions = {{0, 0}, {-1, 0}};
  a.regionColours = {blue, green};
  return a;
}

struct miniRig : mapRig {
  // The window was opened once, so that the area names are known.
  miniRig() : mapRig(miniArt()) {
    batch = view::Batch{};
    // EXPECT is used because the fatal ASSERT macros cannot be used in a constructor; the
    // minimap's result is kept in built for a test to assert.
    EXPECT_TRUE(m.PrepareCompass(batch, tree.ArtDir()));
    EXPECT_TRUE(m.Prepare(batch, tree.ArtDir(), cat, state));
    m.Open = false;
    built = m.PrepareMiniMap(batch, tree.ArtDir(), state);
    EXPECT_TRUE(batch.Pack());
  }
  bool built = false;
};

TEST(MiniMap, ThePlayersMapIsOutlinedAndTintedAndTheNeighbourSampled) {
  miniRig g;
  ASSERT_TRUE(g.built);
  // The sizes are four times the radii: 4 * 55.5 = 222 and 4 * 37 = 148.
  for (auto [img, n] : {std::pair{&g.m.mini.big, 222}, {&g.m.mini.small, 148}}) {
    ASSERT_EQ(img->Bounds().Dx(), n);
    ASSERT_EQ(img->Bounds().Dy(), n);
    const int c = n / 2;
    EXPECT_EQ(img->At(0, 0).A, 0) << "outside the circle";
    // The tint of blue (0, 0, 200): red is 200 / 3 = 66 and blue is 2 * 200 / 3 = 133, both cut to
    // whole numbers.
    EXPECT_EQ(img->At(c, c), (imaging::RGBA{66, 0, 133, 255})) << n << ": the own map tinted";
    // The map spans 32 pixels, from c - 16 to c + 16.
    EXPECT_EQ(img->At(c - 17, c), green) << n;
    // The centre of this pixel is 0.5 pixels inside the map's left edge and the next one 1.5, both
    // under the outline's limit of 2; c - 14 is at 2.5 and gets the tint.
    EXPECT_EQ(img->At(c - 16, c), (imaging::RGBA{200, 0, 0, 255})) << n << ": its outline, two pixels wide";
    EXPECT_EQ(img->At(c - 15, c), (imaging::RGBA{200, 0, 0, 255})) << n;
    EXPECT_EQ(img->At(c - 14, c), (imaging::RGBA{66, 0, 133, 255})) << n;
    EXPECT_EQ(img->At(c + 15, c), (imaging::RGBA{200, 0, 0, 255})) << n;
    EXPECT_EQ(img->At(c + 16, c), blue) << n;
    EXPECT_EQ(img->At(c - 40, c), green) << n << ": the region on the left";
    EXPECT_EQ(img->At(c + 40, c), blue) << n << ": its own region";
    // Y is 0.5 - 29.5 / 18.4, about -1.1, which falls in region (0, -1), for which no image was
    // written.
    EXPECT_EQ(img->At(c, c - 30), paper) << n << ": no region above";
  }
}

TEST(MiniMap, ABrokenRegionShowsThePaperColour) {
  testkit::WorldMapArt a = miniArt();
  mapRig g(a);
  // Overwrites the green region after the rig wrote it; x = -2.5 below falls in that region, x =
  // 2.5 in the intact blue one.
  testkit::WriteFile(g.tree.ArtDir() / "worldmap/0/-1_0.png", "broken");
  const std::filesystem::path folder = g.tree.ArtDir() / "worldmap";
  EXPECT_EQ(g.m.miniSample(folder, 0, -2.5, 3.5), paper);
  EXPECT_EQ(g.m.miniSample(folder, 0, 2.5, 3.5), blue);
  EXPECT_EQ(g.m.miniSample(folder, 5, 2.5, 3.5), paper) << "another world";
}

TEST(MiniMap, TheRegionCacheHoldsSeventeenAtMost) {
  mapRig g(miniArt());
  const std::filesystem::path folder = g.tree.ArtDir() / "worldmap";
  // Each x lies in another region, 0 to 16. Most have no file, yet they count, since misses are
  // cached too.
  for (int k = 0; k < 17; ++k) (void)g.m.miniSample(folder, 0, 15.0 * k + 1, 1);
  EXPECT_EQ(g.m.mini.regions->size(), 17u);
  (void)g.m.miniSample(folder, 0, 1, 1);
  EXPECT_EQ(g.m.mini.regions->size(), 17u) << "a hit";
  (void)g.m.miniSample(folder, 0, 15.0 * 40, 1);
  // x = 600 is in region 40, which is not cached; with 17 entries held, the cache is emptied
  // before this one is stored.
  EXPECT_EQ(g.m.mini.regions->size(), 1u) << "a miss past 16 starts again";
}

TEST(MiniMap, NoMinimapInADungeonOrOnAMapWithoutAPlace) {
  testkit::WorldMapArt a = miniArt();
  // The trailing tab supplies the empty eighth field, without which readDungeons would refuse the
  // line.
  a.dungeons += "700\t1\t0\t0\t0\t0\tCave\t\n";
  mapRig g(a);
  view::Batch b;
  g.state.Map = 700;
  EXPECT_FALSE(g.m.PrepareMiniMap(b, g.tree.ArtDir(), g.state));
  g.state.Map = 12345;
  EXPECT_FALSE(g.m.PrepareMiniMap(b, g.tree.ArtDir(), g.state));
  g.state.Map = 10341;
  EXPECT_TRUE(g.m.PrepareMiniMap(b, g.tree.ArtDir(), g.state));
  EXPECT_EQ(g.m.mini.at, (location{0, 1, 0}));
}

TEST(MiniMap, TargetsInsideTheCircleAreMarked) {
  struct testCase {
    int64_t x, y;
    bool fight;
    // With the mark's half size added, (2, 0) reaches about 40.3 and fits only outside a fight;
    // (-1, 1) reaches about 27.7 and fits even the radius of 37; (4, 4) reaches about 83 and never
    // fits. (0, 0) is the player's own map, which is skipped.
    bool marked;
  } cases[] = {{1, 0, false, true},  {2, 0, false, true},  {2, 0, true, false},
               {4, 4, false, false}, {0, 0, false, false}, {-1, 1, true, true}};
  for (const testCase& c : cases) {
    miniRig g;
    g.m.marks = {{0, c.x, c.y}};
    g.state.combat().Active = c.fight;
    g.batch.Vertices.clear();
    ASSERT_TRUE(g.m.DrawMiniMap(g.batch, 0, 0, 1, g.state, g.clock.Now(), g.r));
    // One quad is the map image itself, so a marked target makes two.
    const size_t quads = g.batch.Vertices.size() / (view::QuadVertices * view::VertexFloats);
    EXPECT_EQ(quads, c.marked ? 2u : 1u) << c.x << "," << c.y << (c.fight ? " in a fight" : "");
    if (quads == 2 && c.x == 1) {
      const float* mark = g.batch.Vertices.data() + view::QuadVertices * view::VertexFloats;
      // The target is one map to the right, so its mark is centred at 417 + 16 and extends 8 to
      // each side.
      EXPECT_FLOAT_EQ(mark[0], 417 + 8);
      EXPECT_FLOAT_EQ(mark[view::VertexFloats], 417 + 24);
      EXPECT_FLOAT_EQ(mark[6], 150 / 255.0f) << "a premultiplied blue";
      EXPECT_FLOAT_EQ(mark[7], 150 / 255.0f);
    }
  }
}

TEST(MiniMap, HitRadiusAndTooltip) {
  miniRig g;
  EXPECT_TRUE(g.m.MiniMapHit(417 + 55, 70.5, g.state));
  g.state.combat().Active = true;
  // The same point is a hit at radius 55.5 and a miss at 37.
  EXPECT_FALSE(g.m.MiniMapHit(417 + 55, 70.5, g.state));
  EXPECT_TRUE(g.m.MiniMapHit(417 + 36, 70.5, g.state));
  EXPECT_EQ(g.m.MiniMapTip(417, 70.5, g.state), "Village (0, 0)");
  EXPECT_EQ(g.m.MiniMapTip(417 + 16, 70.5, g.state), "Champs (Lisière) (1, 0)");
  // The map above has no label, so the tooltip falls back to the bare coordinates.
  EXPECT_EQ(g.m.MiniMapTip(417, 70.5 - 9.2, g.state), "0, -1");
}

TEST(MiniMap, TheMapMovedAwayFromTheRenderedOneDrawsNothing) {
  miniRig g;
  g.state.Map = 10341;
  EXPECT_FALSE(g.m.DrawMiniMap(g.batch, 0, 0, 1, g.state, g.clock.Now(), g.r));
  // Going back needs no new prepare: the tiles and the rendered place were left untouched by the
  // refused draw.
  g.state.Map = 10340;
  EXPECT_TRUE(g.m.DrawMiniMap(g.batch, 0, 0, 1, g.state, g.clock.Now(), g.r));
}

TEST(MiniMap, TheIdleCompassShowsTheFaceWithoutNeedle) {
  miniRig g;
  g.batch.Vertices.clear();
  EXPECT_TRUE(g.m.DrawIdleCompass(g.batch, 10, 20, 2));
  ASSERT_EQ(g.batch.Vertices.size(), size_t(2 * view::QuadVertices * view::VertexFloats));
  // At scale 2 the first quad starts 100 left of the scaled centre, so it reaches 50 units from it
  // at scale 1.
  EXPECT_FLOAT_EQ(g.batch.Vertices[0], 10 + 417 * 2 - 100);
  EXPECT_FLOAT_EQ(g.batch.Vertices[1], 20 + 70.5 * 2 - 100);
}

}  // namespace
}  // namespace worldmap
