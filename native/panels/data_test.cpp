/*
 * Writes small data files into a fresh artFolder, runs the panel loaders on them and compares the
 * tables that come back. The first test fixes the rules of eachLine, and the 70,000-byte lines
 * further down rest on its length limit. Most files mix good lines with lines broken in one way,
 * so the size of the table shows which were dropped. The job and text tests go through a Panel
 * instead, because there a built-in text or a fallback can answer for the file.
 */
#include "native/panels/data.h"

#include <gtest/gtest.h>

#include "native/panels/canvas.h"
#include "native/panels/panels_test_support.h"

namespace panels {
namespace {

namespace fs = std::filesystem;

using art = artFolder;

// A line may hold 65,535 bytes before its line feed, a carriage return included: 65,535 letters
// and a CR make 65,536 and fail. Lines ahead of the long one have already reached the callback, so
// a loader that wants all or nothing must drop them itself.
TEST(LineReader, EndsAtLineFeedsAndStopsAtLongLines) {
  struct tc {
    std::string name;
    std::string file;
    std::vector<std::string> lines;
    bool fails;
  };
  const std::vector<tc> cases = {
      {"CR LF and a last line without end", "a\r\nb\nc", {"a", "b", "c"}, false},
      {"a lone CR inside a line stays", "a\rb\n", {"a\rb"}, false},
      {"a blank line is a line", "a\n\nb\n", {"a", "", "b"}, false},
      {"65,535 bytes fit", std::string(65535, 'x') + "\nb\n", {std::string(65535, 'x'), "b"}, false},
      {"65,536 bytes end the reading", "a\n" + std::string(65536, 'x') + "\nb\n", {"a"}, true},
      {"the carriage return counts", "a\n" + std::string(65535, 'x') + "\r\nb\n", {"a"}, true},
  };
  for (const tc& c : cases) {
    art a;
    a.write("panels/t.tsv", c.file);
    std::vector<std::string> got;
    auto r = eachLine(a.path() / "panels" / "t.tsv", [&](std::string_view l) { got.emplace_back(l); });
    EXPECT_EQ(got, c.lines) << c.name;
    EXPECT_EQ(!r, c.fails) << c.name;
  }
}

TEST(LoadRanks, KeepsLinesOfTwentyThreeFieldsWithAValidLevel) {
  art a;
  auto line = [](int64_t spell, std::string level, size_t fields = 23) {
    spellLine l;
    l.spell = spell;
    l.level = std::move(level);
    l.fields = fields;
    return l;
  };
  spellLine good = line(10, "2");
  good.normal = "100,1,2,0,0,0";
  good.ap = "4";
  good.line = "true";
  good.los = "True";
  good.type = 3;
  good.minLevel = 7;
  good.stop = "true";
  spellLine letters = line(11, "1");
  letters.ap = "abc";
  std::string file = good.text() + letters.text();
  // These two lines have one field too few and one too many; an exact count of 23 is asked.
  file += line(12, "1", 22).text() + line(13, "1", 24).text();
  file += line(14, "7").text() + line(15, "x").text();
  // The spell id, "1" and 21 tabs make 23 fields, so only the unreadable id can drop this line.
  file += "abc\t1" + std::string(21, '\t') + "\n";
  // A later line of the same level replaces the earlier one.
  spellLine again = line(11, "1");
  again.ap = "6";
  again.desc = "second";
  a.write("hud/spells.tsv", file + again.text());
  auto t = loadRanks(a.path());
  ASSERT_TRUE(t) << t.error().Message();
  ASSERT_EQ((*t)->size(), 2u);
  const rankInfo& r = (*t)->at({10, 2});
  EXPECT_EQ(r.ap, 4);
  EXPECT_EQ(r.effects[0], "100,1,2,0,0,0");
  EXPECT_EQ(r.classID, 3);
  EXPECT_EQ(r.minLevel, 7);
  EXPECT_EQ(r.flags, (std::array<bool, 5>{true, false, true, false, true})) << "only true in lower case is true";
  EXPECT_EQ((*t)->at({11, 1}).ap, 6);
  EXPECT_EQ((*t)->at({11, 1}).desc, "second");
}

// Only the missing file answers to NotFound. A line past the length limit fails the whole load
// with an error of another kind, so a caller can tell the two apart.
TEST(LoadRanks, TellsAMissingFileFromAnUnreadableOne) {
  art a;
  auto missing = loadRanks(a.path());
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));
  a.write("hud/spells.tsv", spellLine{}.text() + std::string(70000, 'x') + "\n");
  auto tooLong = loadRanks(a.path());
  ASSERT_FALSE(tooLong);
  EXPECT_FALSE(tooLong.error().Is(base::ErrorKind::NotFound));
}

TEST(LoadClassSpells, ReadsSpellLinesOfBothLineEnds) {
  art a;
  EXPECT_EQ(loadClassSpells(a.path()), nullptr);
  // Four lines survive as 1: 3, 6 and 2: 17, in file order. Spell 0, class "x", a line without a
  // spell and the word "spells" are dropped, while an extra field after the spell does no harm.
  a.write("start/breeds.tsv",
          "class\t1\tFeca\r\nspell\t1\t3\r\nspell\t1\t6\r\nspell\t2\t0\r\nspell\tx\t4\r\nspell\t2\r\n"
          "spells\t2\t5\r\nspell\t2\t17\textra\n");
  auto t = loadClassSpells(a.path());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(*t, (classSpellTable{{1, {3, 6}}, {2, {17}}}));
}

TEST(LoadSummonGrades, SkipsBadLines) {
  art a;
  EXPECT_EQ(loadSummonGrades(a.path()), nullptr);
  // An eighth field drops grade 2 here, and "x" in a number column drops 37. The last line has the
  // key of the first, {36, 1}, and replaces it, which leaves one entry.
  a.write("panels/summons.tsv",
          "36\t1\tBroutard\t5\t40\t6\t3\r\n36\t2\tBroutard\t6\t45\t6\t3\textra\n37\t1\tTofu\tx\t1\t1\t1\n"
          "36\t1\tBroutard royal\t9\t90\t7\t4\n");
  auto t = loadSummonGrades(a.path());
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->size(), 1u);
  EXPECT_EQ(t->at({36, 1}).name, "Broutard royal");
  EXPECT_EQ(t->at({36, 1}).mp, 4);
}

TEST(LoadTargets, KeepsWellFormedLinesAndDropsAPartialTable) {
  art a;
  EXPECT_EQ(LoadTargets(a.path()), nullptr);
  // The id may carry a plus sign but the flag may not, and 4 is no valid flag. Id 0, a trailing
  // blank and a missing flag drop the line too. Id 11 ends with flag 0, which is an entry of its
  // own and not the same as no entry.
  a.write("hud/item-actions.txt", "1234 2\r\n+55 1\n7 4\n8 +1\n0 1\n9 1 \n10\n11 3\n11 0\n");
  auto t = LoadTargets(a.path());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(*t, (targetTable{{1234, 2}, {55, 1}, {11, 0}}));
  a.write("hud/item-actions.txt", "1234 2\n" + std::string(70000, '1') + "\n");
  EXPECT_EQ(LoadTargets(a.path()), nullptr) << "entries read before the failure go too";
}

TEST(LoadItemSets, AcceptsOneToEightDistinctTemplates) {
  art a;
  EXPECT_EQ(loadItemSets(a.path()), nullptr);
  // Only sets 1 and 2 pass; the others fail on a repeated, ninth, zero or absent template, an
  // empty name, a fourth field or id 0.
  a.write("panels/sets.tsv",
          "1\tCoiffe\t10,11\r\n12\tRepeat\t301,302,301\n13\tNine\t1,2,3,4,5,6,7,8,9\n14\tZero\t0\n15\tEmpty\t\n"
          "16\t\t20\n17\tFour\t21\tx\n0\tBad id\t22\n2\tCape\t11,12\n");
  auto t = loadItemSets(a.path());
  ASSERT_NE(t, nullptr);
  // The table is keyed by template, not by set: two sets sharing 11 give the keys 10, 11 and 12.
  ASSERT_EQ(t->size(), 3u);
  EXPECT_EQ(t->at(10)->id, 1);
  EXPECT_EQ(t->at(11)->id, 2) << "a later line takes the template over";
  EXPECT_EQ(t->at(12)->templates, (std::vector<int64_t>{11, 12}));
}

TEST(JobTables, ReadExactColumnsAndName) {
  art a;
  Panel p;
  p.jobs.load(a.path());
  // Without files, load still leaves an empty table rather than null, and the name falls back to
  // the number.
  ASSERT_NE(p.jobs.names, nullptr);
  EXPECT_TRUE(p.jobs.names->empty());
  EXPECT_EQ(p.jobName(99), "Métier 99");
  a.write("panels/jobs.tsv", "id\tname\tflag\n99\tCuisinier\t0\r\n24\tMineur local\t0\n98\tTrop\t0\tx\n");
  // An unreadable item in the fourth column keeps the skill with item 0, but a line of three
  // columns is dropped, so skill 3 has no label.
  a.write("panels/jobskills.tsv", "1\tCouper\tBois\t303\n2\tPêcher\tEau\tx\n3\tCourt\tx\n");
  p.jobs.load(a.path());
  EXPECT_EQ(p.jobName(99), "Cuisinier");
  EXPECT_EQ(p.jobName(24), "Mineur") << "the built-in name comes first";
  EXPECT_EQ(p.jobName(98), "Métier 98");
  EXPECT_EQ(p.SkillLabel(1), "Couper");
  EXPECT_EQ(p.jobs.skills->at(2).item, 0);
  EXPECT_EQ(p.SkillLabel(3), "");
}

TEST(LoadTexts, LineRules) {
  art a;
  EXPECT_EQ(loadTexts(a.path()), nullptr);
  // Only the first tab separates key from text. A key without text leaves the built-in wording in
  // place, and the last line of a repeated key wins.
  a.write("panels/texts.tsv", "INVENTORY\nLEVEL\t\nKEY\ta\tb\r\nNEW\tun\nNEW\tdeux\n");
  Panel p;
  p.texts = loadTexts(a.path());
  ASSERT_NE(p.texts, nullptr);
  EXPECT_EQ(p.t("INVENTORY"), "Ton inventaire") << "a line without a tab";
  EXPECT_EQ(p.t("LEVEL"), "Niveau") << "a line with nothing after the tab";
  EXPECT_EQ(p.t("KEY"), "a\tb");
  EXPECT_EQ(p.t("NEW"), "deux");
  EXPECT_EQ(p.t("UNKNOWN"), "");
  EXPECT_EQ(p.statText("UNKNOWN", "repli"), "repli");
}

}  // namespace
}  // namespace panels
