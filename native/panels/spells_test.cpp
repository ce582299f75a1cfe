/*
 * Checks the spell figures and texts, the book, the preview, the level comparison, the information
 * window and the creation summaries against expected values, mostly from tables of cases. The
 * figure tests call the functions directly with a hand-built panel and state. The window tests go
 * through a desk that sets the pointer, buttons and keys, runs a frame and then reads the drawn
 * quads and texts, the panel's fields or the recorded requests. Input therefore has to be set
 * before the frame that should see it. The last test sends the clicks to a live session fixture
 * and compares the packets written.
 */
#include "native/panels/spells.h"

#include <gtest/gtest.h>

#include "native/online/session_test_support.h"
#include "native/panels/data.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"

namespace panels {
namespace {

// Builds a table record with fixed figures, so a test names just what it varies. The expected
// values further down rest on them: 4 AP, range 1 to 6, critical 50, failure 100. The book's type
// filter reads classID, and an empty critical string means a level without critical effects.
rankInfo level(int64_t minLevel, int64_t classID = 0, std::string normal = "", std::string critical = "") {
  rankInfo r;
  r.classID = classID;
  r.desc = "Une boule de feu.";
  r.effects = {std::move(normal), std::move(critical)};
  r.ap = 4;
  r.near = 1;
  r.far = 6;
  r.crit = 50;
  r.fail = 100;
  r.perTurn = 2;
  r.perTarget = 1;
  r.minLevel = minLevel;
  r.flags = {true, true, false, false, false};
  return r;
}

// A server record for one level of a spell.
void serverRank(online::State& s, int64_t spell, int64_t slot, online::SpellRank r) {
  // The records go into a new array that replaces the old pointer, so a view of the earlier ranks
  // is not changed underneath. The slot counts from 1 to 6; 0 would index far outside the array.
  auto ranks = std::make_shared<std::array<online::SpellRank, 6>>();
  // Levels set by an earlier call are carried over; without an entry, or with a null one, the
  // other five stay default records.
  if (auto it = s.spellRanks.find(spell); it != s.spellRanks.end() && it->second) *ranks = *it->second;
  (*ranks)[size_t(slot - 1)] = r;
  s.spellRanks[spell] = ranks;
}

// The slot is where the server's record is stored and the rank is the level it claims for itself.
// Both must match the level asked for: a record in slot 2 that says rank 3 is ignored and the
// table's 4 AP stand instead of the server's 6.
TEST(SpellFigures, TheServersRecordReplacesTheTablesFigures) {
  Panel p;
  p.ranks = std::make_shared<rankTable>(rankTable{{{3, 2}, level(10, 4, "100,1,5,0,0,0")}});
  online::SpellRank server;
  server.Rank = 2;
  server.Cost = 6;
  server.MaxRange = 9;
  server.Level = 15;
  server.Stop = true;
  server.Effects = {"101,1,1,0,0,0", ""};
  struct tc {
    std::string name;
    int64_t spell, level, slot, rank;
    bool found;
    int64_t ap, classID;
    std::string desc;
  };
  // The server's record carries neither class ID nor description, so those still come from the
  // table in the second case, and are 0 and empty when the table lacks level 4.
  const std::vector<tc> cases = {
      {"table only", 3, 2, 0, 0, true, 4, 4, "Une boule de feu."},
      {"server record", 3, 2, 2, 2, true, 6, 4, "Une boule de feu."},
      {"server record of the wrong level", 3, 2, 2, 3, true, 4, 4, "Une boule de feu."},
      {"table lacks the level", 3, 4, 4, 4, true, 6, 0, ""},
      {"neither", 3, 5, 0, 0, false, 0, 0, ""},
  };
  for (const tc& t : cases) {
    online::State s;
    // Slot 0 stands for no server record at all.
    if (t.slot) {
      online::SpellRank r = server;
      r.Rank = t.rank;
      serverRank(s, t.spell, t.slot, r);
    }
    const auto [r, found] = spellRank(p, s, t.spell, t.level);
    EXPECT_EQ(found, t.found) << t.name;
    EXPECT_EQ(r.ap, t.ap) << t.name;
    EXPECT_EQ(r.classID, t.classID) << t.name;
    EXPECT_EQ(r.desc, t.desc) << t.name;
    if (t.name == "server record") {
      EXPECT_EQ(r.minLevel, 15);
      EXPECT_TRUE(r.flags[4]) << "the stop flag ends the turn";
      EXPECT_EQ(r.effects[0], "101,1,1,0,0,0");
    }
  }
  // The table holds spell 3 at level 2 only, and the required level is read from level 1, so the
  // answer is 0.
  online::State s;
  EXPECT_EQ(spellLevel(p, s, 3), 0) << "no level 1";
}

// The book's figures differ from the effective ones in two ways: a range boost counts when
// positive, and the failure is the level's own 100.
TEST(SpellFigures, BookFiguresTakeThePositiveRangeBoostAndTheOwnFailure) {
  const rankInfo r = level(1, 0, "100,1,5,0,0,0", "100,2,6,0,0,0");
  struct tc {
    int64_t boost;
    int64_t far;
  };
  // The record's far range is 6: a boost of 3 gives 9, while 0 and -2 both leave 6, so a negative
  // boost never shortens the range here.
  for (const tc& t : {tc{3, 9}, tc{0, 6}, tc{-2, 6}}) {
    online::State s;
    s.SpellBoosts[7] = {};
    s.SpellBoosts[7][0] = t.boost;
    EXPECT_EQ(display(r, 7, s).Far, t.far) << t.boost;
    EXPECT_EQ(display(r, 7, s).Failure, 100);
  }
  online::State s;
  // Just the critical effects are cleared, the chance of 50 stays in the record, so the 0 comes
  // from the missing effects.
  rankInfo noCritical = r;
  noCritical.effects[1].clear();
  EXPECT_EQ(effective(noCritical, 7, s).Critical, 0) << "no critical effects, no critical chance";
  EXPECT_GT(effective(r, 7, s).Critical, 0);
}

// A near range of 0 is left out and the far one stands alone, but equal ends from 1 up are still
// written as a pair. Odds of zero or less have no fraction and read as a dash.
TEST(SpellFigures, RangeAndOddsTexts) {
  Panel p;
  EXPECT_EQ(spellRange(p, 0, 0), "0");
  EXPECT_EQ(spellRange(p, 0, 5), "5");
  EXPECT_EQ(spellRange(p, 1, 1), "1 à 1");
  EXPECT_EQ(spellOdds(50), "1/50");
  EXPECT_EQ(spellOdds(0), "-");
  EXPECT_EQ(spellOdds(-4), "-");
}

// No effect table is loaded, so the rows fall back to "Effet" and the number. What is tested is
// the splitting of the list and the words added around the label.
TEST(SpellFigures, EffectRows) {
  Panel p;
  catalog::Catalog cat;
  cat.Monsters[36] = "Broutard";
  p.art.catalog = &cat;
  // The element letter comes from the text table: F gives the fire icon, X matches none. A row
  // without an icon still gets an empty name, which keeps lines and icons the same length.
  p.texts = std::make_shared<textTable>(textTable{{"element100", "F"}, {"element98", "X"}});
  struct tc {
    std::string name;
    std::string effects;
    std::vector<std::string> lines;
    std::vector<std::string_view> icons;
  };
  // An effect needs at least six comma-separated parts; the fifth is the turns, the sixth the
  // chance, the seventh the dice. So 98,1,0,0,2,0 lasts 2 turns and 98,1,0,0,0,50 has a 50 %
  // chance, while chances of 0 and 100 are not written. Parts that are not numbers read as 0 and
  // still give a row; empty or short entries between semicolons give none.
  const std::vector<tc> cases = {
      {"five parts give nothing", "100,1,5,0,0", {}, {}},
      {"empty list", "", {}, {}},
      {"undescribed", "100,1,5,0,0,0", {"Effet 100"}, {"IconFireDommage"}},
      {"summon of a known monster", "181,36,1,0,0,0", {"Invoque Broutard"}, {""}},
      {"summon of an unknown one", "181,37,1,0,0,0", {"Effet 181"}, {""}},
      {"two turns", "98,1,0,0,2,0", {"Effet 98 (2 tours)"}, {""}},
      {"one turn", "98,1,0,0,1,0", {"Effet 98 (1 tour)"}, {""}},
      {"never ends", "98,1,0,0,-1,0", {"Effet 98 (infini)"}, {""}},
      {"a chance", "98,1,0,0,0,50", {"50 %   Effet 98"}, {""}},
      {"certain", "98,1,0,0,0,100", {"Effet 98"}, {""}},
      {"bad numbers", "x,y,z,0,w,v,1d6", {"Effet 0"}, {""}},
      {"several", "100,1,5,0,0,0;;98,1,0,0,0,0,1d4+2,extra", {"Effet 100", "Effet 98"}, {"IconFireDommage", ""}},
  };
  for (const tc& t : cases) {
    const effectLines out = spellRows(p, t.effects);
    EXPECT_EQ(out.lines, t.lines) << t.name;
    EXPECT_EQ(out.icons, t.icons) << t.name;
  }
}

// The table's text takes its figures from the effect: 100,1,5 fills #1 with 1 and #2 with 5. When
// #1 has nothing to show, the piece in braces goes too, so -1 and 5 leave "5 dégâts".
TEST(SpellFigures, EffectRowsDescribedByTheEffectTable) {
  Panel p;
  Effects table;
  table.rows[100] = {100, "#1{~1~2 à }#2 dégâts", "-"};
  table.rows[181] = {181, "Invoque #3", "/"};
  p.art.effects = std::make_shared<Effects>(table);
  struct tc {
    std::string name;
    bool dice;
    std::string effects;
    std::string line;
  };
  // With the dice setting on, the seventh part takes the place of both figures, so 1d5+0 replaces
  // "1 à 5". #3 is the fourth part, 36 in the last case, and stays a number because no catalogue
  // can name it.
  const std::vector<tc> cases = {
      {"figures", false, "100,1,5,0,0,0", "1 à 5 dégâts"},
      {"dice off", false, "100,1,5,0,0,0,1d5+0", "1 à 5 dégâts"},
      {"dice on", true, "100,1,5,0,0,0,1d5+0", "1d5+0 dégâts"},
      {"a negative figure describes as nothing", false, "100,-1,5,0,0,0", "5 dégâts"},
      {"no monster name without a catalogue", false, "181,0,0,36,0,0", "Invoque 36"},
  };
  for (const tc& t : cases) {
    // One panel serves all cases, so the setting has to be written each time or the previous
    // case's value would remain.
    p.DiceDamage = t.dice;
    EXPECT_EQ(spellRows(p, t.effects).lines, std::vector<std::string>{t.line}) << t.name;
  }
  // A buff's negative value is written by its magnitude, a negative high
  // figure with its sign, which the table does not read.
  online::Fighter f;
  f.Buffs = {online::CombatBuff{.ID = 100, .Value = -3, .High = -7}};
  EXPECT_EQ(p.effectRows(f)[0].description, "3 dégâts");
}

// A raise costs as many points as the current level: 2 points suffice from level 2 but not from
// level 3. The required level is that of the next level, hence 30 for a spell at level 3.
TEST(SpellFigures, UpgradeReasonsInOrder) {
  Panel p;
  p.ranks = std::make_shared<rankTable>(
      rankTable{{{1, 1}, level(1)}, {{1, 2}, level(1)}, {{1, 3}, level(1)}, {{1, 4}, level(30)}, {{2, 1}, level(1)}});
  struct tc {
    std::string name;
    int64_t spell, level, points, charLevel;
    std::string reason;
  };
  // Spell 1 has no level 7 either, so the first case also shows that the maximum is checked before
  // a missing next level.
  const std::vector<tc> cases = {
      {"level 6", 1, 6, 99, 99, "Niveau maximum"},
      {"no next level", 2, 1, 99, 99, "Niveau indisponible"},
      {"level required", 1, 3, 99, 20, "Niveau 30 requis"},
      {"points of a level-2 spell", 1, 2, 2, 99, ""},
      {"points of a level-3 spell", 1, 3, 2, 99, "Points insuffisants"},
  };
  for (const tc& t : cases) {
    online::State s;
    s.SpellPoints = t.points;
    s.Level = t.charLevel;
    EXPECT_EQ(upgradeReason(p, t.spell, t.level, s), t.reason) << t.name;
  }
  // Without a spell-level table neither a missing next level nor a required one can be told, so
  // level 1 passes with 1 point and level 2, which costs 2, does not.
  Panel empty;
  online::State s;
  s.SpellPoints = 1;
  EXPECT_EQ(upgradeReason(empty, 9, 1, s), "") << "without a table only the points count";
  EXPECT_EQ(upgradeReason(empty, 9, 2, s), "Points insuffisants");
}

// %1 is the cost, %2 the name and %3 the next level, so level 2 gives 3 and 2 pt. Filling in one
// pass matters because a name may itself contain such marks.
TEST(SpellFigures, BoostTextFillsInOnePass) {
  Panel p;
  EXPECT_EQ(boostText(p, "CLICK_HERE_FOR_SPELL_BOOST", 2, "Flamme"), "Flamme niv. 3 (2 pt) ?");
  EXPECT_EQ(boostText(p, "CLICK_HERE_FOR_SPELL_BOOST", 2, "%1 et %3"), "%1 et %3 niv. 3 (2 pt) ?")
      << "the name is not replaced again";
  // A backslash followed by n in the text table comes out as a real line break.
  p.texts = std::make_shared<textTable>(textTable{{"CLICK_HERE_FOR_SPELL_BOOST", "Monter %2\\nvers %3 : %1"}});
  EXPECT_EQ(boostText(p, "CLICK_HERE_FOR_SPELL_BOOST", 4, "Flamme"), "Monter Flamme\nvers 5 : 4");
}

// Type 0 is the panel's default filter. Spell 4 is the one class spell listed ahead of time, as
// its level 20 is above the character's 15.
TEST(SpellBook, VisibleSpellsByType) {
  Panel p;
  p.ranks = std::make_shared<rankTable>(rankTable{{{1, 1}, level(1, 0)},
                                                  {{2, 1}, level(1, 2)},
                                                  {{3, 1}, level(1, -1)},
                                                  {{4, 1}, level(20, 0)},
                                                  {{5, 1}, level(5, 0)},
                                                  {{6, 1}, level(3, 0)}});
  p.classSpells = std::make_shared<classSpellTable>(classSpellTable{{8, {4, 1, 5, 7, 3}}});
  online::State s;
  s.Class = 8;
  s.Level = 15;
  s.Spells = {{6, 1, 63}, {2, 1, 1}, {1, 1, 2}, {3, 1, 3}};
  auto ids = [&] {
    std::vector<int64_t> out;
    for (const online::Spell& sp : visibleSpells(p, s)) out.push_back(sp.ID);
    return out;
  };
  // Known spells of the type (6 and 1; 2 is of type 2, 3 never shows), then
  // the class spells out of reach (4 needs 20; 1 is known; 5 is reached; 7
  // has no level), by required level.
  EXPECT_EQ(ids(), (std::vector<int64_t>{1, 6, 4}));
  // -1 lists every type, yet spell 3 stays out because its own class ID is -1.
  p.types.spell = -1;
  EXPECT_EQ(ids(), (std::vector<int64_t>{2, 1, 6, 4})) << "equal levels keep the known spells' order";
  p.types.spell = 2;
  EXPECT_EQ(ids(), (std::vector<int64_t>{2}));
  p.types.spell = 0;
  // Hiding future spells drops spell 4 and leaves the known ones.
  p.HideFutureSpells = true;
  EXPECT_EQ(ids(), (std::vector<int64_t>{1, 6}));
  // The panel here has no class spells either, so the four are the known ones, spell 3 included:
  // without a record nothing marks it as hidden.
  const std::vector<online::Spell> listed = visibleSpells(Panel{}, s);
  EXPECT_EQ(listed.size(), 4u) << "without a table every spell is of type 0";
}

// The spell book on the 742 x 557 stage: window units are client pixels
// less (396, 29).
struct bookDesk : flash {
  // Twelve spells have all six levels, and level 1 lacks critical effects so that the preview's
  // disabled tab can be tested. Character level 30 and 3 points allow a raise from level 2 or 3;
  // tests that need a refusal lower the points or raise the spell.
  bookDesk() {
    p.Kind = "spells";
    p.Session = &r.sets;
    s.state.Level = 30;
    s.state.SpellPoints = 3;
    rankTable t;
    for (int64_t id = 1; id <= 12; ++id) {
      for (int64_t lv = 1; lv <= 6; ++lv) t[{id, lv}] = level(1, 0, "100,1,5,0,0,0", lv == 1 ? "" : "100,2,6,0,0,0");
    }
    p.ranks = std::make_shared<rankTable>(t);
  }
  void at(double x, double y) { point(396 + x, 29 + y); }
  void clickAt(double x, double y) {
    at(x, y);
    s.in.Clicked = true;
  }
  // Fills the known spells with ids from 1 at one level. Ids above 12 have no record in the table,
  // but the book lists them all the same, which the scrolling tests rely on.
  void spells(size_t n, int64_t lv = 2) {
    s.state.Spells.clear();
    for (size_t i = 0; i < n; ++i) s.state.Spells.push_back({int64_t(i + 1), lv, 63});
  }
};

// The top of the first row in window units; the rows follow 30 apart, so row0 + 30 * 2 + 5 lies in
// the third.
constexpr double row0 = 94.9;

// Ten rows fill the full 300 units. An eleventh makes the list scroll and takes 12 units from each
// row's width. The pointer rests on the first row to give it the gold quad that is measured.
TEST(SpellBook, TenRowsFitElevenScroll) {
  struct tc {
    size_t n;
    double width;
  };
  for (const tc& t : {tc{10, 300}, tc{11, 288}}) {
    bookDesk d;
    d.spells(t.n);
    d.at(100, row0 + 5);
    d.frame();
    bool row = false;
    // The row starts 10 units inside the window, at client x 406, and the window's top of 29 is
    // taken off y before comparing.
    for (const quad& q : quads(d.s.batch)) {
      row = row || (std::abs(q.x0 - 406) < 1e-3 && std::abs(q.y0 - 29 - row0) < 1e-2 &&
                    std::abs(q.x1 - 406 - t.width) < 1e-3 && q.c == palette::gold);
    }
    EXPECT_TRUE(row) << t.n << " spells";
  }
}

// Each case hovers first and clicks second, so the hint and the request are checked apart. Offline
// the raise box keeps its hint but sends nothing, while the lower box loses both.
TEST(SpellBook, ButtonsBySessionLevelFightAndPoints) {
  const std::string lower = "Baisser le sort d\u2019un niveau et récupérer 1 point(s).";
  struct tc {
    std::string name;
    bool session, fight;
    int64_t lv, points;
    double x;  // the lower box at E - 33, the plus box at E - 17
    std::string hint;
    std::string call;  // the click's request
  };
  // Lowering gives back what the raise had cost, so a spell at level 2 returns 1 point. At level
  // 1, in a fight or offline the lower box is dead.
  const std::vector<tc> cases = {
      {"lower", true, false, 2, 3, 270, lower, "DowngradeSpell 1"},
      {"lower at level 1", true, false, 1, 3, 270, "", ""},
      {"lower in a fight", true, true, 2, 3, 270, "", ""},
      {"lower offline", false, false, 2, 3, 270, "", ""},
      {"raise", true, false, 2, 3, 286, "Sort niv. 3 (2 pt) ?", "UpgradeSpell 1"},
      {"raise without the points", true, false, 3, 2, 286, "Points insuffisants", ""},
      {"raise at level 6", true, false, 6, 9, 286, "", ""},
      {"raise offline", false, false, 2, 3, 286, "Sort niv. 3 (2 pt) ?", ""},
  };
  for (const tc& t : cases) {
    bookDesk d;
    d.p.Session = t.session ? &d.r.sets : nullptr;
    d.s.state.combat().Active = t.fight;
    d.s.state.SpellPoints = t.points;
    d.spells(1, t.lv);
    d.at(t.x, row0 + 20);
    d.frame();
    EXPECT_EQ(d.p.hint, t.hint) << t.name;
    d.clickAt(t.x, row0 + 20);
    d.frame();
    EXPECT_EQ(d.r.calls, t.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.call}) << t.name;
  }
  bookDesk d;
  d.spells(1, 3);
  // The comma runs the frame before the batch is read; drawing and checking must happen in this
  // order.
  EXPECT_TRUE((d.frame(), testkit::Drew(d.s.batch, "Coût du niveau suivant : 3")));
}

// The click falls on the second row's plus box. With the first row selected beforehand, a click
// treated as a plain row click would show as a selection of 1.
TEST(SpellBook, ShiftOverThePlusComparesWithoutRaisingOrSelecting) {
  bookDesk d;
  d.spells(3);
  d.p.selected = 0;
  d.s.in.Keys.Add(ui::key::Shift);
  d.clickAt(286, row0 + 30 + 20);
  d.frame();
  EXPECT_TRUE(d.r.calls.empty());
  EXPECT_EQ(d.p.selected, 0);
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Niveau 3")) << "the comparison shows the next level";
}

// A drag needs the button held as well as the click, so Left is set too. At x 230 the row is still
// selected, but no drag begins.
TEST(SpellBook, ClicksSelectAndDragOnlyLeftOf226) {
  struct tc {
    double x;
    bool drag;
  };
  for (const tc& t : {tc{100, true}, tc{230, false}}) {
    bookDesk d;
    d.spells(3);
    d.s.in.Left = true;
    d.clickAt(t.x, row0 + 30 * 2 + 5);
    d.frame();
    EXPECT_EQ(d.p.selected, 2) << t.x;
    EXPECT_EQ(d.p.drag.id, t.drag ? 3 : 0) << t.x;
    EXPECT_EQ(d.p.drag.spell, t.drag) << t.x;
  }
  bookDesk d;
  // The state's class is left at its default, so the table's entry for class 0 applies. Spell 20
  // needs level 40 against the character's 30 and is listed on the second row, after the known
  // spell.
  d.p.classSpells = std::make_shared<classSpellTable>(classSpellTable{{0, {20}}});
  auto t = *d.p.ranks;
  t[{20, 1}] = level(40);
  d.p.ranks = std::make_shared<rankTable>(t);
  d.spells(1);
  d.s.in.Left = true;
  d.clickAt(100, row0 + 30 + 5);
  d.frame();
  EXPECT_EQ(d.p.selected, 1);
  EXPECT_EQ(d.p.drag.id, 0) << "a spell out of reach is not dragged";
  EXPECT_TRUE(testkit::Drew(d.s.batch, "Niveau requis: 40"));
}

// Press, move and release take a frame each: the drag starts in the first, and the release has to
// be seen while the pointer is over the cell.
TEST(SpellBook, ASpellDroppedOnAQuickBarCellMovesThere) {
  bookDesk d;
  d.spells(1);
  d.s.in.Left = true;
  d.clickAt(100, row0 + 5);
  d.frame();
  ASSERT_TRUE(d.p.drag.spell);
  d.point(640, 495);  // quick-bar cell 5
  d.frame();
  d.s.in.Left = false;
  d.frame();
  EXPECT_EQ(d.r.calls, (std::vector<std::string>{"MoveSpell 1 5"}));
}

// The left edge is the sole limit: a point right of the window and below the stage still scrolls
// the list by 2 rows, one unit left of the edge does not. The preview lies on that side and has
// its own scrolling.
TEST(SpellBook, TheWheelScrollsRightOfTheWindowsLeftEdge) {
  struct tc {
    double x, y;
    int64_t first;
  };
  for (const tc& t : {tc{0, 200, 2}, tc{400, 600, 2}, tc{-1, 200, 0}}) {
    bookDesk d;
    d.spells(30);
    d.at(t.x, t.y);
    d.s.in.Wheel = -2;
    d.frame();
    EXPECT_EQ(d.p.first, t.first) << t.x;
  }
}

// The offset stops at 3000 - 10 = 2990, the last full page. The bound on the texts shows that rows
// out of view are not laid out, so the cost of a frame does not grow with the list.
TEST(SpellBook, ThousandsOfKnownSpellsScroll) {
  bookDesk d;
  d.spells(3000);
  d.at(100, 100);
  d.s.in.Wheel = -100000;
  d.frame();
  EXPECT_EQ(d.p.first, 2990);
  EXPECT_LT(d.s.batch.Texts().size(), 200u);
}

// Without a choice the first row's spell is previewed. The tab and the offset are set by hand to
// see whether a frame keeps or resets them.
TEST(SpellPreview, ResetsOnANewSpellOrLevelAndHidesByItsBox) {
  bookDesk d;
  d.spells(2);
  d.at(100, 100);
  d.frame();
  EXPECT_EQ(d.p.preview.id, 1);
  EXPECT_EQ(d.p.preview.rank, 2);
  d.p.preview.tab = 1;
  d.p.preview.offset = 3;
  d.frame();
  EXPECT_EQ(d.p.preview.tab, 1) << "the same spell and level keep the preview";
  d.s.state.Spells[0].Level = 3;
  d.frame();
  EXPECT_EQ(d.p.preview.tab, 0);
  EXPECT_EQ(d.p.preview.rank, 3);
  // The preview's left edge is at -362 in window units, so its hide box is hit at -27, left of the
  // book.
  d.clickAt(-362 + 335, 8);
  d.frame();
  EXPECT_TRUE(d.p.preview.hidden);
  EXPECT_EQ(d.p.Kind, "spells") << "a click on the preview keeps the book open";
  d.clickAt(100, row0 + 5);
  d.frame();
  EXPECT_FALSE(d.p.preview.hidden) << "a row click shows it again";
}

// Spell 1 keeps levels 1 to 3, which leaves boxes 4 to 6 without a record. Level 2 has critical
// effects and level 1 has none, so going down from the critical tab must change the tab as well.
TEST(SpellPreview, LevelBoxesTabsAndFigures) {
  bookDesk d;
  auto t = *d.p.ranks;
  for (int64_t lv = 4; lv <= 6; ++lv) t.erase({1, lv});
  t[{1, 2}].delay = 63;
  t[{1, 3}].crit = 0;
  d.p.ranks = std::make_shared<rankTable>(t);
  d.spells(1, 2);
  // The preview already matches the selected spell and level; otherwise the first frame would
  // reset it and the critical tab would be lost.
  d.p.preview = {1, 2, 2, 1, 0, 0, false};
  d.at(100, 100);
  d.frame();
  // The first text of each level number is its box.
  auto tintOf = [&](std::string_view text) {
    for (const view::TextRun& r : d.s.batch.Texts()) {
      if (r.Text == text) return r.Tint;
    }
    // A text that was not drawn yields this made-up tint, so the comparison fails instead of
    // passing by accident.
    return colour{1, 2, 3, 4};
  };
  EXPECT_EQ(tintOf("2"), palette::orange) << "the shown level";
  EXPECT_EQ(tintOf("3"), palette::ink);
  EXPECT_EQ(tintOf("5"), (colour{16, 14, 12, 51})) << "a missing level";
  EXPECT_TRUE(testkit::Drew(d.s.batch, "inf.")) << "a delay of 63";
  EXPECT_TRUE(testkit::Drew(d.s.batch, "1/50"));
  // Level 1 has no critical effects: choosing it from the critical tab
  // opens the normal tab, and its critical chance reads "-".
  d.clickAt(-362 + 215, 8);
  d.frame();
  EXPECT_EQ(d.p.preview.rank, 1);
  EXPECT_EQ(d.p.preview.tab, 0);
  EXPECT_EQ(tintOf("Critiques"), (colour{56, 51, 42, 178})) << "the disabled tab";
  // The tabs begin 13 units in and are 70.5 wide, so this point is 10 units inside the second one.
  d.clickAt(-362 + 13 + 70.5 + 10, 135);
  d.frame();
  EXPECT_EQ(d.p.preview.tab, 0) << "a disabled tab cannot be chosen";
  d.clickAt(-362 + 215 + 100, 8);
  d.frame();
  EXPECT_EQ(d.p.preview.rank, 1) << "a missing level cannot be chosen";
  d.frame();
  EXPECT_TRUE(testkit::Drew(d.s.batch, "-"));
}

// Both areas scroll only when overfull. Twenty words fit, so the wheel leaves the offset at 0,
// while 200 words let it move by one line. Five effects use the full 322 units; a sixth brings the
// scroll bar and leaves 310.
TEST(SpellPreview, DescriptionsOfThreeAndFourLinesAndEffectRows) {
  struct tc {
    size_t words;
    size_t effects;
    bool scrolls;  // the description
    double rowWidth;
  };
  for (const tc& t : {tc{20, 5, false, 322}, tc{200, 6, true, 310}}) {
    bookDesk d;
    auto table = *d.p.ranks;
    std::string desc, effects;
    for (size_t i = 0; i < t.words; ++i) desc += "mot ";
    for (size_t i = 0; i < t.effects; ++i) effects += (i ? ";" : "") + std::string("100,1,5,0,0,0");
    table[{1, 2}].desc = desc;
    table[{1, 2}].effects[0] = effects;
    d.p.ranks = std::make_shared<rankTable>(table);
    d.spells(1, 2);
    // The wheel acts on the part under the pointer, so it has to rest on the description.
    d.at(-362 + 100, 80);
    d.s.in.Wheel = -1;
    d.frame();
    EXPECT_EQ(d.p.preview.descriptionOffset, t.scrolls ? 1 : 0) << t.words;
    bool row = false;
    for (const quad& q : quads(d.s.batch)) {
      row = row || (std::abs(q.x0 - (396 - 362 + 13)) < 1e-3 && std::abs(q.y0 - 29 - 148) < 1e-3 &&
                    std::abs(q.x1 - q.x0 - t.rowWidth) < 1e-3);
    }
    EXPECT_TRUE(row) << t.effects << " effects";
  }
}

// The book's row texts and the preview's texts are refilled in place and
// the preview's effect rows kept: each change of what they are made of
// shows in the next frame.
TEST(SpellBook, KeptTextsFollowWhatTheyAreMadeOf) {
  struct tc {
    std::string name;
    std::function<void(bookDesk&)> change;
    std::string before, after;
  };
  // Each change touches one source of the texts: the table pointer, the server's record, the known
  // level or the catalogue. The table is copied and the pointer replaced, while the catalogue is
  // edited in place behind the same pointer.
  const std::vector<tc> cases = {
      {"a new spell-level table",
       [](bookDesk& d) {
         auto t = *d.p.ranks;
         t[{1, 2}].effects[0] = "101,1,5,0,0,0";
         d.p.ranks = std::make_shared<rankTable>(t);
       },
       "Effet 100", "Effet 101"},
      {"the server's record of the level",
       [](bookDesk& d) {
         // The rank must equal the slot, or the record would be passed over and the table's effect
         // 100 would stay.
         online::SpellRank r;
         r.Rank = 2;
         r.Cost = 3;
         r.MaxRange = 4;
         r.Effects = {"102,1,5,0,0,0", ""};
         serverRank(d.s.state, 1, 2, r);
       },
       "Effet 100", "Effet 102"},
      {"a level raised", [](bookDesk& d) { d.s.state.Spells[0].Level = 3; }, "Niveau 2", "Niveau 3"},
      {"a new name in the catalogue", [](bookDesk& d) { d.s.cat.Spells[1] = "Éclair lointain"; }, "Flamme vive",
       "Éclair lointain"},
  };
  for (const tc& t : cases) {
    bookDesk d;
    d.s.cat.Spells[1] = "Flamme vive";
    d.p.art.catalog = &d.s.cat;
    d.spells(1, 2);
    d.at(100, 100);
    d.frame();
    // The second frame draws from what the first one kept, so the change meets reused texts and
    // not fresh ones.
    d.frame();
    EXPECT_TRUE(testkit::Drew(d.s.batch, t.before)) << t.name;
    EXPECT_FALSE(testkit::Drew(d.s.batch, t.after)) << t.name;
    t.change(d);
    d.frame();
    EXPECT_TRUE(testkit::Drew(d.s.batch, t.after)) << t.name;
    EXPECT_FALSE(testkit::Drew(d.s.batch, t.before)) << t.name;
  }
}

// 400 and 401 name a spell and its level, whose effect rows fill the tab: 400,50,1 shows "Effet
// 98" of spell 50. 181 names a creature and its grade, and 180 copies the character's own figures.
// Three parts are enough here, fewer are skipped.
TEST(SpellPreview, ExtraTabsOfTrapsAndSummons) {
  Panel p;
  p.ranks = std::make_shared<rankTable>(rankTable{{{50, 1}, level(1, 0, "98,1,0,0,0,0")}});
  p.summons = std::make_shared<summonTable>(summonTable{{{36, 2}, summonGrade{"Broutard", 4, 30, 5, 3}}});
  online::State s;
  s.Name = "Sam";
  s.Level = 12;
  s.HP = 80;
  s.AP = 6;
  s.MP = 3;
  struct tc {
    std::string name;
    std::string normal;
    std::string title;
    double width;
    std::vector<std::string> lines;
  };
  // The first effect of these kinds decides. If its level or grade is missing the tab stays empty,
  // even when a later effect, such as 181,36,2 after 400,50,2, could have filled it.
  const std::vector<tc> cases = {
      {"trap", "400,50,1", "Piège", 90, {"Effet 98"}},
      {"glyph", "1,2;401,50,1,x", "Glyphe", 90, {"Effet 98"}},
      {"trap of a missing level", "400,50,2;181,36,2", "", 0, {}},
      {"summon", "181,36,2,0", "Créature invoquée", 120, {"Broutard (Niveau 4)", "PDV : 30", "PA : 5", "PM : 3"}},
      {"summon of a missing grade", "181,36,3;400,50,1", "", 0, {}},
      {"double", "180,0,0", "Créature invoquée", 120, {"Sam (Niveau 12)", "PDV : 80", "PA : 6", "PM : 3"}},
      {"two parts", "400,50", "", 0, {}},
      {"nothing", "100,1,5,0,0,0", "", 0, {}},
  };
  for (const tc& t : cases) {
    const extraTab e = spellExtra(p, t.normal, s);
    EXPECT_EQ(e.title, t.title) << t.name;
    EXPECT_EQ(e.width, t.width) << t.name;
    EXPECT_EQ(e.lines, t.lines) << t.name;
  }
}

// With the pointer at y 250 the comparison stays at the top; with it at 50 the boxes move down by
// 220 so as not to lie under it. The twelve effects are given to level 3, the one shown as next.
TEST(SpellComparison, AvoidsThePointerAndCutsLongLines) {
  struct tc {
    double y, m;
  };
  for (const tc& t : {tc{250, 0}, tc{50, 220}}) {
    bookDesk d;
    auto table = *d.p.ranks;
    std::string effects;
    for (int i = 0; i < 12; ++i) effects += (i ? ";" : "") + std::string("100,1,5,0,0,0");
    table[{1, 3}].effects[0] = effects;
    d.p.ranks = std::make_shared<rankTable>(table);
    d.spells(1);
    const canvas c{&d.s.batch, 100, t.y, true, &d.s.in, 1, 0, 0, nullptr};
    d.s.batch.ClearTexts();
    drawSpellComparison(d.p, 1, 2, "Flamme", c, d.s.state);
    const std::vector<view::TextRun>& runs = d.s.batch.Texts();
    ASSERT_FALSE(runs.empty());
    EXPECT_NEAR(runs[0].Pen.Y + 17 * 11.0 / 16 - 3 - 11 * 1.005859375, 13 + t.m, 1) << "the name at y";
    bool cut = false;
    for (const view::TextRun& r : runs) cut = cut || r.Text.ends_with("\u2026");
    EXPECT_TRUE(cut) << "the next level's twelve lines end in an ellipsis";
  }
}

// The spell information window on a client of w x h.
struct infoDesk : flash {
  // The window's picture is added after the base has set itself up, so the static artwork is
  // prepared once more. That goes into a fresh batch, which then needs its own packing and text
  // tracing.
  explicit infoDesk(int64_t w = 742, int64_t h = 557) : flash(w, h) {
    tree.WritePNG("outils/native-cache/panels/SpellFullInfosViewer.png", testkit::SolidImage(8, 8, {1, 2, 3, 255}));
    s.batch = view::Batch{};
    EXPECT_TRUE(p.PrepareStatic(s.batch, tree.ArtDir(), s.cat));
    EXPECT_TRUE(s.batch.Pack());
    s.batch.TraceTexts();
    // Spell 7 has just two levels and is known at the second, so setting it to level 3 gives a
    // level without a record.
    p.ranks = std::make_shared<rankTable>(rankTable{{{7, 1}, level(1)}, {{7, 2}, level(1)}});
    s.state.Spells = {{7, 2, 63}};
  }
};

// The click at 10, 10 lies outside the window. It is ignored in the first frame after opening, yet
// the same click closes the window later, so the two frames have to stay apart.
TEST(SpellInfo, OpensWithoutActingOnItsClickAndClosesByTheRules) {
  struct tc {
    std::string name;
    std::function<void(infoDesk&)> change;
    bool open;
  };
  const std::vector<tc> cases = {
      {"a click inside", [](infoDesk& d) { d.click(374 + 100, 20 + 200); }, true},
      {"an unknown spell", [](infoDesk& d) { d.s.state.Spells.clear(); }, false},
      {"a level without a record", [](infoDesk& d) { d.s.state.Spells[0].Level = 3; }, false},
      {"escape", [](infoDesk& d) { d.press(ui::key::Escape); }, false},
      {"a click outside", [](infoDesk& d) { d.click(10, 10); }, false},
  };
  for (const tc& t : cases) {
    infoDesk d;
    d.p.ShowSpellInfo(7);
    d.click(10, 10);
    d.frame();
    ASSERT_EQ(d.p.Kind, "spellInfo") << t.name << ": the opening click is ignored";
    t.change(d);
    d.frame();
    EXPECT_EQ(d.p.Kind == "spellInfo", t.open) << t.name;
  }
  infoDesk d;
  // Spell 0 opens nothing, and the kind stays empty.
  d.p.ShowSpellInfo(0);
  EXPECT_TRUE(d.p.Kind.empty());
  d.p.ShowSpellInfo(7);
  d.frame();
  // The window stands at 374, 20 on this client, and the close box has the same offset of 335, 8
  // as the preview's hide box beside the book.
  d.click(374 + 335, 20 + 8);
  d.frame();
  EXPECT_TRUE(d.p.Kind.empty()) << "the preview's close box closes the window";
  EXPECT_TRUE(d.s.batch.Vertices.empty()) << "and leaves nothing of that frame";
}

// 1484 x 1114 is twice 742 x 557, so the corner 374, 20 becomes 748, 40 and the width of 348
// becomes 696.
TEST(SpellInfo, DoubleSizeOnADoubleClient) {
  infoDesk d(1484, 1114);
  d.p.ShowSpellInfo(7);
  d.point(0, 0);
  d.frame();
  const std::vector<quad> q = quads(d.s.batch);
  ASSERT_FALSE(q.empty());
  EXPECT_NEAR(q[0].x0, 748, 1e-3);
  EXPECT_NEAR(q[0].y0, 40, 1e-3);
  EXPECT_NEAR(q[0].x1, 748 + 696, 1e-3);
}

// Of the three names, spell 5 has a record for level 2 only and spell 6 has none, so both are
// dropped without an error. A missing effect or spell file, however, fails the whole call.
TEST(CreationSpells, SummariesOfLevelOneAndTheMissingFiles) {
  artFolder a;
  spellLine one;
  one.spell = 3;
  one.normal = "181,36,1,0,0,0;98,1,0,0,2,0";
  one.ap = "4";
  one.near = 0;
  one.far = 7;
  one.minLevel = 1;
  spellLine later;
  later.spell = 5;
  later.level = "2";
  a.write("hud/spells.tsv", one.text() + later.text());
  // The summoned creature's name comes from this file, as no catalogue is passed in.
  a.write("panels/summons.tsv", "36\t1\tBroutard\t1\t10\t4\t3\n");
  const std::map<int64_t, std::string> names{{3, "Appel"}, {5, "Plus tard"}, {6, "Absent"}};
  EXPECT_TRUE(CreationSpells(a.path(), names).error().Is(base::ErrorKind::NotFound)) << "no effects.tsv";
  a.write("hud/effects.tsv", "98\t-\tdommages #1\n");
  auto got = CreationSpells(a.path(), names);
  ASSERT_TRUE(got) << got.error().Message();
  ASSERT_EQ(got->size(), 1u) << "only spells with a level 1";
  const CreationSpell& s = got->at(3);
  EXPECT_EQ(s.AP, 4);
  EXPECT_EQ(s.Required, 1);
  // The near range is 0, so the text is the far one alone.
  EXPECT_EQ(s.Range, "7");
  ASSERT_EQ(s.Normal.size(), 2u);
  EXPECT_EQ(s.Normal[0], "Invoque Broutard");
  EXPECT_TRUE(s.Normal[1].ends_with("(2 tours)"));
  artFolder noRanks;
  noRanks.write("hud/effects.tsv", "98\t-\tdommages #1\n");
  EXPECT_TRUE(CreationSpells(noRanks.path(), names).error().Is(base::ErrorKind::NotFound)) << "no spells.tsv";
}

// The session and the desk hold separate states, and both need the spell. The desk's is not
// updated by the raise, so the spell is still at level 2 for the second click. The packets must
// appear in the order of the actions.
TEST(SpellsOnline, ARaiseALoweringAndASpellPlacedReachTheServer) {
  online::sessionFixture live(
      {testkit::ExpectPacket("SB1"), testkit::ExpectPacket("Sd1"), testkit::ExpectPacket("SM1|5")});
  {
    online::sessionProbe probe = live.probe();
    // The session's state is written under its mutex, and the block releases it before any request
    // runs.
    std::lock_guard lock(probe.mu);
    probe.state.Spells = {{1, 2, 63}};
    probe.state.SpellPoints = 3;
  }
  liveRequests r(*live.session);
  bookDesk d;
  // The book's buttons act when a session is set, so the live one replaces the recorder.
  d.p.Session = &r;
  d.spells(1, 2);
  d.clickAt(286, row0 + 20);
  EXPECT_EQ(d.p.Frame(d.s.Frame(), r).Status, "");
  d.clickAt(270, row0 + 20);
  EXPECT_EQ(d.p.Frame(d.s.Frame(), r).Status, "");
  EXPECT_TRUE(r.character.MoveSpell(1, 5)) << "the quick bar's drop";
  EXPECT_EQ(live.written(), online::wire({"SB1", "Sd1", "SM1|5"}));
}

}  // namespace
}  // namespace panels
