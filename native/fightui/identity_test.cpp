/*
 * Checks how fighters are named, levelled and drawn, from the monster dump up to the rendered
 * banner. The level tests write small SQL dumps to a temporary directory and compare the whole
 * parsed table, while the identity test passes its own table and so does not depend on the shared
 * one. The preview and banner tests build a fight state, draw into a batch and inspect its
 * recorded texts, vertices or rendered pixels. Art has to be staged and packed before drawing
 * wherever pixels are compared.
 */
#include <gtest/gtest.h>

#include "native/fightui/fight_screen.h"
#include "native/fightui/fight_test_support.h"
#include "testkit/sql_writer.h"

namespace fightui {
namespace {

// A template row whose grades are the fourth text field from the end.
testkit::SqlDump& templateRow(testkit::SqlDump& d, int64_t id, const std::string& grades) {
  // Three text fields follow the grades, which makes them the fourth from the end. The commas
  // inside "-1,-1,-1" are not taken for field starts, since the parser looks for a comma, a space
  // and a quote.
  return d.Row("MONSTER_TEMPLATE", {id, "Nom", 1563, "-1,-1,-1", grades, "a", "b", "c"});
}

// Template 30 is in both sources: its three dump levels must follow the overlay's five, giving
// eight grades.
TEST(MonsterLevels, DumpRowsAfterTheOverlay) {
  testkit::TempDir dir;
  testkit::SqlDump d;
  templateRow(d, 30, "20@1;2|22@1;2|24@1;2");
  // The part without '@' stops the list, so 26 is not read and {20, 22} remains.
  templateRow(d, 31, "20@x|22@y|no separator|26@z");
  // The unreadable first level becomes 0, which keeps 7 at grade 2.
  templateRow(d, 32, "x@1|7@2");
  // The id "x1" is not an integer, so the row adds nothing.
  d.Line("INSERT INTO `MONSTER_TEMPLATE` VALUES (x1, 'n', 1, 'c', '5@1', 'a', 'b', 'c');");
  // Only three text fields: the search for a fourth from the end fails and the row is dropped.
  d.Line("INSERT INTO `MONSTER_TEMPLATE` VALUES (33, 'n', '5@1', 'a');");
  d.Line("INSERT INTO `OTHER` VALUES (34, 'n', 1, 'c', '5@1', 'a', 'b', 'c');");
  // The line breaks off inside its third text field, so it too has no fourth from the end.
  d.Line("INSERT INTO `MONSTER_TEMPLATE` VALUES (35, 'n', 1, 'c', '8@1");
  // The same table must come out with either line ending.
  for (bool crlf : {false, true}) {
    d.Write(dir.path() / "08_monstres.sql", crlf);
    const MonsterLevels got = readMonsterLevels(dir.path() / "08_monstres.sql", {{30, {10, 12, 14, 16, 18}}});
    const MonsterLevels want = {
        {30, {10, 12, 14, 16, 18, 20, 22, 24}},
        {31, {20, 22}},
        {32, {0, 7}},
    };
    EXPECT_EQ(got, want) << crlf;
  }
  // A missing dump leaves the overlay's levels.
  EXPECT_EQ(readMonsterLevels(dir.path() / "none.sql", {{1, {3}}}), (MonsterLevels{{1, {3}}}));
}

// The level of template 31 alone has 1048576 digits, which with the rest of its row exceeds the
// reader's limit. Template 32 must be absent as well: reading stops there instead of skipping the
// line, and what was read before is kept.
TEST(MonsterLevels, OverlongLineEndsTheReading) {
  testkit::TempDir dir;
  testkit::SqlDump d;
  templateRow(d, 30, "20@1");
  templateRow(d, 31, std::string(size_t(1) << 20, '1') + "@1");
  templateRow(d, 32, "7@1");
  d.Write(dir.path() / "08_monstres.sql");
  EXPECT_EQ(readMonsterLevels(dir.path() / "08_monstres.sql", {}), (MonsterLevels{{30, {20}}}));
}

TEST(FighterIdentity, NamesAndLevels) {
  const MonsterLevels levels = {{30, {10, 12, 14, 16, 18, 20, 22, 24}}, {31, {20, 22}}};
  catalog::Catalog cat;
  cat.Monsters[30] = "Grignon";
  // An empty catalogue name counts as missing and falls back to "Monstre".
  cat.Monsters[31] = "";
  const struct {
    const char* name;
    int64_t kind, templ, grade, level;
    std::string actorName;
    bool withCatalogue;
    std::string wantName;
    int64_t wantLevel;
  } cases[] = {
      {"monster of grade 3", online::KindMonster, 30, 3, 1, "x", true, "Grignon", 14},
      {"grade beyond the known ones", online::KindMonster, 31, 3, 9, "x", true, "Monstre", 9},
      {"grade 0", online::KindMonster, 30, 0, 4, "x", true, "Grignon", 4},
      {"no catalogue", online::KindMonster, 30, 2, 4, "x", false, "Monstre", 12},
      {"unknown template", online::KindMonster, 99, 1, 5, "x", true, "Monstre", 5},
      {"a player", 3, 30, 3, 40, "Ana", true, "Ana", 40},
      {"a player without a name", 3, 0, 0, 40, "", true, "", 40},
  };
  // Name and level fall back independently: without a catalogue, grade 2 of template 30 still
  // gives 12. The player case carries template 30 and grade 3 to show that both are ignored for
  // other kinds.
  for (const auto& c : cases) {
    online::Fighter f;
    f.Kind = c.kind;
    f.Template = c.templ;
    f.Grade = c.grade;
    f.Level = c.level;
    f.Name = c.actorName;
    const auto [name, level] = fighterIdentity(c.withCatalogue ? &cat : nullptr, f, &levels);
    EXPECT_EQ(name, c.wantName) << c.name;
    EXPECT_EQ(level, c.wantLevel) << c.name;
  }
}

TEST(ResistanceText, Entries) {
  online::Fighter f;
  f.Resistances = {12, 0, -5, 7, 3, 25, -10};
  // Only the first five entries have a fixed part, and a fixed value of 0 adds no suffix, as in
  // "-5%".
  f.FixedResistances = {5, -3, 0, 0, 2};
  const char* want[] = {"12% +5", "0% -3", "-5%", "7%", "3% +2", "25%", "-10%"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ResistanceText(i, f), want[i]) << i;
}

TEST(PreviewLines, TurnOrderThenTheOthers) {
  catalog::Catalog cat;
  cat.Monsters[40] = "Sanglier";
  testkit::FightState fs;
  fs.Fighter(3, 5, 5).Fighter(1, 5, 5).Fighter(2, 5, 5).Fighter(9, 5, 5);
  online::Combat& c = fs.state.combat();
  // The order differs from the ascending ids of the hits map, and fighter 9 is left out of it, so
  // its line has to come last.
  c.Order = {3, 1, 2};
  c.Fighters[2].Kind = online::KindMonster;
  c.Fighters[2].Template = 40;
  // The first two values are the damage range, shown as "-8–12 PV". In the cases below, 5 and 5 in
  // the next two read "+5 PV", and a 2 in the fifth reads "-2 PA".
  const online::CastHit damage{8, 12, 0, 0, 0, 0}, none{};
  const struct {
    const char* name;
    std::map<int64_t, online::CastHit> hits;
    std::vector<std::string> lines;
  } cases[] = {
      {"turn order, whatever the map order",
       {{1, damage}, {2, damage}, {3, {0, 0, 5, 5, 0, 0}}},
       {"Combattant 3 : +5 PV", "Moi : -8–12 PV", "Sanglier : -8–12 PV"}},
      {"outside the order after it",
       {{9, {0, 0, 0, 0, 2, 0}}, {1, damage}},
       {"Moi : -8–12 PV", "Combattant 9 : -2 PA"}},
      {"an empty summary gives no line", {{1, none}, {3, damage}}, {"Combattant 3 : -8–12 PV"}},
      {"no fighter of that id", {{77, damage}}, {" : -8–12 PV"}},
      {"nothing", {{1, none}}, {}},
  };
  for (const auto& k : cases) EXPECT_EQ(PreviewLines(cat, k.hits, c), k.lines) << k.name;
}

TEST(DrawPreview, ColumnBesideThePointer) {
  testkit::FightState fs;
  fs.Fighter(2, 5, 5).Fighter(3, 5, 5).OwnTurn();
  const online::CastHit hit{1, 1, 0, 0, 0, 0};
  const struct {
    const char* name;
    double py;
    std::map<int64_t, online::CastHit> hits;
    std::vector<double> tops;
  } cases[] = {
      {"one line near the banner goes above", -20, {{2, hit}}, {-45}},
      {"two lines high up go below", -200, {{2, hit}, {3, hit}}, {-182, -165}},
      {"nothing to say", -200, {}, {}},
  };
  // With the pointer at -20 the single line's top is 25 units above it; at -200 the first top is
  // 18 below and the second 17 further down.
  for (const auto& c : cases) {
    bench t(false);
    const window::Input in = testkit::PointerAt(300, c.py, benchWidth, benchHeight);
    t.b.ClearTexts();
    t.screen.DrawPreview(t.b, t.cat, c.hits, 0, 854, 2, in, fs.state.combat());
    ASSERT_EQ(t.b.Texts().size(), c.tops.size()) << c.name;
    for (size_t i = 0; i < c.tops.size(); ++i) {
      // Converts HUD units to pixels with origin 854 and scale 2: a top of -45 puts the pen at 854
      // + 2 * (-43.575) = 766.85.
      EXPECT_NEAR(t.b.Texts()[i].Pen.Y, 854 + 2 * (c.tops[i] + 1.425), 1e-9) << c.name;
      EXPECT_NEAR(t.b.Texts()[i].Pen.X, 2 * (300 + 14 + 2), 1e-9) << c.name;
    }
  }
  // The leave confirmation hides it.
  bench t(false);
  t.screen.leaving = true;
  t.screen.DrawPreview(t.b, t.cat, {{2, hit}}, 0, 854, 2, testkit::PointerAt(300, -200), fs.state.combat());
  EXPECT_TRUE(t.b.Texts().empty());
}

TEST(DrawFighter, BannerTextsAndPicturePriority) {
  testkit::TempDir dir;
  testkit::FixtureTree tree(dir.path());
  testkit::WriteFightArt(tree);
  const imaging::RGBA icon{200, 10, 10, 255}, portrait{10, 200, 10, 255};
  // Icon and portrait have the 100 by 40 proportions of the banner's picture box and differ in
  // colour, so one pixel tells which was drawn.
  tree.WriteArt("korvend/monsters/40.png", testkit::PNG(testkit::SolidImage(250, 100, icon)));
  tree.WriteArt("fight/art/77.png", testkit::PNG(testkit::SolidImage(100, 40, portrait)));
  const struct {
    const char* name;
    int64_t kind, templ, gfx;
    imaging::RGBA picture;
  } cases[] = {
      {"a monster with an icon shows it over a portrait", online::KindMonster, 40, 77, icon},
      {"a monster without an icon shows the portrait", online::KindMonster, 41, 77, portrait},
      {"a player shows the portrait", 3, 0, 77, portrait},
  };
  for (const auto& c : cases) {
    testkit::FightState fs;
    fs.Fighter(2, -4, 30).OwnTurn();
    online::Fighter& f = fs.state.combat().Fighters[2];
    f.Kind = c.kind;
    f.Template = c.templ;
    f.GFX = c.gfx;
    f.Level = 17;
    // A negative value, to be shown as "0".
    f.AP = -1;
    f.Resistances = {12, 0, 0, 0, 0, 25, 0};
    f.FixedResistances = {5, 0, 0, 0, 0};
    UI u;
    view::Batch b;
    ASSERT_TRUE(u.PrepareStatic(b, tree.ArtDir()));
    // Must follow the changes to the fighter above, since it is given the state to prepare for,
    // and precede Pack, which closes the staging.
    ASSERT_TRUE(u.PrepareFighters(b, tree.ArtDir(), fs.state));
    ASSERT_TRUE(b.Pack());
    b.TraceTexts();
    u.DrawFighter(b, catalog::Catalog{}, 2, ui::StageFor(benchWidth, benchHeight), fs.state);
    for (const char* text : {"Niveau 17", "0", "3", "Résistances", "12% +5", "25%"}) {
      EXPECT_TRUE(testkit::Drew(b, text)) << c.name << ": " << text;
    }
    // The catalogue passed is empty, so monsters get the fallback name while the player keeps its
    // own.
    EXPECT_TRUE(testkit::Drew(b, c.kind == online::KindMonster ? "Monstre" : "Combattant 2")) << c.name;
    const imaging::Image img = testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices,
                                                        benchWidth, benchHeight);
    // The centre of the picture box, which starts at x 227 and is 100 by 40. The next check
    // samples a spot left of the texts and the picture, where the panel's own colour shows.
    EXPECT_EQ(bench::pixel(img, 415 + 277, 5 + 20), c.picture) << c.name;
    EXPECT_EQ(bench::pixel(img, 415 + 50, 5 + 60), testkit::FightArtColour("BannerSpriteInfos")) << c.name;
  }
}

// Each case starts from a living fighter 2 in an active fight and changes one condition, or asks
// for an absent id, so a failure points to a single guard.
TEST(DrawFighter, NoBannerForTheDeadOrTheOffBoard) {
  const struct {
    const char* name;
    std::function<void(testkit::FightState&, UI&)> setup;
    int64_t id;
  } cases[] = {
      {"dead", [](testkit::FightState& f, UI&) { f.state.combat().Fighters[2].Dead = true; }, 2},
      {"off the board", [](testkit::FightState& f, UI&) { f.state.combat().Fighters[2].Cell = -1; }, 2},
      {"no such fighter", [](testkit::FightState&, UI&) {}, 5},
      {"leaving", [](testkit::FightState&, UI& u) { u.leaving = true; }, 2},
      {"no fight", [](testkit::FightState& f, UI&) { f.state.combat().Active = false; }, 2},
  };
  for (const auto& c : cases) {
    testkit::FightState fs;
    fs.Fighter(2, 5, 5).OwnTurn();
    bench t(false);
    c.setup(fs, t.screen);
    t.screen.DrawFighter(t.b, t.cat, c.id, ui::StageFor(benchWidth, benchHeight), fs.state);
    EXPECT_TRUE(t.b.Vertices.empty()) << c.name;
  }
}

}  // namespace
}  // namespace fightui
