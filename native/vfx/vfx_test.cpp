#include "native/vfx/vfx.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "internal/base/path.h"
#include "native/vfx/geometry.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace vfx {
namespace {

using std::chrono::milliseconds;
using online::CombatEvent;

// A flat 5-cell-wide map at the base level.
maps::Map flatMap() {
  maps::Map m;
  m.Width = 5;
  m.Height = 5;
  m.Cells.resize(5 * 5 + 4 * 4, maps::Cell{.Active = true, .Level = 7, .Slope = 1});
  return m;
}

CombatEvent castAt(int64_t seq, int64_t actor, int64_t cell, int64_t sprite, int64_t effectArg, int64_t action = 300) {
  return {.Seq = seq,
          .Kind = "cast",
          .Actor = actor,
          .Cell = cell,
          .Sprite = sprite,
          .Action = action,
          .Animation = 0,
          .EffectArg = effectArg};
}

CombatEvent numberAt(int64_t seq, const std::string& kind, int64_t cell, int64_t value, int64_t caster = 0) {
  return {.Seq = seq, .Kind = kind, .Actor = 9, .Cell = cell, .Value = value, .Caster = caster};
}

struct vertex {
  float x, y;
};

size_t quads(const view::Batch& b) { return b.Vertices.size() / 48; }
vertex corner(const view::Batch& b, size_t quad) { return {b.Vertices[quad * 48], b.Vertices[quad * 48 + 1]}; }

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    state.combat().Active = true;
    state.Fighters[1].Cell = 0;
    state.Fighters[2].Cell = 2;
    now = clock.Now();
  }
  // Writes frames.txt of an effect and 4 x 4 pictures for its names.
  void artwork(int64_t sprite, const std::string& frames) {
    const std::string dir = "vfx/" + std::to_string(sprite) + "/";
    tree.WriteArt(dir + "frames.txt", frames);
    for (const char* name : {"a.png", "b.png", "shot.png"}) {
      tree.WritePNG("outils/native-cache/" + dir + name, testkit::SolidImage(4, 4, {255, 255, 255, 255}));
    }
  }
  // Loads what the state wants into a new packed batch and consumes the
  // state's events at the current time.
  void prepare() {
    batch = view::Batch{};
    ASSERT_TRUE(engine.Prepare(batch, tree.ArtDir(), state));
    ASSERT_TRUE(batch.Pack());
    engine.Advance(map, now, state);
  }
  void at(int64_t ms) { now = clock.Now().Add(milliseconds(ms)); }
  size_t front() {
    batch.Vertices.clear();
    engine.Draw(batch, map, now, 0, 0, 1, state);
    return quads(batch);
  }
  size_t behind() {
    batch.Vertices.clear();
    engine.DrawBehind(batch, map, now, 0, 0, 1, state);
    return quads(batch);
  }
  base::Time after(int64_t ms) const { return clock.Now().Add(milliseconds(ms)); }

  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
  base::FakeClock clock;
  base::Time now;
  maps::Map map = flatMap();
  online::State state;
  view::Batch batch;
  Engine engine;
};

TEST(Geometry, CellPositions) {
  maps::Map m = flatMap();
  m.Cells[1].Level = 9;
  m.Cells[10].Slope = 2;
  struct want {
    int64_t cell;
    point p;
  } cases[] = {{0, {0, 0}},        {1, {53, -40}}, {4, {212, 0}}, {5, {26.5, 13.5}}, {10, {53 * 1, 27 - 10}},
               {8, {185.5, 13.5}}, {9, {0, 27}}};
  for (const want& c : cases) {
    const point p = position(m, c.cell);
    EXPECT_DOUBLE_EQ(p.x, c.p.x) << c.cell;
    EXPECT_DOUBLE_EQ(p.y, c.p.y) << c.cell;
  }
  EXPECT_TRUE(onMap(m, 40));
  EXPECT_FALSE(onMap(m, 41));
  EXPECT_FALSE(onMap(m, -1));
}

TEST(Geometry, Arc) {
  const arcPoint mid = arc(30, 200, 100, 0);
  EXPECT_EQ(mid.flight, 400);
  EXPECT_NEAR(mid.x, 55.4, 0.05);
  EXPECT_NEAR(mid.y, -24.7, 0.05);
  // The projectile moves in 40 ms steps and lands at the target.
  EXPECT_DOUBLE_EQ(arc(30, 239, 100, 0).x, arc(30, 200, 100, 0).x);
  const arcPoint end = arc(30, 400, 100, 0);
  EXPECT_DOUBLE_EQ(end.x, 100);
  EXPECT_DOUBLE_EQ(end.y, 0);
  // Straight down: no horizontal offset, the drop is the height.
  EXPECT_EQ(arc(31, 0, 0, 50).flight, 40 * int64_t(std::ceil(std::sqrt(100 / 9.81) / 0.4)));
  EXPECT_EQ(arc(30, 0, 0, 0).flight, 40);
}

TEST_F(Effects, NewFightStartsOver) {
  for (int64_t seq = 5; seq <= 9; ++seq) state.Events.push_back(numberAt(seq, "damage", 3, -1));
  engine.Advance(map, now, state);
  state.Events = {castAt(1, 1, 2, 0, 0, 303), castAt(2, 1, 2, 0, 0, 303), numberAt(3, "damage", 2, -5, 1)};
  engine.Advance(map, now, state);
  EXPECT_EQ(engine.Start(2), after(200));
  EXPECT_EQ(engine.Impact(3), after(370));
  // The old fight's numbers are gone: at 400 ms only the second flash and
  // the new number ("-5": two glyphs and their shadows) are drawn.
  at(400);
  prepare();
  EXPECT_EQ(front(), 8u + 4u);
}

TEST_F(Effects, CastsOfOneFighterQueue) {
  struct want {
    CombatEvent first;
    int64_t secondStart;  // 0: not in the future
  } cases[] = {
      {castAt(1, 1, 2, 7, 20), 200},      // visual: pose kept 200 ms
      {castAt(1, 1, 2, 0, 0, 303), 200},  // close combat lands at 170
      {castAt(1, 1, 2, 7, 99), 0},        // not visual: nothing to wait for
      {castAt(1, 2, 2, 7, 20), 0},        // another fighter
  };
  for (const want& c : cases) {
    Engine e;
    state.Events = {c.first, castAt(2, 1, 3, 7, 20)};
    e.Advance(map, now, state);
    EXPECT_EQ(e.Start(2), c.secondStart ? after(c.secondStart) : base::Time{})
        << c.first.Action << " " << c.first.EffectArg;
  }
  // Repeated calls without new events change nothing.
  Engine e;
  state.Events = {castAt(1, 1, 2, 7, 20)};
  e.Advance(map, now, state);
  state.Events.push_back(castAt(2, 1, 3, 7, 20));
  e.Advance(map, now, state);
  e.Advance(map, now.Add(milliseconds(50)), state);
  EXPECT_EQ(e.Start(2), after(200));
}

TEST_F(Effects, CastWithoutAnimationIsNotVisual) {
  CombatEvent quiet = castAt(1, 1, 2, 7, 20);
  quiet.Animation = -1;
  EXPECT_FALSE(visualCast(quiet));
  state.Events = {castAt(1, 1, 2, 0, 0, 303), quiet};
  state.Events[1].Seq = 2;
  EXPECT_TRUE(wanted(state).empty());
  EXPECT_FALSE(engine.Needs(state));
  prepare();
  engine.Advance(map, now, state);
  // An attack is recorded (it waits for the first), but draws nothing.
  EXPECT_EQ(engine.Start(2), after(200));
  at(180);
  EXPECT_EQ(front(), 8u);  // only the close-combat flash

  struct visual {
    CombatEvent e;
    bool want;
  } cases[] = {
      {castAt(1, 1, 2, 7, 10), true},  {castAt(1, 1, 2, 7, 51), true},       {castAt(1, 1, 2, 0, 10), false},
      {castAt(1, 1, 2, 7, 13), false}, {castAt(1, 1, 2, 7, 10, 307), false}, {numberAt(1, "damage", 2, 1), false},
  };
  for (const visual& c : cases) EXPECT_EQ(visualCast(c.e), c.want) << c.e.EffectArg << " " << c.e.Action;
}

TEST_F(Effects, CloseCombatFlashInFront) {
  state.Events = {castAt(1, 1, 2, 0, 0, 303)};
  prepare();
  at(100);
  EXPECT_EQ(front(), 0u);
  at(170);
  EXPECT_EQ(behind(), 0u);
  EXPECT_EQ(front(), 8u);
  at(380);
  EXPECT_EQ(front(), 8u);
  at(381);
  EXPECT_EQ(front(), 0u);
  at(200);
  EXPECT_EQ(front(), 0u);  // finished effects left the list
}

TEST_F(Effects, NumbersOnOneCellStack) {
  state.Events = {numberAt(1, "damage", 2, -12), numberAt(2, "damage", 2, -7), numberAt(3, "heal", 3, 0)};
  prepare();
  // Glyph quads: "-12" (shadow 0-2, colour 3-5), "-7" (6-7, 8-9), "+0" (10-13).
  ASSERT_EQ(front(), 14u);
  EXPECT_FLOAT_EQ(corner(batch, 3).y - corner(batch, 8).y, 14);
  EXPECT_FLOAT_EQ(corner(batch, 0).y - corner(batch, 3).y, 1);
  EXPECT_FLOAT_EQ(corner(batch, 0).x - corner(batch, 3).x, 1);
  EXPECT_FLOAT_EQ(corner(batch, 12).y, corner(batch, 3).y);
  // Rising 35 pixels a second, gone after 1249 ms.
  const float y0 = corner(batch, 3).y;
  at(1000);
  ASSERT_EQ(front(), 14u);
  EXPECT_FLOAT_EQ(y0 - corner(batch, 3).y, 35);
  at(1250);
  EXPECT_EQ(front(), 0u);
}

TEST_F(Effects, HiddenNumbersStillTimeTheHits) {
  state.Events = {castAt(1, 1, 2, 0, 0, 303), numberAt(2, "damage", 2, -3, 1)};
  engine.HidePoints = true;
  prepare();
  EXPECT_EQ(front(), 0u);
  EXPECT_EQ(engine.Impact(2), after(170));
  at(200);
  EXPECT_EQ(front(), 8u);  // the flash; the number left at its first drawing
  engine.HidePoints = false;
  EXPECT_EQ(front(), 8u);
}

TEST_F(Effects, ProjectileFliesThenTheFlashPlays) {
  artwork(5, "shot.png 0 0 0 1\n");
  state.Events = {castAt(1, 1, 2, 5, 30), numberAt(2, "damage", 2, -1, 1)};
  ASSERT_TRUE(engine.Needs(state));
  prepare();
  EXPECT_FALSE(engine.Needs(state));
  // From cell 0 to cell 2: 106 pixels to the right.
  engine.Advance(map, now, state);
  EXPECT_EQ(engine.Impact(2), after(400));
  at(200);
  batch.Vertices.clear();
  engine.DrawBehind(batch, map, now, 0, 0, 1, state);
  ASSERT_EQ(quads(batch), 1u);
  const arcPoint a = arc(30, 200, 106, 0);
  EXPECT_NEAR(corner(batch, 0).x, a.x, 1e-3);
  EXPECT_NEAR(corner(batch, 0).y, a.y - 10, 1e-3);
  at(400);
  batch.Vertices.clear();
  engine.DrawBehind(batch, map, now, 0, 0, 1, state);
  EXPECT_EQ(quads(batch), 8u);  // the flash, 10 pixels up at the target
  EXPECT_NEAR(batch.Vertices[1], -22 - 10, 1.5);
}

TEST_F(Effects, ChainOfCopies) {
  artwork(6, "a.png 0 0 0 100\n");
  state.Events = {castAt(1, 1, 2, 6, 40), numberAt(2, "damage", 2, -1, 1)};
  prepare();
  engine.Advance(map, now, state);
  EXPECT_EQ(engine.Impact(2), after(5 * 40));
  at(200);
  batch.Vertices.clear();
  engine.DrawBehind(batch, map, now, 0, 0, 1, state);
  // Copies 3, 4 and 5 are within their 100 ms; the last one at the target.
  ASSERT_EQ(quads(batch), 3u);
  EXPECT_FLOAT_EQ(corner(batch, 2).x, 106);
  EXPECT_FLOAT_EQ(corner(batch, 0).x, 106.0f * 3 / 5);
  at(5 * 40 + 100);
  EXPECT_EQ(behind(), 0u);
}

TEST_F(Effects, ArtworkAtTheCastersCell) {
  artwork(8, "a.png -2 -3 0 50\nb.png 1 1 50 50\n");
  CombatEvent e = castAt(1, 2, 30, 8, 10);
  e.Front = true;
  state.Events = {e};
  prepare();
  at(60);
  EXPECT_EQ(behind(), 0u);
  ASSERT_EQ(front(), 1u);
  // Fighter 2 stands on cell 2.
  EXPECT_FLOAT_EQ(corner(batch, 0).x, 106 + 1);
  EXPECT_FLOAT_EQ(corner(batch, 0).y, 1);
  at(100);
  EXPECT_EQ(front(), 0u);
}

TEST_F(Effects, FireworksOutOfCombat) {
  artwork(4, "a.png 0 0 0 100\n");
  state.combat().Active = false;
  state.Events = {castAt(1, 1, 2, 7, 20)};
  for (int64_t fx : {1, 2, 3, 4, 5, 6, 7, 4}) state.Fireworks.push_back({.Cell = 2, .Effect = fx, .At = after(10)});
  EXPECT_EQ(wanted(state), (std::vector<int64_t>{4, 7, 6, 5, 3, 2}));
  prepare();
  EXPECT_EQ(front(), 0u);
  at(50);
  EXPECT_EQ(front(), 2u);  // both fireworks of effect 4; the others have no frames
  EXPECT_EQ(behind(), 0u);
  state.combat().Active = true;
  EXPECT_EQ(front(), 0u);
}

TEST_F(Effects, BadArtwork) {
  const std::string dir = base::PathToUTF8(tree.ArtDir() / "vfx" / "9");
  for (const char* bad : {"sub/a.png 0 0 0 10\n", "a.png 0 0 0 0\n", "a.png 0 0 0 10\n\n", "a.png 0 0 10\n",
                          "../a.png 0 0 0 10\n", "a.png x 0 0 10\n"}) {
    artwork(9, bad);
    state.Events = {castAt(1, 1, 2, 9, 20)};
    view::Batch b;
    auto r = engine.Prepare(b, tree.ArtDir(), state);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(r.error().Message(), "bad spell frame in " + dir);
    // Tried once: a broken effect does not ask for another load.
    EXPECT_FALSE(engine.Needs(state)) << bad;
  }
  artwork(9, "a.png 0 0 0 10 extra values\nmissing.png 0 0 0 10\n");
  view::Batch b;
  auto r = engine.Prepare(b, tree.ArtDir(), state);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(base::ErrorKind::NotFound));
  // No frames.txt: no artwork and no error.
  state.Events = {castAt(1, 1, 2, 10, 20)};
  EXPECT_TRUE(engine.Prepare(b, tree.ArtDir(), state));
  EXPECT_FALSE(engine.Needs(state));
}

}  // namespace
}  // namespace vfx
