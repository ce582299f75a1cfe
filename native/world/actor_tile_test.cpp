// The image an actor shows in a frame (combat clips, emotes, sitting and
// plain poses), the battle clips of fight skins and the death clip of
// fallen fighters.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "native/board/board_test_support.h"
#include "native/world/actors_map.h"
#include "native/world/combat_hooks.h"
#include "native/world/scene_common.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace world {
namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();

// A strip of count distinct 6 x 10 frames.
imaging::Image strip(int count, uint8_t seed) {
  // The dot's column cycles through four and its red value rises by one per frame, so frame 4 sits
  // in column 1 like frame 0 but still differs; seed keeps the strips apart from each other.
  std::vector<imaging::Image> cells;
  for (int j = 0; j < count; ++j) {
    cells.push_back(testkit::DotImage(6, 10, {{1 + j % 4, 3, imaging::RGBA{uint8_t(40 + j), seed, 9, 255}}}));
  }
  return testkit::StripImage(cells);
}

// The tile belongs to no batch and carries only its image, which is enough for tests that count
// frames and read widths.
view::TileRef tileOf(const actors::Frame& f) {
  auto t = std::make_shared<view::Tile>();
  t->Image = f.Image;
  return t;
}

TEST(CombatClips, EveryBattleStripBecomesAClip) {
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  // Each call names its strip with the frame count it passes, so hitR-2.png holds 2 frames. The
  // folder 10 matches the 10 given to addClips below.
  const auto write = [&](const std::string& name, int count, uint8_t seed) {
    tree.WritePNG("outils/native-cache/battleart/10/" + name, strip(count, seed));
  };
  write("hitR-2.png", 2, 1);
  write("dieR-3.png", 3, 2);
  write("anim0R-2.png", 2, 3);
  write("anim1R-4.png", 4, 4);
  write("anim4L-5.png", 5, 5);
  write("anim12R-6.png", 6, 6);
  skin s;
  addClips(s, tree.ArtDir(), 12, tileOf, 10, {-1, -1, -1}, {});
  // Six strips give eight clips. The 4 frames of anim1 also appear as cast, and the 6 frames of
  // anim12 also appear as melee because 12 is passed to addClips. Each row samples one direction.
  const struct {
    const char* name;
    size_t frames;
    int dir;
  } want[] = {{"damage", 2, 1}, {"death", 3, 3}, {"cast", 4, 0},  {"melee", 6, 1},
              {"anim0", 2, 2},  {"anim1", 4, 7}, {"anim4", 5, 5}, {"anim12", 6, 3}};
  EXPECT_EQ(s.clips.size(), std::size(want));
  for (const auto& w : want) {
    // The check comes before the lookup because operator[] would insert an empty clip under a
    // missing name.
    ASSERT_TRUE(s.clips.contains(w.name)) << w.name;
    EXPECT_EQ(s.clips[w.name][size_t(w.dir)].size(), w.frames) << w.name;
  }
  // Frames keep their order: the cast clip is animation 1.
  EXPECT_EQ(s.clips["cast"][1][2]->Image.Base().Width(), s.clips["anim1"][1][2]->Image.Base().Width());

  // Without battle art a skin keeps its clips.
  skin none;
  // Indexing alone creates the entry, which stands for a clip the skin already had. No strip was
  // written for 20, so the count must stay at 1.
  none.clips["anim2"];
  addClips(none, tree.ArtDir(), 0, tileOf, 20, {-1, -1, -1}, {});
  EXPECT_EQ(none.clips.size(), 1u);
}

// Actor art whose one skin has hand-made lists of numbered tiles.
class shownTile : public ::testing::Test {
 protected:
  // Every direction gets its own tiles, so a shown name tells clip, direction and frame. The run
  // lists stay empty, which the running group case relies on.
  shownTile() {
    look.gfx = 10;
    skin s;
    s.source = look;
    for (size_t d = 0; d < 8; ++d) {
      s.idle[d] = make("idle", d, 0);
      for (int k = 0; k < 4; ++k) s.walk[d].push_back(make("walk", d, k));
      for (int k = 0; k < 3; ++k) s.clips["cast"][d].push_back(make("cast", d, k));
      for (int k = 0; k < 3; ++k) s.clips["emote3"][d].push_back(make("emote3", d, k));
      for (int k = 0; k < 2; ++k) s.clips["emote4"][d].push_back(make("emote4", d, k));
      for (int k = 0; k < 3; ++k) s.sit[d].push_back(make("sit", d, k));
    }
    s.clips["anim4"];  // present but empty
    // Emote 3 holds its last frame in all directions and emote 4 in none, so the two differ in
    // what follows their last frame.
    s.hold[3].fill(true);
    s.hold[4].fill(false);
    art.skins[look] = s;
    online::Actor& a = state.Actors[7];
    a.ID = 7;
    f.ID = 7;
    f.gfx = look;
    f.dir = 2;
  }
  // Tiles are told apart by address. The skin stored in art keeps them alive, so no address is
  // reused while names refers to it. For example, emote33:1 is clip emote3, direction 3, frame 1.
  view::TileRef make(const std::string& clip, size_t dir, int k) {
    auto t = std::make_shared<view::Tile>();
    names[t.get()] = clip + std::to_string(dir) + ":" + std::to_string(k);
    return t;
  }
  // The scene has no map and a default camera, since these cases depend only on the state, the
  // poses and the time.
  std::string shown(base::Time now) {
    const view::TileRef t = art.actorTile({state, nullptr, actions}, now, f);
    return t ? names[t.get()] : "none";
  }
  online::Actor& actor() { return state.Actors[7]; }

  appearance look;
  std::map<const view::Tile*, std::string> names;
  actorArt art;
  online::State state;
  animationState actions;
  figure f;
};

// The pose faces 6 and the figure 2, so the digit in the name shows which direction was used.
// Frames last 50 ms: 149 ms gives index 2, the last of three, and 150 ms gives index 3, past the
// end, so the standing frame returns.
TEST_F(shownTile, CombatClipThenFallsBackWhenPlayedOut) {
  actions.current[7] = pose{"anim4", t0, 6};  // no frames of its own: the cast clip
  EXPECT_EQ(shown(t0.Add(-1ms)), "idle2:0");  // not started yet
  EXPECT_EQ(shown(t0), "cast6:0");
  EXPECT_EQ(shown(t0.Add(149ms)), "cast6:2");
  EXPECT_EQ(shown(t0.Add(150ms)), "idle2:0");
  // Only names starting with anim fall back to the cast clip, so a missing death clip leads
  // straight to the standing frame.
  actions.current[7] = pose{"death", t0, 1};  // a clip the skin lacks
  EXPECT_EQ(shown(t0), "idle2:0");
  // Skins are found by the whole look, and no entry exists for 11.
  f.gfx.gfx = 11;
  EXPECT_EQ(shown(t0), "none");
}

TEST_F(shownTile, EmotesSittingAndPlainPoses) {
  // Emotes and sitting use odd directions only: the figure's 2 becomes 2 | 1 = 3, while walking
  // and standing keep 2. At 5 s the frame index is 100, far past the end, so the hold flag decides
  // between the last frame and the standing one.
  const struct testCase {
    const char* name;
    std::function<void(online::Actor&, figure&)> set;
    base::Duration at;
    const char* want;
  } cases[] = {
      {"an emote in the odd direction", [](online::Actor& a, figure&) { a.Emote = 3, a.EmoteStart = t0; }, 50ms,
       "emote33:1"},
      {"a held emote keeps its last frame", [](online::Actor& a, figure&) { a.Emote = 3, a.EmoteStart = t0; }, 5s,
       "emote33:2"},
      {"an emote without hold ends", [](online::Actor& a, figure&) { a.Emote = 4, a.EmoteStart = t0; }, 5s, "idle2:0"},
      {"emote 1 is no emote clip", [](online::Actor& a, figure&) { a.Emote = 1, a.EmoteStart = t0; }, 0ms, "idle2:0"},
      {"sitting since unknown: the last frame", [](online::Actor& a, figure&) { a.Sitting = true; }, 0ms, "sit3:2"},
      {"sitting down", [](online::Actor& a, figure&) { a.Sitting = true, a.SitStart = t0; }, 60ms, "sit3:1"},
      {"sat down", [](online::Actor& a, figure&) { a.Sitting = true, a.SitStart = t0; }, 1s, "sit3:2"},
      {"a moving actor shows no emote",
       [](online::Actor& a, figure& f) { a.Emote = 3, a.EmoteStart = t0, f.moving = true; }, 0ms, "walk2:"},
      {"a running group without run frames stands",
       [](online::Actor& a, figure& f) { a.Kind = online::KindMonsterGroup, f.running = f.moving = true; }, 0ms,
       "idle2:0"},
  };
  for (const testCase& c : cases) {
    online::Actor& a = actor();
    // A fresh actor drops what the previous case set. The lookup still works because actorTile
    // finds the actor by its map key 7, not by the ID field.
    a = online::Actor{};
    f.moving = f.running = false;
    c.set(a, f);
    const std::string got = shown(t0.Add(c.at));
    // Only the start is compared because the walk frame depends on the clock, so that case can
    // name just the clip and direction.
    EXPECT_TRUE(got.starts_with(c.want)) << c.name << ": " << got;
  }
}

// No combat pose is set here, so the active fight alone must suppress both the emote and the
// sitting pose.
TEST_F(shownTile, InAFightEmotesAndSittingAreNotShown) {
  state.combat().Active = true;
  actor().Emote = 3;
  actor().EmoteStart = t0;
  actor().Sitting = true;
  EXPECT_EQ(shown(t0.Add(50ms)), "idle2:0");
}

// Three fighters share one skin, but only fighter 2 may add a quad: fighter 3 is alive and playing
// a damage clip, and the cell of fighter 4 lies outside the map.
TEST(DyingFighters, DeathPlaysOnceWhereTheFighterFell) {
  const maps::Map m = board::openMap(15, 17);
  online::State state = board::ownTurn(100);
  online::Fighter& dead = board::addFighter(state, 2, 130, 1);
  dead.GFX = 10;
  dead.Dead = true;
  board::addFighter(state, 3, 131, 1).GFX = 10;
  board::addFighter(state, 4, 5000, 1).GFX = 10;  // off the map
  view::Batch batch;
  skin s;
  for (size_t d = 0; d < 8; ++d) {
    s.idle[d] = batch.Add(testkit::DotImage(4, 4, {{1, 1, {200, 0, 0, 255}}}), 0, 0);
    for (int k = 0; k < 3; ++k) {
      s.clips["death"][d].push_back(batch.Add(testkit::DotImage(4, 4, {{k, 2, {0, 200, 0, 255}}}), 0, 0));
    }
  }
  appearance look;
  look.gfx = 10;
  actorArt art;
  art.skins[look] = s;
  ASSERT_TRUE(batch.Pack());
  animationState actions;
  // Starting at 100 ms with three frames of 50 ms, the death clip covers 100 ms up to but not
  // including 250 ms.
  actions.current[2] = pose{"death", t0.Add(100ms), 1};
  actions.current[3] = pose{"damage", t0, 1};
  actions.current[4] = pose{"death", t0, 1};
  const actorScene scene{state, &m, actions, 0, 0, 1};
  // The vertices are cleared first, so each call counts only what its own drawDeaths added.
  const auto quads = [&](base::Duration at) {
    batch.Vertices.clear();
    drawDeaths(batch, art, scene, t0.Add(at));
    return batch.Vertices.size() / 48;
  };
  EXPECT_EQ(quads(0ms), 1u);  // its idle frame until the death starts
  EXPECT_EQ(quads(100ms), 1u);
  EXPECT_EQ(quads(249ms), 1u);
  EXPECT_EQ(quads(250ms), 0u);  // played out
  // Going back in time draws the fighter again, so nothing is remembered between calls. This call
  // also refills the vertices that the position check below reads.
  EXPECT_EQ(quads(0ms), 1u);
  // The camera values 0, 0 and 1 must be the same as in scene, or the two positions could not be
  // compared.
  const view::Point at = feet(m, 130, 0, 0, 1);
  ASSERT_FALSE(batch.Vertices.empty());
  // Drawn at the foot point of the fighter's cell (its picture's offset is 0).
  EXPECT_FLOAT_EQ(batch.Vertices[0], float(at.X));
  EXPECT_FLOAT_EQ(batch.Vertices[1], float(at.Y));
}

}  // namespace
}  // namespace world
