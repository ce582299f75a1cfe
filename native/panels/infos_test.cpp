/*
 * Checks the fighter's buff window from its input to its pixels: when it takes or closes on input,
 * which rows and label lines buffs and states give, and what a draw leaves in the batch. Input and
 * row tests call the methods directly on small hand-made values. Drawing tests go through
 * infosDesk, which takes the pointer in window units and empties the batch before each draw, so an
 * assertion sees the last frame alone. The scroll offset lives in the desk's PlayerInfos and
 * carries over from one draw to the next, so the order of draws within a test matters.
 */
#include <gtest/gtest.h>

#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Value and High keep their defaults, so the effect texts differ by id and special alone.
online::CombatBuff buff(int64_t id, int64_t spell, int64_t turns, int64_t special = 0) {
  online::CombatBuff b;
  b.ID = id;
  b.Spell = spell;
  b.Turns = turns;
  b.Special = special;
  return b;
}

TEST(PlayerInfos, CaptureClosesWhatCannotBeShown) {
  // The banner at (0, 557) with scale 1: the window covers x 416..732 and
  // y 332..518 of the client.
  const ui::Stage at{0, 557, 1};
  struct tc {
    std::string name;
    bool active, started, dead, known;
    double scale;
    double x, y;
    bool click, escape;
    bool taken;
    int64_t id;  // after
  };
  // The pointer is in client pixels. The close box case, (712, 340), becomes u = 712 and v = 340 -
  // 557 = -217, inside 710..726 by -219..-203. At x = 732 the pointer is on the first column past
  // the window.
  const std::vector<tc> cases = {
      {"not active", false, true, false, true, 1, 500, 400, false, false, false, 0},
      {"not started", true, false, false, true, 1, 500, 400, false, false, false, 0},
      {"dead", true, true, true, true, 1, 500, 400, false, false, false, 0},
      {"missing", true, true, false, false, 1, 500, 400, false, false, false, 0},
      {"no scale", true, true, false, true, 0, 500, 400, false, false, false, 0},
      {"inside", true, true, false, true, 1, 500, 400, false, false, true, 5},
      {"click inside", true, true, false, true, 1, 500, 400, true, false, true, 5},
      {"outside", true, true, false, true, 1, 100, 400, true, false, false, 5},
      {"right edge excluded", true, true, false, true, 1, 732, 400, false, false, false, 5},
      {"close box", true, true, false, true, 1, 712, 340, true, false, true, 0},
      {"escape", true, true, false, true, 1, 100, 100, false, true, true, 0},
  };
  for (const tc& t : cases) {
    online::Combat combat;
    combat.Active = t.active;
    combat.Started = t.started;
    // Indexing the map would create the fighter, so the missing case must not touch it.
    if (t.known) combat.Fighters[5].Dead = t.dead;
    PlayerInfos infos;
    infos.Open(5);
    // Set after Open, which resets the offset for a new fighter. A value other than 0 makes the
    // reset on closing visible.
    infos.first = 2;
    window::Input in;
    in.X = int64_t(t.x);
    in.Y = int64_t(t.y);
    in.Clicked = t.click;
    if (t.escape) in.Pressed.Add(ui::key::Escape);
    ui::Stage stage = at;
    stage.Z = t.scale;
    EXPECT_EQ(infos.Capture(stage, in, combat), t.taken) << t.name;
    EXPECT_EQ(infos.ID, t.id) << t.name;
    EXPECT_EQ(infos.first, t.id == 0 ? 0 : 2) << t.name;
  }
  PlayerInfos closed;
  online::Combat combat;
  combat.Active = combat.Started = true;
  combat.Fighters[0] = {};
  EXPECT_FALSE(closed.Capture(at, {}, combat)) << "a closed window takes nothing";
}

TEST(FighterEffects, RowsOfBuffsThenUncarriedStates) {
  Panel p;
  catalog::Catalog cat;
  cat.Spells[17] = "Flamme";
  p.art.catalog = &cat;
  rankInfo first;
  first.desc = "Brûle la cible.";
  // The key pairs the spell with rank 1, the one rank effectRows looks up.
  p.ranks = std::make_shared<rankTable>(rankTable{{{17, 1}, first}});
  online::Fighter f;
  // The second buff carries state 8, and the last two cover turns of 0 and -1, which both show no
  // duration. Spell 0 is not in the catalogue, so its rows fall back to "Effet".
  f.Buffs = {buff(99, 17, 3), buff(950, 0, 1, 8), buff(98, 0, 0), buff(97, 17, -1)};
  // State 8 is already carried by a buff, so only 9 adds a row: 4 + 1 = 5.
  f.States = {8, 9};
  const std::vector<effectRow> rows = p.effectRows(f);
  ASSERT_EQ(rows.size(), 5u) << "four buffs, then the state no buff carries";
  EXPECT_EQ(rows[0].name, "Flamme");
  EXPECT_EQ(rows[0].tip, "Brûle la cible.");
  EXPECT_EQ(rows[0].duration, "3 tours");
  EXPECT_EQ(rows[1].duration, "1 tour");
  EXPECT_EQ(rows[1].description, "Effet") << "no name and no description";
  EXPECT_EQ(rows[2].duration, "");
  EXPECT_EQ(rows[3].duration, "");
  EXPECT_EQ(rows[4].description, "État");
  EXPECT_EQ(p.FighterEffects(f),
            (std::vector<std::string>{"Flamme (3 tours)", "Effet (1 tour)", "Effet", "Flamme", "État"}));
  p.art.catalog = nullptr;
  EXPECT_EQ(p.effectRows(f)[0].name, "") << "no catalogue, no names";
}

// The window on a 742 x 557 client with the banner at (0, 557), scale 1:
// window units are client pixels less (416, 332).
struct infosDesk {
  testkit::ScreenFrame s{742, 557};
  artFolder art;
  bufficons::Icons icons;
  Panel p;
  PlayerInfos infos;
  online::Fighter f;
  infosDesk() {
    // Buff 99 is the id given an icon here, which is why the drawing tests build their buffs with
    // it.
    art.write("bufficons/index.txt", "99 3-7\n");
    art.png("bufficons/3-7.png", 10, 10);
    s.batch = view::Batch{};
    EXPECT_TRUE(icons.Prepare(s.batch, art.path()));
    EXPECT_TRUE(s.batch.Pack());
    s.batch.TraceTexts();
    infos.Open(5);
  }
  // Takes the pointer in window units. With the stage at (0, 557) and scale 1 the origin is 416
  // and 557 - 225 = 332.
  void draw(double x, double y, int64_t wheel = 0) {
    s.batch.Vertices.clear();
    s.batch.ClearTexts();
    s.in.X = int64_t(416 + x);
    s.in.Y = int64_t(332 + y);
    s.in.Wheel = wheel;
    p.DrawPlayerInfos(infos, s.batch, icons, "Bob", 5, {0, 557, 1}, s.in, f);
  }
};

TEST(PlayerInfosWindow, RowsNarrowForTheScrollBar) {
  struct tc {
    size_t buffs;
    double width;
  };
  // Four rows fit without a scroll bar; the fifth brings it in and takes 12 units of width.
  for (const tc& t : {tc{4, 310}, tc{5, 298}}) {
    infosDesk d;
    d.f.Buffs.assign(t.buffs, buff(99, 0, 2));
    d.draw(0, 0);
    bool row = false;
    for (const quad& q : quads(d.s.batch)) {
      // Looks for the background of the first row: left 416 + 3 = 419, top 332 + 25 = 357, right
      // edge 729 or 717 by the expected width.
      row =
          row || (std::abs(q.x0 - 419) < 1e-3 && std::abs(q.y0 - 357) < 1e-3 && std::abs(q.x1 - 419 - t.width) < 1e-3);
    }
    EXPECT_TRUE(row) << t.buffs << " buffs";
    EXPECT_TRUE(testkit::Drew(d.s.batch, "Effets Bob (Niv.5)"));
  }
}

TEST(PlayerInfosWindow, IconsOnlyForBuffRowsAndTheTooltipAbove) {
  infosDesk d;
  d.f.Buffs = {buff(99, 0, 2)};
  d.f.States = {4};
  d.draw(50, 40);
  // The 16 x 16 icon of the first row at (7, 29).
  size_t icons = 0;
  for (const quad& q : quads(d.s.batch)) {
    // Size alone identifies the icon: the 10 x 10 picture is drawn as 16 x 16, while the close
    // button is 12 x 12.
    icons += std::abs(q.x1 - q.x0 - 16) < 1e-3 && std::abs(q.y1 - q.y0 - 16) < 1e-3;
  }
  EXPECT_EQ(icons, 1u) << "the state row has no icon";
  EXPECT_TRUE(testkit::Drew(d.s.batch, "État"));
  EXPECT_TRUE(testkit::Drew(d.s.batch, "2 tours"));
}

TEST(PlayerInfosWindow, HundredsOfBuffsScrollFourRows) {
  infosDesk d;
  // Buff i lasts i turns, so a duration on screen tells which row was drawn.
  for (int i = 0; i < 300; ++i) d.f.Buffs.push_back(buff(99, 0, i));
  // Turning the wheel by -1000 asks for offset 1000, which is brought back to 300 - 4 = 296, the
  // last full page.
  d.draw(100, 60, -1000);
  EXPECT_EQ(d.infos.first, 296);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "299 tours"));
  // Holds only while rows out of view write no text; 300 written rows would go far past it.
  EXPECT_LT(d.s.batch.Texts().size(), 40u);
  // y = 300 lies below the list, which spans 25..165.
  d.draw(100, 300, 5);
  EXPECT_EQ(d.infos.first, 296) << "the wheel outside the list does nothing";
  d.f.Dead = true;
  d.draw(100, 60);
  EXPECT_TRUE(d.s.batch.Vertices.empty()) << "a dead fighter is not drawn";
}

}  // namespace
}  // namespace panels
