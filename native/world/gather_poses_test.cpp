// Gathering characters: the frame a gathering figure shows on the 50 ms
// clock and the way it faces, and the gathering pose that an atlas rebuild
// adds to skins from the tool table and the battle art of the artwork
// folder.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "native/world/actors_map.h"
#include "testkit/art_writer.h"
#include "testkit/character_writer.h"
#include "testkit/open_map.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace world {
namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();

constexpr int64_t gatherer = 7;
constexpr int64_t pickaxe = 497;
constexpr int64_t rod = 596;
constexpr int64_t hat = 12;

// On a map 15 cells wide, cell 100 and the cells around it by the facing
// a gatherer on 100 takes towards them.
constexpr int64_t here = 100;
constexpr int64_t above = 71;        // faces 7
constexpr int64_t belowLeft = 129;   // faces 3
constexpr int64_t belowRight = 130;  // faces 1

// An open map and actor art whose skins have hand-made lists of named
// tiles, with one actor gathering on cell 100.
class gatherFrames : public ::testing::Test {
 protected:
  gatherFrames() {
    reset();
    f.ID = gatherer;
    f.dir = 2;
    f.gfx.gfx = 10;
    give(f.gfx, 5);
  }

  // The map loaded and the actor gathering on cell 100 since t0, for 20 s,
  // towards the cell above.
  void reset() {
    map = testkit::OpenMap(15, 17, 10340);
    online::Actor& a = state.Actors[gatherer];
    a = online::Actor{};
    a.ID = gatherer;
    a.Cell = here;
    a.GatherCell = above;
    a.Direction = 2;
    a.GatherStart = t0;
    a.GatherUntil = t0.Add(20s);
  }

  // A skin for look whose gather list has frames tiles in every direction
  // but 3.
  void give(const appearance& look, int frames) {
    skin s;
    s.source = look;
    for (size_t d = 0; d < 8; ++d) {
      s.idle[d] = make("idle" + std::to_string(d));
      if (d == 3) continue;
      for (int k = 0; k < frames; ++k)
        s.gather[d].push_back(make("gather" + std::to_string(d) + ":" + std::to_string(k)));
    }
    art.skins[look] = s;
  }
  view::TileRef make(const std::string& name) {
    auto t = std::make_shared<view::Tile>();
    names[t.get()] = name;
    return t;
  }
  std::string shown(base::Time now) {
    const view::TileRef t = art.actorTile({state, map ? &*map : nullptr, actions}, now, f);
    return t ? names[t.get()] : "none";
  }
  online::Actor& actor() { return state.Actors[gatherer]; }

  std::map<const view::Tile*, std::string> names;
  actorArt art;
  online::State state;
  std::optional<maps::Map> map;
  animationState actions;
  figure f;
};

TEST_F(gatherFrames, PlaysInStepWithTheClockWhileTheGatheringLasts) {
  const struct testCase {
    const char* name;
    std::function<void(std::optional<maps::Map>&, online::Actor&)> set;
    base::Duration at;
    const char* want;
  } cases[] = {
      {"the first frame at the start", nullptr, 0ms, "gather7:0"},
      {"one frame each 50 ms", nullptr, 149ms, "gather7:2"},
      {"the pose loops", nullptr, 260ms, "gather7:0"},
      {"not started yet: the plain pose", nullptr, -1ms, "idle2"},
      {"ended: the plain pose", nullptr, 20s, "idle2"},
      {"never started", [](std::optional<maps::Map>&, online::Actor& a) { a.GatherStart = {}; }, 0ms, "idle2"},
      {"no map loaded", [](std::optional<maps::Map>& m, online::Actor&) { m.reset(); }, 0ms, "idle2"},
      {"facing down-right", [](std::optional<maps::Map>&, online::Actor& a) { a.GatherCell = belowRight; }, 50ms,
       "gather1:1"},
      {"no gathering art that way: standing, facing the cell",
       [](std::optional<maps::Map>&, online::Actor& a) { a.GatherCell = belowLeft; }, 50ms, "idle3"},
      {"gathering its own cell keeps its direction",
       [](std::optional<maps::Map>&, online::Actor& a) { a.GatherCell = a.Cell, a.Direction = 13; }, 0ms, "gather5:0"},
  };
  for (const testCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    if (c.set) c.set(map, actor());
    EXPECT_EQ(shown(t0.Add(c.at)), c.want);
  }
}

TEST_F(gatherFrames, TheStrikeToolLoopsOverItsClosingFrames) {
  art.toolAnimations = {{pickaxe, 18}, {rod, 17}};
  const struct testCase {
    int64_t gfx;
    int64_t tool;
    int64_t gatherCell;
    int frames;
    int64_t elapsed;  // whole frames since the start
    std::string want;
  } cases[] = {
      {10, pickaxe, above, 30, 29, "gather7:29"},  // the first pass plays every frame
      {10, pickaxe, above, 30, 30, "gather7:24"},  // then loops 24-29
      {10, pickaxe, above, 30, 35, "gather7:29"},
      {10, pickaxe, above, 30, 36, "gather7:24"},
      {30, pickaxe, above, 30, 30, "gather7:23"},  // body 30 facing up loops 23-29
      {30, pickaxe, above, 30, 37, "gather7:23"},
      {30, pickaxe, belowRight, 30, 30, "gather1:24"},  // facing down: 24-29
      {10, pickaxe, above, 20, 25, "gather7:5"},        // no more frames than the loop start: plain cycle
      {10, pickaxe, above, 24, 30, "gather7:6"},
      {10, rod, above, 30, 31, "gather7:1"},  // other tools cycle through all frames
      {10, 0, above, 30, 30, "gather7:0"},
  };
  for (const testCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "gfx " << c.gfx << " tool " << c.tool << " frames " << c.frames << " at "
                                    << c.elapsed);
    f.gfx = appearance{c.gfx, {-1, -1, -1}, {c.tool, 0, 0, 0, 0}};
    give(f.gfx, c.frames);
    actor().GatherCell = c.gatherCell;
    EXPECT_EQ(shown(t0.Add(50ms * c.elapsed)), c.want);
  }
}

// A strip of count distinct 6 x 10 frames.
imaging::Image strip(int count, uint8_t seed) {
  std::vector<imaging::Image> cells;
  for (int j = 0; j < count; ++j) {
    cells.push_back(testkit::DotImage(6, 10, {{1 + j % 4, 2 + j / 4, imaging::RGBA{uint8_t(40 + j), seed, 9, 255}}}));
  }
  return testkit::StripImage(cells);
}

view::TileRef tileOf(const actors::Frame& fr) {
  auto t = std::make_shared<view::Tile>();
  t->Image = fr.Image;
  return t;
}

// Character art in a real artwork folder: body 10 with the plain gathering
// animation (4 frames) and the strike animation (6 frames), body 20 with
// pose pictures but no battle art.
class gatherArt : public ::testing::Test {
 protected:
  gatherArt() {
    testkit::WriteCharacter(tree, {.gfx = 10});
    testkit::WriteCharacter(tree, {.gfx = 20});
    tree.WritePNG("outils/native-cache/battleart/10/anim3R-4.png", strip(4, 3));
    tree.WritePNG("outils/native-cache/battleart/10/anim18L-6.png", strip(6, 18));
  }
  void writeTools() { tree.WriteArt("battleart/tools.tsv", testkit::ToolTable({{pickaxe, 18}, {rod, 17}, {hat, 5}})); }
  std::array<size_t, 8> counts(const skin& s) {
    std::array<size_t, 8> out{};
    for (size_t d = 0; d < 8; ++d) out[d] = s.gather[d].size();
    return out;
  }

  void addGather(skin& s, const appearance& look) { art.addGather(s, tileOf, look, tree.ArtDir()); }

  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  actorArt art;
};

TEST_F(gatherArt, TheHeldToolChoosesTheAnimation) {
  writeTools();
  const struct testCase {
    const char* name;
    appearance look;
    size_t frames;
  } cases[] = {
      {"bare hands: the plain animation", {10, {-1, -1, -1}, {}}, 4},
      {"the strike tool's own animation", {10, {-1, -1, -1}, {pickaxe, 0, 0, 0, 0}}, 6},
      {"a tool of another animation gathers plainly", {10, {-1, -1, -1}, {hat, 0, 0, 0, 0}}, 4},
      // The body has no animation 17: no pose rather than another one.
      {"a tool animation the body lacks", {10, {-1, -1, -1}, {rod, 0, 0, 0, 0}}, 0},
      // Gear without equipment art is logged and the pose kept undressed.
      {"gear that cannot be dressed", {10, {-1, -1, -1}, {pickaxe, hat, 3, 0, 0}}, 6},
      {"a body without battle art", {20, {-1, -1, -1}, {}}, 0},
  };
  for (const testCase& c : cases) {
    SCOPED_TRACE(c.name);
    skin s;
    addGather(s, c.look);
    std::array<size_t, 8> want;
    want.fill(c.frames);
    EXPECT_EQ(counts(s), want);
  }
  // One strip serves all directions: its own side and the mirrored one.
  skin s;
  addGather(s, {10, {-1, -1, -1}, {}});
  const auto pixels = [&](size_t d) { return s.gather[d][0]->Image.Base().Data(); };
  EXPECT_NE(pixels(1), pixels(3));
  EXPECT_EQ(pixels(1), pixels(0));
}

TEST_F(gatherArt, WithoutTheToolTableNoPoseUntilItCanBeRead) {
  skin s;
  addGather(s, {10, {-1, -1, -1}, {}});
  EXPECT_EQ(counts(s), (std::array<size_t, 8>{}));
  EXPECT_FALSE(art.toolAnimations);

  writeTools();
  addGather(s, {10, {-1, -1, -1}, {}});
  EXPECT_EQ(s.gather[5].size(), 4u);
  ASSERT_TRUE(art.toolAnimations);
  EXPECT_EQ(art.toolAnimation(pickaxe), 18);
  EXPECT_EQ(art.toolAnimation(999), 0);
}

TEST_F(gatherArt, TheAtlasRebuildGivesExplorationSkinsTheirPose) {
  writeTools();
  const maps::Map map = testkit::OpenMap(15, 17, 10340);
  online::State state;
  state.Map = 10340;
  state.Self = 1;
  online::Actor& self = state.Actors[1];
  self.ID = 1;
  self.Cell = here;
  self.Kind = 3;
  self.GFX = 10;
  self.Accessories = {pickaxe, 0, 0, 0, 0};
  online::Actor& npc = state.Actors[2];
  npc.ID = 2;
  npc.Cell = 140;
  npc.Kind = online::KindNPC;
  npc.GFX = 10;
  view::Batch b;
  ASSERT_TRUE(art.addActors(b, view::Batch{}, state, tree.ArtDir(), tree.ClientDir(), 50, false));
  ASSERT_TRUE(b.Pack());
  if (art.cache.bank) art.cache.bank->waitIdle();

  const appearance look = art.selfSkin(state);
  ASSERT_TRUE(art.skins[look]);
  const skin& s = *art.skins[look];
  EXPECT_EQ(s.gather[7].size(), 6u);
  // The frames are tiles of the rebuilt batch, drawn in step with the clock.
  EXPECT_FALSE(s.gather[7][2]->rect.Empty());
  EXPECT_NE(s.gather[7][2]->rect, s.gather[7][3]->rect);
  self.GatherCell = above;
  self.GatherStart = t0;
  self.GatherUntil = t0.Add(5s);
  figure f;
  f.cell = int(here);
  f.ID = 1;
  f.dir = 1;
  f.gfx = look;
  animationState actions;
  EXPECT_EQ(art.actorTile({state, &map, actions}, t0.Add(120ms), f), s.gather[7][2]);
  // Idle-only looks get no gathering pose.
  const appearance idleLook = art.mapSkin(npc);
  ASSERT_TRUE(art.skins[idleLook]);
  EXPECT_TRUE(art.skins[idleLook]->gather[7].empty());
}

}  // namespace
}  // namespace world
