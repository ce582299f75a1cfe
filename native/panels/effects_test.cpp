/*
 * Checks how effect strings become labelled rows, and how the table behind them is read from
 * hud/effects.tsv. The describing tests share one hand-made table and a small catalogue, so their
 * expected labels can be worked out without files. The loading tests write real files and separate
 * a missing table from a broken one. The last test carries that difference through PrepareStatic,
 * where only the broken table stops the preparation.
 */
#include <gtest/gtest.h>

#include "native/panels/canvas.h"
#include "native/panels/items.h"
#include "native/panels/panels_test_support.h"

namespace panels {
namespace {

Effects table(std::vector<Effect> rows) {
  Effects e;
  for (Effect& r : rows) e.rows[r.ID] = std::move(r);
  return e;
}

// Ids are decimal here but hexadecimal in the effect strings: 64 finds row 100, 7d row 125, b5 row
// 181, 11b row 283, 268 row 616 and 100 row 256.
const Effects examples = table({
    {100, "#1{~1~2 à }#2 dégâts", "-"},
    {125, "Bonus : #1{~1~2 à -}#2", "+"},
    {283, "Sort #1 amélioré", "/"},
    {181, "Invoque #3", "/"},
    {616, "Lance #3", ""},
    {7, "#1", "+"},
    {8, "Texte #4 et #1", "+-"},
    {9, "#1 puis #2", ""},
    {256, "Dix #1", ""},
    {99, "{~1~2 à }#2 {~1~3} #1", ""},
});

// Keys are decimal too: 2a in a string is spell 42, and 64 is monster 100. Spell 7 is left out on
// purpose of the case where the number stays.
catalog::Catalog names() {
  catalog::Catalog cat;
  cat.Spells[42] = "Flèche";
  cat.Spells[3] = "Soin";
  cat.Monsters[100] = "Broutard";
  return cat;
}

std::vector<std::pair<std::string, std::string>> rowsOf(const std::vector<Effect>& rows) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Effect& e : rows) out.push_back({e.Label, e.Sign});
  return out;
}

TEST(Describe, WorkedExamplesAndEdges) {
  const catalog::Catalog cat = names();
  using rows = std::vector<std::pair<std::string, std::string>>;
  struct tc {
    std::string s;
    bool dice;
    bool withNames;
    rows want;
  };
  // In "64#3#7#0#1d5+2" the values 3 and 7 are both non-zero, so the range piece becomes " à ";
  // with dice on, the fifth part replaces the first value and clears the second. "0+5" holds no
  // "d" and leaves the range alone. A zero, or a value over 31 bits such as 80000000, fills in as
  // nothing, and a label left empty gives no row. In "7d#5,,zz#1,64" only the first piece counts:
  // the others are empty, not hexadecimal, or without a "#".
  const std::vector<tc> cases = {
      {"64#3#7#0#1d5+2", false, true, {{"3 à 7 dégâts", "-"}}},
      {"64#3#7#0#1d5+2", true, true, {{"1d5+2 dégâts", "-"}}},
      {"64#3#0#0#0d0+3", false, true, {{"3 dégâts", "-"}}},
      {"64#3#7#0#0+5", true, true, {{"3 à 7 dégâts", "-"}}},
      {"7d#a##0", false, true, {{"Bonus : 10", "+"}}},
      {"7d#a#c#0#", false, true, {{"Bonus : 10 à -12", "+"}}},
      {"11b#2a#0#0#", false, true, {{"Sort Flèche amélioré", "/"}}},
      {"11b#2a#0#0#", false, false, {{"Sort 42 amélioré", "/"}}},
      {"11b#7#0#0#", false, true, {{"Sort 7 amélioré", "/"}}},
      {"b5#0#0#64#", false, true, {{"Invoque Broutard", "/"}}},
      {"b5#0#0#64#", false, false, {{"Invoque 100", "/"}}},
      {"268#0#0#3", false, true, {{"Lance Soin", ""}}},
      {"7d#5,,zz#1,64", false, true, {{"Bonus : 5", "+"}}},
      {"7#0", false, true, {}},
      {"7#ff,7#FF", false, true, {{"255", "+"}, {"255", "+"}}},
      {"7#-1", false, true, {}},
      {"7#80000000", false, true, {}},
      {"7#7fffffff", false, true, {{"2147483647", "+"}}},
      {"100#4", false, true, {{"Dix 4", ""}}},
      {"a#1", false, true, {}},
      {"9#5#0", false, true, {{"5 puis", ""}}},
      {"8#1#2#3#a#b", false, true, {{"Texte a#b et 1", "+-"}}},
      {"8#1#2#3", false, true, {{"Texte et 1", "+-"}}},
      {"8#1#2#3#x\t\u00a0 y ", false, true, {{"Texte x y et 1", "+-"}}},
      {"8#1#2#3##1", false, true, {{"Texte #1 et 1", "+-"}}},
      // A value put in for one placeholder is not expanded by the next.
      {"64#3#7#0#1d#4", true, true, {{"1d#4 dégâts", "-"}}},
      {"63#1#2#3", false, true, {{"à 2 {~1~3} 1", ""}}},
      {"", false, true, {}},
      {",,,", false, true, {}},
      {"7", false, true, {}},
  };
  for (const tc& c : cases) {
    EXPECT_EQ(rowsOf(examples.describe(c.s, c.withNames ? &cat : nullptr, c.dice)), c.want) << c.s;
  }
  // The public Describe is the same work with the dice text off.
  EXPECT_EQ(examples.Describe("64#3#7#0#1d5+2", &cat), examples.describe("64#3#7#0#1d5+2", &cat, false));
  const std::vector<Effect> one = examples.Describe("7d#5", nullptr);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].ID, 125);
}

TEST(Describe, SignColours) {
  EXPECT_EQ(signColour("+"), palette::green);
  EXPECT_EQ(signColour("-"), palette::darkRed);
  for (std::string_view s : {"", "/", "+-", "++", " +"}) EXPECT_EQ(signColour(s), palette::ink) << s;
}

TEST(LoadEffects, ReadsTheTableAndTellsMissingFromBroken) {
  artFolder a;
  // Rows 100, 104 and 105 remain. A "null" label, a line with one tab and the id "x3" are skipped,
  // and the second 105 replaces the first.
  a.write("hud/effects.tsv",
          "100\t-\t#1{~1~2 à }#2 dégâts\n"
          "101\t+\tnull\n"
          "102\t+\n"
          "x3\t+\tBonus\n"
          "+104\t/\tA\tB\r\n"
          "105\t\tvieux\n"
          "105\t\tneuf\n");
  LoadedEffects e = LoadEffects(a.path());
  ASSERT_FALSE(e.Err) << e.Err.Message();
  ASSERT_NE(e.Table, nullptr);
  EXPECT_EQ(e.Table->rows.size(), 3u);
  EXPECT_EQ(e.Table->rows.at(104).Label, "A\tB") << "the label keeps its tabs";
  EXPECT_EQ(e.Table->rows.at(104).Sign, "/");
  EXPECT_EQ(e.Table->rows.at(105).Label, "neuf");

  artFolder missing;
  LoadedEffects none = LoadEffects(missing.path());
  EXPECT_EQ(none.Table, nullptr);
  EXPECT_TRUE(none.Err.Is(base::ErrorKind::NotFound));

  // A read error comes with the rows gathered so far, so a caller must look at Err and not only at
  // Table; row 101 lies behind the long line and is never reached.
  artFolder longLine;
  longLine.write("hud/effects.tsv", "100\t-\tA\n" + std::string(65536, 'x') + "\n101\t-\tB\n");
  LoadedEffects cut = LoadEffects(longLine.path());
  ASSERT_TRUE(cut.Err);
  EXPECT_FALSE(cut.Err.Is(base::ErrorKind::NotFound));
  EXPECT_NE(cut.Err.Message().find("effects.tsv"), std::string::npos) << cut.Err.Message();
  ASSERT_NE(cut.Table, nullptr);
  EXPECT_EQ(cut.Table->rows.size(), 1u) << "the rows before the error";
}

TEST(LoadEffects, APreparationFailsOnABrokenTableOnly) {
  catalog::Catalog cat;
  {
    artFolder a;
    a.write("hud/effects.tsv", "100\t-\tA\n");
    Panel p;
    view::Batch b;
    ASSERT_TRUE(p.PrepareStatic(b, a.path(), cat));
    ASSERT_NE(p.art.effects, nullptr);
    EXPECT_EQ(p.art.effects->rows.size(), 1u);
  }
  {
    artFolder a;
    // A folder in the file's place exists but cannot be read as a table, so this is not the
    // missing case and the preparation fails.
    a.tree.Mkdir("outils/native-cache/hud/effects.tsv");
    Panel p;
    view::Batch b;
    auto r = p.PrepareStatic(b, a.path(), cat);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().Message().find("effects.tsv"), std::string::npos) << r.error().Message();
  }
  {
    // With no effect table at all, the preparation goes on: effects stays null and the item table
    // is still read.
    artFolder a;
    a.write("npc/items.tsv", "12\t3\t1\tAnneau\tUn anneau\tR\n");
    Panel p;
    view::Batch b;
    ASSERT_TRUE(p.PrepareStatic(b, a.path(), cat));
    EXPECT_EQ(p.art.effects, nullptr);
    ASSERT_NE(p.itemMeta, nullptr);
    EXPECT_EQ(metaOf(p, 12).kind, "Anneau");
  }
}

}  // namespace
}  // namespace panels
