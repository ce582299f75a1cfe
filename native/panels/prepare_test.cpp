/*
 * Runs the panel's two preparation steps, PrepareStatic and PrepareCharacter, on an art folder
 * that each test fills itself, then looks at what the panel holds. Tables are read back through
 * the panel's fields, pictures through background() or ShortcutTile(). Calling prepare twice on
 * one folder tells kept data from data read anew. PrepareCharacter runs after PrepareStatic on the
 * same batch, because it builds on the tables read there.
 */
#include <gtest/gtest.h>

#include "native/panels/canvas.h"
#include "native/panels/panels.h"
#include "native/panels/panels_test_support.h"

namespace panels {
namespace {

namespace fs = std::filesystem;

struct folder : artFolder {
  catalog::Catalog cat;
  Panel p;

  fs::path art() const { return path(); }
  // The batch lives for one call while the panel stays, so whatever a second call finds kept is
  // held by the panel.
  base::Result<> prepare() {
    view::Batch b;
    return p.PrepareStatic(b, art(), cat);
  }
  // Gives 0 where no tile was loaded; the tests draw pictures of differing widths, so the number
  // tells which file was taken.
  int backgroundWidth(std::string_view key) const {
    const view::TileRef t = p.background(key);
    return t ? t->Image.Width() : 0;
  }
};

TEST(PrepareStatic, ReadsTheDataFilesOncePerFolder) {
  folder f;
  f.write("panels/texts.tsv", "INVENTORY\tSac\n");
  spellLine one;
  f.write("hud/spells.tsv", one.text());
  f.write("panels/sets.tsv", "1\tCoiffe\t10\n");
  ASSERT_TRUE(f.prepare());
  EXPECT_EQ(f.p.t("INVENTORY"), "Sac");
  EXPECT_TRUE(f.p.ranks->contains({1, 1}));

  // All three tables change at once, the sets to an empty file, so a reread would show both as new
  // rows and as lost ones.
  f.write("panels/texts.tsv", "INVENTORY\tBesace\n");
  spellLine two;
  two.spell = 2;
  f.write("hud/spells.tsv", two.text());
  f.write("panels/sets.tsv", "");
  ASSERT_TRUE(f.prepare());
  EXPECT_EQ(f.p.t("INVENTORY"), "Sac") << "kept although the file changed";
  EXPECT_TRUE(f.p.ranks->contains({1, 1}));
  EXPECT_TRUE(f.p.sets->contains(10));

  f.p.InvalidateCache();
  ASSERT_TRUE(f.prepare());
  EXPECT_EQ(f.p.t("INVENTORY"), "Besace");
  EXPECT_TRUE(f.p.ranks->contains({2, 1}));
  EXPECT_FALSE(f.p.sets->contains(10));
}

// ranksCache already names the folder after the first call, yet set 20 appears after the second: a
// matching folder name is not enough to skip the data step while ranks is null.
TEST(PrepareStatic, WithoutSpellLevelsTheDataStepRunsAgain) {
  folder f;
  f.write("panels/sets.tsv", "1\tCoiffe\t10\n");
  ASSERT_TRUE(f.prepare()) << "a missing spell or effect file is no error";
  EXPECT_EQ(f.p.ranks, nullptr);
  EXPECT_EQ(f.p.ranksCache, f.art().string());
  EXPECT_EQ(f.p.art.effects, nullptr);
  f.write("panels/sets.tsv", "2\tCape\t20\n");
  ASSERT_TRUE(f.prepare());
  EXPECT_TRUE(f.p.sets->contains(20));
}

TEST(PrepareStatic, HardErrorsNameTheirFile) {
  {
    folder f;
    // A directory under the table's name exists but cannot be read, unlike an absent recipe file,
    // which the other tests get by without.
    f.tree.Mkdir("outils/native-cache/panels/recipes.tsv");
    EXPECT_FALSE(f.prepare()) << "an unreadable recipe file";
  }
  {
    folder f;
    f.tree.Mkdir("outils/native-cache/panels/ChatItemCrafts.tsv");
    EXPECT_FALSE(f.prepare()) << "an unreadable item-craft file";
  }
  {
    folder f;
    f.write("hud/spells.tsv", std::string(70000, 'x'));
    auto r = f.prepare();
    ASSERT_FALSE(r);
    EXPECT_EQ(f.p.ranksCache, "") << "the data step did not finish";
  }
  folder f;
  const fs::path bad = f.tree.WriteArt("hud/Inventory.png", "not a picture");
  auto r = f.prepare();
  ASSERT_FALSE(r);
  // The message opens with the file, however the system spells its
  // separators, then the reason.
  const std::string& m = r.error().Message();
  const size_t reason = m.find(": ");
  ASSERT_NE(reason, std::string::npos) << m;
  EXPECT_TRUE(fs::equivalent(fs::path(m.substr(0, reason)), bad)) << m;
  EXPECT_GT(m.size(), reason + 2) << m;
}

TEST(PrepareStatic, WindowArtLooksInPanelsThenHud) {
  folder f;
  f.png("hud/StatsJob.png", 3, 3);
  f.png("hud/Spells.png", 4, 4);
  // Spells exists in both folders with widths 4 and 5; the expected 5 shows that panels comes
  // before hud.
  f.png("panels/Spells.png", 5, 5);
  f.png("panels/JobArrow.png", 6, 6);
  f.png("panels/ItemViewerTwoHand.png", 7, 7);
  f.png("npc/skin/ItemViewerTwoHand.png", 8, 8);
  f.png("panels/Job99.png", 9, 9);
  f.png("panels/Job98.png", 9, 9);
  f.write("panels/jobs.tsv", "99\tCuisinier\t0\n");
  ASSERT_TRUE(f.prepare());
  EXPECT_EQ(f.backgroundWidth("stats"), 3) << "StatsJob under the window's name";
  EXPECT_EQ(f.backgroundWidth("StatsJob"), 0);
  EXPECT_EQ(f.backgroundWidth("spells"), 5);
  EXPECT_EQ(f.backgroundWidth("items"), 0);
  EXPECT_EQ(f.backgroundWidth("JobArrow"), 6);
  EXPECT_EQ(f.backgroundWidth("ItemViewerTwoHand"), 8) << "only in npc/skin";
  EXPECT_EQ(f.backgroundWidth("Job99"), 9);
  EXPECT_EQ(f.backgroundWidth("Job98"), 0) << "not a job of the table";
}

TEST(PrepareStatic, JobSkillIconsAreTheItemsBase) {
  // The fourth column names the icon file, 303 here. The character state stays empty, so the tile
  // can come from nothing but the skill table.
  folder f;
  f.write("panels/jobskills.tsv", "1\tCouper\tBois\t303\n2\tScier\tBois\t404\n");
  f.png("itemicons/303.png", 4, 4);
  view::Batch b;
  ASSERT_TRUE(f.p.PrepareStatic(b, f.art(), f.cat));
  online::State s;
  ASSERT_TRUE(f.p.PrepareCharacter(b, f.art(), s));
  EXPECT_NE(f.p.ShortcutTile(303), nullptr);
  EXPECT_EQ(f.p.ShortcutTile(404), nullptr) << "a failed icon leaves the skill without";
}

TEST(PrepareCharacter, PortraitSpellAndItemIcons) {
  folder f;
  f.png("portrait/81.png", 148, 148);
  f.write("start/breeds.tsv", "spell\t8\t17\r\nspell\t8\t18\r\n");
  f.png("icons/17.png", 4, 4);
  f.png("icons/18.png", 4, 4);
  f.png("icons/5.png", 4, 4);
  f.write("panels/sets.tsv", "1\tCoiffe\t10,11\n");
  for (int t : {10, 11, 20, 30}) f.png("itemicons/" + std::to_string(t) + ".png", 4, 4);
  view::Batch b;
  ASSERT_TRUE(f.p.PrepareStatic(b, f.art(), f.cat));
  online::State s;
  s.Class = 8;
  s.Sex = 1;
  // Three spell icons result: 17 and 18 from the rows of breed 8, and 5 from the character's own
  // spells.
  s.Spells = {{5, 1, 63}};
  s.Items = {{1, 10, 1, -1, ""}, {2, 21, 1, -1, ""}};
  s.GroundItems[100] = 20;
  ASSERT_TRUE(f.p.PrepareCharacter(b, f.art(), s));
  EXPECT_NE(f.p.art.face, nullptr) << "look 0: class x 10 + sex";
  ASSERT_NE(f.p.art.spells, nullptr);
  EXPECT_EQ(f.p.art.spells->size(), 3u);
  EXPECT_NE(f.p.ShortcutTile(10), nullptr);
  EXPECT_NE(f.p.ShortcutTile(11), nullptr) << "the rest of the worn item's set";
  EXPECT_NE(f.p.ShortcutTile(20), nullptr) << "on the ground";
  EXPECT_EQ(f.p.ShortcutTile(21), nullptr) << "only the item without an icon file";
  EXPECT_EQ(f.p.ShortcutTile(30), nullptr);

  // GFX now decides the look instead of 8 x 10 + 1 = 81. No picture 90 exists, and the old face
  // must go rather than stay.
  s.GFX = 90;
  ASSERT_TRUE(f.p.PrepareCharacter(b, f.art(), s));
  EXPECT_EQ(f.p.art.face, nullptr) << "a missing portrait is skipped";
}

}  // namespace
}  // namespace panels
