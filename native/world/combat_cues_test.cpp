/*
 * Checks the floating fight texts without a window, on times counted from one fixed origin. The
 * first tests feed hand-made events to cueState and compare rows, labels, shake offsets and
 * layouts with values worked out by hand. The later ones draw into a batch and judge the result by
 * the vertices it gathered, then use a small fight on an open board to check where cues are
 * anchored and that the list empties when the fight ends.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "native/world/combat_cues.h"
#include "native/world/scene_common.h"
#include "native/board/board_test_support.h"

namespace world {

namespace {

using namespace std::chrono_literals;

const base::Time t0 = base::FakeClock().Now();

// The value matters only to the two dodge labels and the cell only to anchoring, so most tests
// leave both at 0.
online::CombatEvent event(const char* kind, int64_t actor, int64_t value = 0, int64_t cell = 0) {
  online::CombatEvent e;
  e.Kind = kind;
  e.Actor = actor;
  e.Value = value;
  e.Cell = cell;
  return e;
}

TEST(CombatCues, RowsStackPerFighterWithinSixHundredMilliseconds) {
  struct added {
    base::Duration at;
    int64_t actor;
    int row;
  };
  // Cues are added in the listed order, which need not be the order of their starts. In the third
  // case 600 is 400 ms from 1000 and takes row 1; 399 is 601 ms from 1000 but 201 ms from 600, so
  // only row 1 is taken and it gets row 0. In the last case 700 is exactly 600 ms from 100, and
  // the strict comparison no longer counts that cue.
  const struct testCase {
    const char* name;
    std::vector<added> cues;
  } cases[] = {
      {"tackles 0.5 s apart stack, a third 0.7 s later is back on row 0", {{0ms, 1, 0}, {500ms, 1, 1}, {1200ms, 1, 0}}},
      {"two fighters at one moment both take row 0", {{0ms, 1, 0}, {0ms, 2, 0}, {0ms, 1, 1}}},
      {"a cue waiting ahead counts too", {{1000ms, 1, 0}, {600ms, 1, 1}, {399ms, 1, 0}}},
      {"a freed lower row is taken first", {{0ms, 1, 0}, {100ms, 1, 1}, {700ms, 1, 0}}},
  };
  for (const testCase& c : cases) {
    cueState s;
    for (const added& a : c.cues) ASSERT_TRUE(s.add(t0.Add(a.at), event("tackle", a.actor)));
    // Asserted before the loop below, which indexes both lists with the same k.
    ASSERT_EQ(s.list.size(), c.cues.size());
    for (size_t k = 0; k < c.cues.size(); ++k) EXPECT_EQ(s.list[k].row, c.cues[k].row) << c.name << " cue " << k;
  }
}

TEST(CombatCues, OnlyNotableKindsMakeCues) {
  cueState s;
  for (const char* kind : {"damage", "cast", "death", "heal", "ap", "mp", ""}) EXPECT_FALSE(s.add(t0, event(kind, 1)));
  for (const char* kind : {"tackle", "failure", "critical", "resistAP", "resistMP"})
    EXPECT_TRUE(s.add(t0, event(kind, 1)));
  // Five accepted kinds make five entries, so the refused ones left nothing behind.
  EXPECT_EQ(s.list.size(), 5u);
}

TEST(CombatCues, LabelsAndColours) {
  // A dodge of 0 or less loses its number instead of showing it, and a kind without a cue yields
  // the default label, empty and with alpha 0.
  const struct testCase {
    online::CombatEvent e;
    cueLabel want;
  } cases[] = {
      {event("tackle", 1), {"Taclé !", 255, 150, 60, 255}},
      {event("critical", 1), {"Coup critique !", 255, 214, 64, 255}},
      {event("failure", 1), {"Échec critique !", 200, 200, 214, 255}},
      {event("resistAP", 1, 2), {"Esquive 2 PA", 83, 175, 255, 255}},
      {event("resistAP", 1, 0), {"Esquive PA", 83, 175, 255, 255}},
      {event("resistMP", 1, 13), {"Esquive 13 PM", 125, 220, 67, 255}},
      {event("resistMP", 1, -3), {"Esquive PM", 125, 220, 67, 255}},
      {event("heal", 1, 5), {"", 0, 0, 0, 0}},
  };
  for (const testCase& c : cases) {
    const cueLabel l = label(cue{c.e, t0, 0});
    EXPECT_EQ(l.text, c.want.text) << c.e.Kind;
    EXPECT_EQ((std::array{l.r, l.g, l.b, l.a}), (std::array{c.want.r, c.want.g, c.want.b, c.want.a})) << c.e.Kind;
  }
}

TEST(CombatCues, ShakeSwingsThreeTimesAndDiesOutInThreeHundredMilliseconds) {
  cueState s;
  s.add(t0, event("tackle", 1));
  // Added after the tackle, so the backward search for the newest tackle has to step over it.
  s.add(t0, event("critical", 1));
  EXPECT_DOUBLE_EQ(s.shake(1, t0), 0);
  // 25 of 300 ms is a twelfth of the way, where 6 * pi / 12 is a quarter turn and the sine is 1.
  // At 75 ms the angle is three quarters of a turn and the sine -1.
  EXPECT_NEAR(s.shake(1, t0.Add(25ms)), 3 * (1 - 25.0 / 300), 1e-9);  // the first crest
  EXPECT_NEAR(s.shake(1, t0.Add(75ms)), -3 * (1 - 75.0 / 300), 1e-9);
  EXPECT_NEAR(s.shake(1, t0.Add(25ms).Add(999us)), s.shake(1, t0.Add(25ms)), 1e-12);  // whole milliseconds
  EXPECT_DOUBLE_EQ(s.shake(1, t0.Add(300ms)), 0);
  EXPECT_DOUBLE_EQ(s.shake(1, t0.Add(-10ms)), 0);
  EXPECT_DOUBLE_EQ(s.shake(2, t0.Add(25ms)), 0);

  // Only the newest tackle of the fighter counts, even while it waits.
  s.add(t0.Add(100ms), event("tackle", 1));
  // The new tackle starts 75 ms after this moment, so it gives 0 and hides the older one, which
  // would be at its crest.
  EXPECT_DOUBLE_EQ(s.shake(1, t0.Add(25ms)), 0);
  s.add(t0, event("tackle", 2));
  // Fighter 2's tackle is now the last entry but must not count for fighter 1, whose own newest
  // tackle is 25 ms old.
  EXPECT_NEAR(s.shake(1, t0.Add(125ms)), 3 * (1 - 25.0 / 300), 1e-9);
}

TEST(CombatCues, LayoutRisesClampsAndFades) {
  const cue tackle{event("tackle", 1), t0, 0};
  const cue stacked{event("tackle", 1), t0, 1};
  // The cue is held by reference, so tackle and stacked must outlive the table. With a text 100
  // wide at scale 1 the drawn width is 80: centred on 790 it would start at 750 and is pushed back
  // to 800 - 80 = 720. At scale 2 the width is 160 and the top 300 - 208 = 92.
  struct testCase {
    const char* name;
    const cue& c;
    base::Duration age;
    double ax, ay, scale, textWidth, width;
    double left, top, size, fade;
  } cases[] = {
      {"centred 104 above", tackle, 0ms, 400, 300, 1, 100, 800, 360, 196, 0.8, 1},
      {"one row higher", stacked, 0ms, 400, 300, 1, 100, 800, 360, 181, 0.8, 1},
      {"risen 12 after a second", tackle, 1000ms, 400, 300, 1, 100, 800, 360, 184, 0.8, 1},
      {"scaled", tackle, 0ms, 400, 300, 2, 100, 800, 320, 92, 1.6, 1},
      {"pushed in at the left", tackle, 0ms, 10, 300, 1, 100, 800, 0, 196, 0.8, 1},
      {"pushed in at the right", tackle, 0ms, 790, 300, 1, 100, 800, 720, 196, 0.8, 1},
      {"no window width, no clamp", tackle, 0ms, 10, 300, 1, 100, 0, -30, 196, 0.8, 1},
      {"held at the top", tackle, 0ms, 400, 50, 1, 100, 800, 360, 0, 0.8, 1},
      {"full until 1.2 s", tackle, 1200ms, 400, 300, 1, 100, 800, 360, 300 - 104 - 14.4, 0.8, 1},
      {"half faded at 1.35 s", tackle, 1350ms, 400, 300, 1, 100, 800, 360, 300 - 104 - 16.2, 0.8, 0.5},
  };
  for (const testCase& c : cases) {
    const cueLayout l = layoutCue(c.c, c.age, c.ax, c.ay, c.scale, c.textWidth, c.width);
    EXPECT_NEAR(l.left, c.left, 1e-9) << c.name;
    EXPECT_NEAR(l.top, c.top, 1e-9) << c.name;
    EXPECT_NEAR(l.size, c.size, 1e-9) << c.name;
    EXPECT_NEAR(l.fade, c.fade, 1e-9) << c.name;
    EXPECT_FALSE(l.rays) << c.name;
  }
}

TEST(CombatCues, CriticalBurstsAndFailureWobbles) {
  const cue critical{event("critical", 1), t0, 0};
  EXPECT_NEAR(layoutCue(critical, 0ms, 400, 300, 1, 100, 800).size, 0.8 * 1.45, 1e-9);
  // Halfway through the 140 ms of shrinking, half of the extra 0.45 is left, hence the factor
  // 1.225.
  EXPECT_NEAR(layoutCue(critical, 70ms, 400, 300, 1, 100, 800).size, 0.8 * 1.225, 1e-9);
  EXPECT_NEAR(layoutCue(critical, 140ms, 400, 300, 1, 100, 800).size, 0.8, 1e-9);
  EXPECT_TRUE(layoutCue(critical, 259ms, 400, 300, 1, 100, 800).rays);
  EXPECT_FALSE(layoutCue(critical, 260ms, 400, 300, 1, 100, 800).rays);
  // The larger text stays centred on the point.
  const cueLayout big = layoutCue(critical, 0ms, 400, 300, 1, 100, 800);
  EXPECT_NEAR(big.left + big.size * 100 / 2, 400, 1e-9);

  const cue failure{event("failure", 1), t0, 0};
  // Works the middle of the text back from its left edge and size, so the wobble can be compared
  // with the anchor at 400. It holds only while the window clamp does not move the text.
  const auto centre = [&](base::Duration age) {
    const cueLayout l = layoutCue(failure, age, 400, 300, 2, 100, 800);
    return l.left + l.size * 100 / 2;
  };
  EXPECT_NEAR(centre(0ms), 400, 1e-9);
  // Near its first crest at 71 ms: sin(71/45) is almost 1, times 4 x (1 - 71/360) x scale 2.
  EXPECT_GT(centre(71ms), 400 + 6.4);
  EXPECT_LT(centre(71ms), 400 + 6.5);
  // 212/45 is about 4.71, three quarters of a turn, so the sine is close to -1.
  EXPECT_LT(centre(212ms), 400);  // the swing back
  EXPECT_NEAR(centre(360ms), 400, 1e-9);
  // The swing's strength is held at 0 from 360 ms on; without that floor it would turn negative
  // and grow again.
  EXPECT_NEAR(centre(900ms), 400, 1e-9);
}

// A packed batch with the fallback font, to draw into.
struct drawn {
  drawn() { EXPECT_TRUE(b.Pack()); }
  size_t quads() const { return b.Vertices.size() / 48; }
  view::Batch b;
};

TEST(CombatCues, DrawPrunesOldCuesAndSkipsWaitingOrUnplacedOnes) {
  drawn d;
  cueState s;
  s.add(t0, event("tackle", 1));            // 1.5 s old at the drawing: removed
  s.add(t0.Add(1s), event("tackle", 2));    // drawn
  s.add(t0.Add(2s), event("critical", 3));  // waits for its effect
  s.add(t0.Add(1s), event("failure", 4));   // no anchor
  // Writes a point even where it returns false, so the test also relies on draw heeding the result
  // and not the coordinates.
  const auto anchor = [](const cue& c, double& x, double& y) {
    x = 300;
    y = 200;
    return c.event.Actor != 4;
  };
  s.draw(d.b, anchor, t0.Add(1500ms), 1, 800);
  // Only the expired cue is gone; the waiting one and the one without an anchor were skipped but
  // kept.
  ASSERT_EQ(s.list.size(), 3u);
  EXPECT_EQ(s.list[0].event.Actor, 2);
  // "Taclé !" twice, shadow and text, one quad a glyph (the blank draws none or one).
  const size_t glyphs = d.quads();
  EXPECT_GE(glyphs, 12u);
  EXPECT_LE(glyphs, 14u);

  // Once its start has come, the critical draws its ten rays as well.
  d.b.Vertices.clear();
  cueState one;
  one.add(t0, event("critical", 3));
  one.draw(d.b, anchor, t0, 1, 800);
  const size_t withRays = d.quads();
  d.b.Vertices.clear();
  // At 260 ms the rays have just ended while the same glyphs are still drawn, so the text cancels
  // out and the difference is the rays alone.
  one.draw(d.b, anchor, t0.Add(260ms), 1, 800);
  EXPECT_EQ(withRays - d.quads(), 10u);
}

// A fight on an open board, drawn at scale 1 from the origin.
struct cueFight {
  // Gives one living and one dead fighter besides fighter 1, who stands on cell 100. The list of
  // visible figures starts empty, so anchors come from cells until a test adds a figure.
  cueFight() {
    board::addFighter(state, 2, 120, 1);
    board::addFighter(state, 3, 130, 1).Dead = true;
  }
  std::optional<view::Point> anchor(int64_t actor, int64_t cell) const {
    double x = 0, y = 0;
    if (!cueAnchor(cue{event("tackle", actor, 0, cell), t0, 0}, visible, state, &map, 0, 0, 1, x, y)) {
      return std::nullopt;
    }
    return view::Point{x, y};
  }
  void draw(base::Time now) { drawCues(cues, batch, visible, state, &map, 0, 0, 1, 1200, now); }

  maps::Map map = board::openMap(15, 17);
  online::State state = board::ownTurn(100);
  std::vector<figure> visible;
  cueState cues;
  view::Batch batch;
};

TEST(CombatCues, AnchorIsTheFigureElseTheFightersCellElseTheEventsCell) {
  cueFight c;
  figure shown;
  shown.ID = 2;
  shown.at = {11, 22};
  c.visible.push_back(shown);
  // In the last column -1 stands for the figure's own point and nullopt for no anchor; other
  // values are the cell whose feet point is expected.
  const struct testCase {
    const char* name;
    int64_t actor, cell;
    std::optional<int> at;
  } cases[] = {
      {"a visible figure", 2, 5, -1},
      {"a fighter not drawn: its own cell", 1, 5, 100},
      {"a dead fighter: the event's cell", 3, 5, 5},
      {"not a fighter: the event's cell", 9, 7, 7},
      {"a cell outside the map", 9, 100000, std::nullopt},
      {"a negative cell", 9, -1, std::nullopt},
  };
  for (const testCase& t : cases) {
    const auto got = c.anchor(t.actor, t.cell);
    // Comparing presence first makes the later read of the expected cell valid, since it is
    // reached only when both have a value.
    ASSERT_EQ(got.has_value(), t.at.has_value()) << t.name;
    if (!got) continue;
    const view::Point want = *t.at < 0 ? shown.at : feet(c.map, *t.at, 0, 0, 1);
    EXPECT_DOUBLE_EQ(got->X, want.X) << t.name;
    EXPECT_DOUBLE_EQ(got->Y, want.Y) << t.name;
  }
}

TEST(CombatCues, NoCueOutlivesTheFight) {
  cueFight c;
  EXPECT_TRUE(c.batch.Pack());
  c.cues.add(t0, event("tackle", 1));
  c.draw(t0.Add(100ms));
  EXPECT_EQ(c.cues.list.size(), 1u);
  EXPECT_FALSE(c.batch.Vertices.empty());
  // Cleared so that the last check sees only what the second drawing adds.
  c.batch.Vertices.clear();
  c.state.combat().Active = false;
  // The cue is only 200 ms old here, far from its 1.5 s limit, so it can vanish only because the
  // fight is no longer active.
  c.draw(t0.Add(200ms));
  EXPECT_TRUE(c.cues.list.empty());
  EXPECT_TRUE(c.batch.Vertices.empty());
}

}  // namespace

}  // namespace world
