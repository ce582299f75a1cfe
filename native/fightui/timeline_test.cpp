/*
 * Tests the turn timeline in three ways: the slot layout as plain numbers, whole frames drawn on a
 * bench, and the fighter a pointer position selects. Most of the drawn tests share one fight of
 * three slots, whose fixed positions explain the pointer and pixel coordinates. A drawn test sets
 * the state, draws a frame with the pointer somewhere, then reads texts, pixels or capture. The
 * target tests need no drawn frame, only a screen object, an input and the fight.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "native/ui/keys.h"

namespace fightui {
namespace {

using testkit::FightState;

// Slots are given as id, x, y, scale and group width. The row ends at 742, so the first slot
// starts at 742 less the width: 742 - 96 = 646. A fighter followed by its summons carries the
// group width, 2 short of their summed slots: 34 + 28 - 2 = 60, or 88 with two summons.
TEST(Timeline, Layout) {
  const struct {
    const char* name;
    std::function<void(FightState&)> fighters;
    double width;
    std::vector<timelineSlot> slots;
  } cases[] = {
      {"fighter, its summon, fighter",
       [](FightState& f) { f.Fighter(1, 5, 5).Fighter(3, 5, 5, 1).Fighter(2, 5, 5); },
       96,
       {{1, 646, -37, 1, 60}, {3, 680, -35, 0.8, 0}, {2, 708, -37, 1, 0}}},
      {"two summons follow",
       [](FightState& f) { f.Fighter(1, 5, 5).Fighter(3, 5, 5, 1).Fighter(4, 5, 5, 1); },
       90,
       {{1, 652, -37, 1, 88}, {3, 686, -35, 0.8, 0}, {4, 714, -35, 0.8, 0}}},
      {"an id missing from the fighters leaves a gap",
       [](FightState& f) {
         f.Fighter(1, 5, 5).Fighter(2, 5, 5);
         // Id 99 has no fighter, so it yields no slot but keeps its 34 of width: fighter 2 starts
         // at 640 + 68 = 708.
         f.state.combat().Order = {1, 99, 2};
       },
       102,
       {{1, 640, -37, 1, 0}, {2, 708, -37, 1, 0}}},
      {"a summon leading the order",
       [](FightState& f) { f.Fighter(3, 5, 5, 1).Fighter(1, 5, 5); },
       62,
       {{3, 680, -35, 0.8, 0}, {1, 708, -37, 1, 0}}},
      {"no order", [](FightState&) {}, 0, {}},
  };
  for (const auto& c : cases) {
    FightState fs;
    c.fighters(fs);
    const online::Combat& f = fs.state.combat();
    EXPECT_EQ(timelineWidth(f), c.width) << c.name;
    const std::vector<timelineSlot> got = timelineSlots(f);
    // Stops here on a wrong count, since the loop below indexes the expected slots by the actual
    // size.
    ASSERT_EQ(got.size(), c.slots.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].id, c.slots[i].id) << c.name << " " << i;
      EXPECT_DOUBLE_EQ(got[i].x, c.slots[i].x) << c.name << " " << i;
      EXPECT_DOUBLE_EQ(got[i].y, c.slots[i].y) << c.name << " " << i;
      EXPECT_DOUBLE_EQ(got[i].scale, c.slots[i].scale) << c.name << " " << i;
      EXPECT_DOUBLE_EQ(got[i].group, c.slots[i].group) << c.name << " " << i;
    }
  }
}

// Fighter 1, its summon 3, fighter 2: slots at 646, 680 and 708.
FightState threeSlots() {
  FightState fs;
  // The turn is fighter 2's, which the pointer and shade tests depend on, and its 7/10 HP is what
  // the tooltip tests expect.
  fs.Fighter(1, 30, 40).Fighter(3, 5, 10, 1).Fighter(2, 7, 10).Started(2);
  return fs;
}

TEST(Timeline, ToggleWhereItSitsAndWhatItSays) {
  bench t;
  FightState fs = threeSlots();
  t.at(630, -15, fs.state);
  EXPECT_TRUE(t.drew("Masquer l'ordre de jeu")) << "the toggle sits at 628";
  EXPECT_TRUE(t.captures(630, -15, fs.state));
  t.at(630, -15, fs.state, true);
  EXPECT_TRUE(t.screen.HideTimeline);
  EXPECT_FALSE(t.drew("Masquer l'ordre de jeu")) << "drawn where the click moved it, away from the pointer";
  t.at(727, -15, fs.state);
  EXPECT_TRUE(t.drew("Afficher l'ordre de jeu"));
  // Hidden, it moves to 726 and the slots' area is the map's.
  EXPECT_FALSE(t.captures(630, -15, fs.state));
  // This point lies within the summon's slot, 680 to 704, which captured nothing once the row was
  // hidden.
  EXPECT_FALSE(t.captures(700, -30, fs.state));
  EXPECT_TRUE(t.captures(727, -15, fs.state));
  t.at(727, -15, fs.state, true);
  EXPECT_FALSE(t.screen.HideTimeline);
}

TEST(Timeline, TooltipNamesAndNumbers) {
  const struct {
    const char* name;
    std::function<void(FightState&, catalog::Catalog&)> setup;
    std::string tip;
  } cases[] = {
      {"a player", [](FightState&, catalog::Catalog&) {}, "Combattant 2   7/10 PV"},
      {"a monster of the catalogue",
       [](FightState& f, catalog::Catalog& cat) {
         f.state.combat().Fighters[2].Kind = online::KindMonster;
         f.state.combat().Fighters[2].Template = 40;
         cat.Monsters[40] = "Sanglier";
       },
       "Sanglier   7/10 PV"},
      {"a monster the catalogue does not name",
       [](FightState& f, catalog::Catalog& cat) {
         f.state.combat().Fighters[2].Kind = online::KindMonster;
         f.state.combat().Fighters[2].Template = 40;
         // The entry exists but is empty, which must read the same as no entry at all.
         cat.Monsters[40] = "";
       },
       "Monstre   7/10 PV"},
      {"a dead fighter keeps its tooltip",
       [](FightState& f, catalog::Catalog&) { f.state.combat().Fighters[2].Dead = true; }, "Combattant 2   7/10 PV"},
      {"a name that looks like a format",
       [](FightState& f, catalog::Catalog&) { f.state.combat().Fighters[2].Name = "%s%d"; }, "%s%d   7/10 PV"},
      {"life points lost", [](FightState& f, catalog::Catalog&) { f.state.combat().Fighters[2].HP = 5; },
       "Combattant 2   5/10 PV"},
  };
  for (const auto& c : cases) {
    // The tooltip is kept between frames: a frame of the first state
    // comes before the change, whose text must not be the kept one.
    bench t;
    FightState fs = threeSlots();
    t.at(720, -20, fs.state);
    c.setup(fs, t.cat);
    t.at(720, -20, fs.state);
    EXPECT_TRUE(t.drew(c.tip)) << c.name;
  }
}

TEST(Timeline, HPNumbers) {
  const struct {
    const char* name;
    int64_t hp, maxHP;
    bool dead;
    const char* shown;  // null: no number
  } cases[] = {
      {"plain", 7, 10, false, "7"},
      {"no maximum", 3, 0, false, nullptr},
      {"negative", -4, 10, false, "0"},
      {"dead", 7, 10, true, nullptr},
  };
  for (const auto& c : cases) {
    bench t;
    FightState fs;
    fs.Fighter(2, c.hp, c.maxHP, 0, c.dead).Started(2);
    // Leaves fighter 2 alone in the fight, so that no other slot can draw a number that the search
    // below would pick up.
    fs.state.combat().Fighters.erase(1);
    fs.state.combat().Order = {2};
    t.at(100, -300, fs.state);
    bool any = false;
    // When no number is expected, the search looks for "7" and "3", the HP of the dead case and of
    // the one without a maximum.
    for (const std::string& s : testkit::DrawnTexts(t.b)) any |= s == (c.shown ? c.shown : "7") || s == "3";
    EXPECT_EQ(any, c.shown != nullptr) << c.name;
    if (c.shown) {
      EXPECT_TRUE(t.drew(c.shown)) << c.name;
    }
  }
}

TEST(Timeline, Pictures) {
  bench t;
  FightState fs = threeSlots();
  fs.state.combat().Fighters[3].Dead = true;
  t.at(100, -300, fs.state);
  const imaging::Image img = t.picture();
  const imaging::RGBA item = testkit::FightArtColour("TimelineItem");
  // The summon's background shows between the fighter's slot and its summon's.
  EXPECT_EQ(bench::pixel(img, 678, -20), testkit::FightArtColour("TimelineItemSummonedBg"));
  // The living fighter's frame is plain, the dead summon's veiled.
  EXPECT_EQ(bench::pixel(img, 709, -36), item);
  // One unit inside the summon's corner, on the frame's edge and clear of the thumbnail, so the
  // veil is the only thing over the frame colour.
  const imaging::RGBA veiled = bench::pixel(img, 681, -34);
  EXPECT_LT(veiled.G, item.G / 2);
  // HP gauges: fighter 1 at 30/40 is red in its lower three quarters, white above.
  EXPECT_EQ(bench::pixel(img, 671, -10), (imaging::RGBA{216, 1, 1, 255}));
  EXPECT_EQ(bench::pixel(img, 671, -33), (imaging::RGBA{255, 255, 255, 255}));
  // The pointer over fighter 2, whose turn it is.
  EXPECT_EQ(bench::pixel(img, 720, -50), testkit::FightArtColour("TimelinePointer"));
}

TEST(Timeline, HoverDarkensTheLivingOnly) {
  for (bool dead : {false, true}) {
    bench t;
    FightState fs = threeSlots();
    fs.state.combat().Fighters[2].Dead = dead;
    t.at(100, -300, fs.state);
    // The sampled point is on the frame's edge, outside the thumbnail and the gauge, so only the
    // hover tint can change it.
    const imaging::RGBA before = bench::pixel(t.picture(), 709, -36);
    t.at(709, -36, fs.state);
    const imaging::RGBA hovered = bench::pixel(t.picture(), 709, -36);
    EXPECT_EQ(hovered == before, dead) << dead;
  }
}

TEST(Timeline, TurnTimeShadesOnlyTheCurrentSlot) {
  bench t;
  FightState fs = threeSlots();
  t.at(100, -300, fs.state);
  const imaging::Image fresh = t.picture();
  // Ten seconds for the turn, five of them gone: the lower half is shaded.
  fs.state.combat().Deadline = t.now.Add(std::chrono::seconds(10));
  // Draws once with the full ten seconds left, before the clock moves; otherwise the first frame
  // to see this deadline would have only five seconds left.
  t.at(100, -300, fs.state);
  t.now = t.now.Add(std::chrono::seconds(5));
  t.at(100, -300, fs.state);
  const imaging::Image shaded = t.picture();
  // Half the turn shades y -19.5 to -4 of the slot, so -15 is covered and -30 is not.
  EXPECT_NE(bench::pixel(shaded, 712, -15), bench::pixel(fresh, 712, -15)) << "lower half of fighter 2's picture";
  EXPECT_EQ(bench::pixel(shaded, 712, -30), bench::pixel(fresh, 712, -30)) << "its upper half";
  EXPECT_EQ(bench::pixel(shaded, 650, -10), bench::pixel(fresh, 650, -10)) << "fighter 1 is not shaded";
}

TEST(TimelineTarget, LivingFighterUnderThePointer) {
  const struct {
    const char* name;
    double x, y;
    // May be left empty, for cases that use the fight unchanged; the loop tests it before calling.
    std::function<void(FightState&, UI&, window::Input&)> setup;
    int64_t target;
  } cases[] = {
      {"fighter 2", 720, -20, {}, 2},
      {"fighter 1", 650, -20, {}, 1},
      {"the summon's box is smaller", 690, -5, {}, 0},
      {"the summon", 690, -20, {}, 3},
      {"dead", 720, -20, [](FightState& f, UI&, window::Input&) { f.state.combat().Fighters[2].Dead = true; }, 0},
      {"hidden", 720, -20, [](FightState&, UI& u, window::Input&) { u.HideTimeline = true; }, 0},
      {"leave confirmation", 720, -20, [](FightState&, UI& u, window::Input&) { u.leaving = true; }, 0},
      {"right button", 720, -20, [](FightState&, UI&, window::Input& in) { in.Right = true; }, 0},
      {"escape", 720, -20, [](FightState&, UI&, window::Input& in) { in.Pressed.Add(ui::key::Escape); }, 0},
      {"placement", 720, -20, [](FightState& f, UI&, window::Input&) { f.state.combat().Started = false; }, 0},
      {"no fight", 720, -20, [](FightState& f, UI&, window::Input&) { f.state.combat().Active = false; }, 0},
  };
  for (const auto& c : cases) {
    FightState fs = threeSlots();
    UI u;
    window::Input in = testkit::PointerAt(c.x, c.y, benchWidth, benchHeight);
    if (c.setup) c.setup(fs, u, in);
    const ui::Stage at = ui::StageFor(in.Width, in.Height);
    EXPECT_EQ(u.TimelineTarget(at.X, at.Y, at.Z, in, fs.state.combat()), c.target) << c.name;
  }
}

}  // namespace
}  // namespace fightui
