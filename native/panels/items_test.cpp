/*
 * Checks how item facts are read and used: SQL value lists, the items dump, equipment positions,
 * bag categories, the metadata tables and the type drop-down. The readers run on small files in
 * temporary folders, while the lookups by template use the one process-wide dump that the
 * DumpFolder environment stands for. The drop-down tests go through the dropDown helper, which
 * hands a frame's input to filterInput and draws the list only when the input was taken; the panel
 * alone carries the state from one frame to the next.
 */
#include "native/panels/items.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "native/panels/canvas.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"

namespace panels {
namespace {

// GoogleTest owns the environment and sets it up before the first test runs. The order matters
// because the dump is read once per process: a lookup made earlier would fix the tables for every
// later test. Initialising a namespace constant registers it in time.
const testing::Environment* const env = testing::AddGlobalTestEnvironment(new DumpFolder);

TEST(SqlValues, QuotesCommasAndBlanks) {
  struct tc {
    std::string text;
    size_t n;
    std::vector<std::string> values;
  };
  // Quotes are removed and a doubled quote stands for one, but a backslash is plain text. In
  // 'a\'b' the quote after the backslash therefore closes the value, and the rest up to the comma
  // is dropped. An unclosed quote runs to the end. An empty text gives no value at all, while
  // nothing between two commas gives an empty one.
  const std::vector<tc> cases = {
      {"7, 'Epée', 12", 5, {"7", "Epée", "12"}},
      {"'L''épée', 3", 5, {"L'épée", "3"}},
      {R"('a\', 3)", 5, {R"(a\)", "3"}},
      {R"('a\'b', 3)", 5, {R"(a\)", "3"}},
      {"  NULL ,\tx ", 5, {"NULL", "x"}},
      {"'open", 5, {"open"}},
      {"'closed'", 5, {"closed"}},
      {"1, 2, 3", 2, {"1", "2"}},
      {"", 5, {}},
      {"1,,2", 5, {"1", "", "2"}},
  };
  for (const tc& c : cases) EXPECT_EQ(sqlValues(c.text, c.n), c.values) << c.text;
}

TEST(ItemDump, TypeRowsComeBeforeTheirTemplates) {
  // The first value is the type's id, 7, and the one after the name its super type, 3.
  const std::string type = "INSERT INTO `ITEM_TYPE` (`id`, `name`, `super`) VALUES (7, 'Anneau', 3, 0);";
  // The values after the id are type, name, level, a text and weight, so the first case yields
  // super type 3, type 7, level 12 and weight 5.
  auto tmpl = [](std::string id, std::string values) {
    return "INSERT INTO `ITEM_TEMPLATE` (`id`) VALUES (" + id + ", " + values + ");";
  };
  struct tc {
    std::string name;
    std::vector<std::string> lines;
    templateTable want;
  };
  // The super type is looked up when the template row is read, so a type row that comes later no
  // longer helps. A bad level or weight becomes 0, but a bad id or a missing fifth value drops the
  // row. The table name must match exactly, with a space before the bracket. The 65536 letters of
  // 101 end the reading: 100 is kept and 102 is never reached.
  const std::vector<tc> cases = {
      {"a type row, then its template", {type, tmpl("100", "7, 'Anneau', 12, 'x', 5, 0")}, {{100, {3, 7, 12, 5}}}},
      {"the template first keeps super type 0",
       {tmpl("100", "7, 'Anneau', 12, 'x', 5, 0"), type},
       {{100, {0, 7, 12, 5}}}},
      {"a doubled quote is one value", {type, tmpl("100", "7, 'L''anneau', 12, 'x', 5, 0")}, {{100, {3, 7, 12, 5}}}},
      {"a backslash escapes nothing", {type, tmpl("100", R"(7, 'Bob\', 12, 'x', 5, 0)")}, {{100, {3, 7, 12, 5}}}},
      {"four values only", {type, tmpl("100", "7, 'Anneau', 12, 'x'")}, {}},
      {"numbers that do not parse are 0",
       {type, tmpl("100", "7, 'Anneau', douze, 'x', NULL, 0")},
       {{100, {3, 7, 0, 0}}}},
      {"a later row replaces",
       {type, tmpl("100", "7, 'a', 1, 'x', 1, 0"), tmpl("100", "7, 'b', 2, 'x', 2, 0")},
       {{100, {3, 7, 2, 2}}}},
      {"an id that is no number", {type, tmpl("1x", "7, 'a', 1, 'x', 1, 0")}, {}},
      {"other tables and lines",
       {"-- comment", "INSERT INTO `ITEM_TEMPLATES` (`id`) VALUES (1, 7, 'a', 1, 'x', 1);",
        "INSERT INTO `ITEM_TEMPLATE`(`id`) VALUES (2, 7, 'a', 1, 'x', 1);"},
       {}},
      {"a type row without a quoted name",
       {"INSERT INTO `ITEM_TYPE` (`id`) VALUES (7, 3, 0);", tmpl("100", "7, 'a', 1, 'x', 1, 0")},
       {{100, {0, 7, 1, 1}}}},
      {"an over-long line ends the reading",
       {type, tmpl("100", "7, 'a', 1, 'x', 1, 0"), tmpl("101", "7, '" + std::string(65536, 'a') + "', 1, 'x', 1, 0"),
        tmpl("102", "7, 'a', 1, 'x', 1, 0")},
       {{100, {3, 7, 1, 1}}}},
  };
  for (const tc& c : cases) {
    testkit::TempDir dir;
    testkit::SqlDump d;
    for (const std::string& l : c.lines) d.Line(l);
    // The same lines are written with both line endings and have to give equal tables.
    for (const bool crlf : {false, true}) {
      d.Write(dir.path() / "dump.sql", crlf);
      EXPECT_EQ(readItemDump(dir.path() / "dump.sql"), c.want) << c.name << (crlf ? " (CR LF)" : "");
    }
  }
  testkit::TempDir dir;
  EXPECT_TRUE(readItemDump(dir.path() / "none.sql").empty());
}

TEST(ItemDump, TheProcessTablesComeFromTheWorkingFolder) {
  // The dump's level and weight for the ring are its id modulo 97 and modulo 13, so the expected
  // values follow from the id.
  EXPECT_EQ(templateOf(dump::ring), (itemTemplate{3, 3, dump::ring % 97, dump::ring % 13}));
  EXPECT_EQ(superTypeOf(dump::potion), 6);
  EXPECT_EQ(superTypeOf(dump::missing), 0);
  EXPECT_EQ(templateOf(dump::missing), itemTemplate{});
  // Both calls have to return the same object, which shows that the table is not built anew.
  EXPECT_EQ(&itemTemplates(), &itemTemplates());
  EXPECT_EQ(itemSuperTypes().size(), itemTemplates().size());
}

TEST(EquipmentSlots, TargetSlotTakesTheFirstFreePosition) {
  // Ids count up from 1 and every item has template 1; only the position matters to targetSlot.
  auto at = [](std::vector<int64_t> slots) {
    std::vector<online::Item> items;
    for (int64_t s : slots) items.push_back({int64_t(items.size()) + 1, 1, 1, s, ""});
    return items;
  };
  struct tc {
    int64_t super;
    std::vector<int64_t> taken;
    int64_t want;
  };
  // Super type 3 has positions 2 and 4: with 2 taken the answer is 4, with both taken it is 2
  // again. The bag (-1) and the quick bar (35) occupy nothing. Super type 13 goes from 9 to 14, so
  // 9 and 10 taken give 11. Super types 0, 6 and 9 have no position and give -1.
  const std::vector<tc> cases = {
      {3, {}, 2},       {3, {2}, 4},       {3, {2, 4}, 2},
      {3, {-1, 35}, 2}, {9, {}, -1},       {0, {}, -1},
      {1, {0}, 0},      {13, {9, 10}, 11}, {13, {9, 10, 11, 12, 13, 14}, 9},
      {6, {}, -1},
  };
  for (const tc& c : cases) EXPECT_EQ(targetSlot(c.super, at(c.taken)), c.want) << c.super;

  // Every position a super type may take has a square in the window; the
  // shown-only positions are no target.
  for (int64_t super = -1; super < 30; ++super) {
    for (int64_t slot : superTypeSlots(super)) {
      ASSERT_GE(slot, 0);
      ASSERT_LE(slot, 16);
      EXPECT_NE(slot, 8);
      EXPECT_LT(slot, 15);
      const slotRect r = slotRects[size_t(slot)];
      EXPECT_GT(r.side, 0);
      EXPECT_LE(r.x + r.side, 339) << "left of the bag";
    }
  }
}

TEST(BagCategories, BySuperType) {
  struct tc {
    int64_t tmpl;
    int64_t want;
  };
  // The numbers are indices into bagCategories. A template the dump lacks has super type 0 and
  // falls into 3, the resources.
  const std::vector<tc> cases = {
      {dump::missing, 3}, {dump::potion, 2}, {dump::pet, 1},  {dump::quest, 4}, {dump::mount, 1},
      {dump::ring, 1},    {dump::trophy, 1}, {dump::wood, 3}, {dump::rune, 3},  {dump::hat, 1},
  };
  for (const tc& c : cases) EXPECT_EQ(category(c.tmpl), c.want) << c.tmpl;
}

TEST(ItemMetadata, ItemsAndWeaponsLines) {
  artFolder a;
  // A line needs six columns and a purely numeric id. The kind, description and requirements are
  // the last three, the carriage return of 15 is cut off, and the second line for 16 replaces the
  // first.
  a.write("npc/items.tsv",
          "12\t3\t1\tAnneau\tUn anneau\tR\tx\n"
          "13\t3\t1\tCoiffe\tUne coiffe\n"
          "14x\t3\t1\tCoiffe\tUne coiffe\tR\n"
          "15\t3\t1\tÉpée\tUne épée\tCS>10\r\n"
          "16\t1\t1\tAncien\tA\tA\n"
          "16\t1\t1\tNouveau\tB\tB\n");
  // A weapon line has seven columns, or nine with the two flags; eight are refused. In the second
  // line for 15 the bonus is 6, the high value 2, the failure figure 90 and the flags 1 and 0, so
  // the sword is two-handed and not ethereal.
  a.write("panels/weapons.tsv",
          "15\t5\t4\t1\t1\t50\t100\n"
          "15\t6\t4\t1\t2\t40\t90\t1\t0\n"
          "16\t1\t2\t3\t4\t5\t6\t2\t1\n"
          "17\t1\t2\t3\t4\t5\t6\n"
          "12\t1\t2\t3\t4\t5\t6\t1\n"
          "12\t1\t2\t3\t4\t5\t6x\n");
  auto t = loadItemMetadata(a.path());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->of(12).requirements, "R\tx") << "the last column keeps its tabs";
  EXPECT_EQ(t->of(12).weapon, nullptr) << "eight columns and a bad number are ignored";
  EXPECT_FALSE(t->rows.contains(13)) << "five columns";
  EXPECT_FALSE(t->rows.contains(14)) << "a letter after the id";
  const itemMetadata& sword = t->of(15);
  EXPECT_EQ(sword.kind, "Épée");
  EXPECT_EQ(sword.requirements, "CS>10");
  ASSERT_NE(sword.weapon, nullptr);
  EXPECT_EQ(sword.weapon->bonus, 6) << "a later line replaces the figures";
  EXPECT_EQ(sword.weapon->high, 2);
  EXPECT_EQ(sword.weapon->failure, 90);
  EXPECT_TRUE(sword.indicators.TwoHands);
  EXPECT_FALSE(sword.indicators.Ethereal);
  EXPECT_EQ(t->of(16).kind, "Nouveau");
  EXPECT_FALSE(t->of(16).indicators.TwoHands) << "only 1 sets a flag";
  EXPECT_TRUE(t->of(16).indicators.Ethereal);
  // A weapon line creates the record when the items table has none, so the figures are there with
  // empty texts.
  const itemMetadata& bare = t->of(17);
  EXPECT_EQ(bare.kind, "") << "a weapon without an items line has no type";
  ASSERT_NE(bare.weapon, nullptr);
  EXPECT_FALSE(bare.indicators.TwoHands);
  EXPECT_EQ(t->of(99).kind, "");

  artFolder none;
  none.write("panels/weapons.tsv", "15\t5\t4\t1\t1\t50\t100\n");
  EXPECT_EQ(loadItemMetadata(none.path()), nullptr) << "no items table, no weapons read";
  artFolder noWeapons;
  // The 70000 characters stop the reading between the two good lines, so 12 is kept and 13 is
  // lost, with no error for the caller.
  noWeapons.write("npc/items.tsv",
                  "12\t3\t1\tAnneau\tUn anneau\tR\n" + std::string(70000, 'x') + "\n13\t3\t1\tB\tB\tB\n");
  auto partial = loadItemMetadata(noWeapons.path());
  ASSERT_NE(partial, nullptr);
  EXPECT_EQ(partial->rows.size(), 1u) << "a long line ends the file quietly";
}

// A panel with the item types given by template.
Panel withKinds(std::vector<std::pair<int64_t, std::string>> kinds) {
  auto meta = std::make_shared<itemMetaTable>();
  for (auto& [t, k] : kinds) meta->rows[t].kind = k;
  Panel p;
  p.Kind = "items";
  p.itemMeta = std::move(meta);
  return p;
}

// The default position -1 puts the item in the bag.
online::Item bagItem(int64_t id, int64_t tmpl, int64_t slot = -1) { return {id, tmpl, 1, slot, ""}; }

TEST(TypeFilter, OptionsAreTheBagKindsInByteOrder) {
  Panel p = withKinds({{dump::sword, "Épée"},
                       {dump::ring, "Anneau"},
                       {dump::hat, ""},
                       {dump::potion, "Potion"},
                       {dump::amulet, "Amulette"}});
  online::State s;
  // The sword occurs twice but gives one option. The potion at 36 is on the quick bar and counts
  // as a bag item, while the amulet at 0 is worn. "Épée" comes after "Potion" because the first
  // byte of É in UTF-8 is above every ASCII letter.
  s.Items = {bagItem(1, dump::sword), bagItem(2, dump::ring),       bagItem(3, dump::sword),
             bagItem(4, dump::hat),   bagItem(5, dump::potion, 36), bagItem(6, dump::amulet, 0)};
  EXPECT_EQ(filterOptions(p, s), (std::vector<std::string>{"Tous types", "Anneau", "Potion", "Épée"}))
      << "worn items and empty kinds are left out";
  // Category 2 leaves only the potion. The options ignore the chosen type, as otherwise the list
  // would shrink to the current choice; matchesBag asks for both the category and the type.
  p.filter = 2;
  p.types.item = "Anneau";
  EXPECT_EQ(filterOptions(p, s), (std::vector<std::string>{"Tous types", "Potion"}))
      << "the category counts, the chosen type does not";
  EXPECT_FALSE(matchesBag(p, s.Items[4])) << "another type";
  p.types.item = "Potion";
  EXPECT_TRUE(matchesBag(p, s.Items[4]));
  EXPECT_FALSE(matchesBag(p, s.Items[1]));
  // The spells window has six fixed options that do not depend on the items.
  p.Kind = "spells";
  EXPECT_EQ(filterOptions(p, s).size(), 6u);
  EXPECT_EQ(filterOptions(p, s)[4], "Maîtrise");

  Panel bare;
  EXPECT_EQ(filterOptions(bare, s), std::vector<std::string>{"Tous types"}) << "without metadata";
  EXPECT_TRUE(matchesBag(bare, s.Items[0]));
}

// The drop-down on one frame's input, in window units.
struct dropDown {
  testkit::ScreenFrame s{742, 557};
  Panel p;
  window::Input in;

  // The items go through the kinds in turn, so as many items as kinds puts each type in the bag
  // once.
  dropDown(std::vector<std::pair<int64_t, std::string>> kinds, size_t items) : p(withKinds(kinds)) {
    for (size_t i = 0; i < items; ++i) s.state.Items.push_back(bagItem(int64_t(i) + 1, kinds[i % kinds.size()].first));
  }
  canvas at(double x, double y) { return canvas{&s.batch, x, y, true, &in, 0, 0, 0, nullptr}; }
  // One frame: the input, then the list drawn when the input was taken.
  bool frame(double x, double y) {
    const canvas c = at(x, y);
    const bool took = filterInput(p, c, s.state);
    if (took) drawFilter(p, c);
    in = {};
    return took;
  }
};

// The two-digit numbers make the byte order of the names equal to their numeric order, which the
// row arithmetic of the tests relies on.
std::vector<std::pair<int64_t, std::string>> manyKinds(size_t n) {
  std::vector<std::pair<int64_t, std::string>> out;
  for (size_t i = 0; i < n; ++i) out.push_back({int64_t(3000 + i), base::Sprintf("Type %02d", int64_t(i))});
  return out;
}

TEST(TypeFilter, OpensOnTheBoxAndClosesOnEscapeRightButtonOrAClickOutside) {
  dropDown d(manyKinds(3), 3);
  EXPECT_FALSE(d.frame(350, 100)) << "no click";
  d.in.Clicked = true;
  EXPECT_FALSE(d.frame(340, 100)) << "left of the box";
  // A stale value shows that opening the list clears the panel's click.
  d.p.clicked = 7;
  d.in.Clicked = true;
  EXPECT_TRUE(d.frame(341, 93));
  EXPECT_TRUE(d.p.types.open);
  EXPECT_EQ(d.p.clicked, 0);
  EXPECT_EQ(d.p.types.options.size(), 4u);

  EXPECT_TRUE(d.frame(0, 0)) << "an open list takes every input";
  // The frame that closes the list still reports its input as taken.
  d.in.Pressed.Add(ui::key::Escape);
  EXPECT_TRUE(d.frame(0, 0));
  EXPECT_FALSE(d.p.types.open);

  d.in.Clicked = true;
  d.frame(400, 100);
  d.in.Right = true;
  EXPECT_TRUE(d.frame(0, 0));
  EXPECT_FALSE(d.p.types.open) << "the right button";

  d.in.Clicked = true;
  d.frame(400, 100);
  d.p.types.item = "Type 01";
  // The list starts at 345 and is 122 wide, so it ends at 467 and 473 is outside.
  d.in.Clicked = true;
  EXPECT_TRUE(d.frame(473, 120)) << "beside the list";
  EXPECT_FALSE(d.p.types.open);
  EXPECT_EQ(d.p.types.item, "Type 01") << "no choice";
}

TEST(TypeFilter, AChoiceResetsTheListAndTheSelection) {
  dropDown d(manyKinds(3), 3);
  // Non-zero values make the resets visible: after a choice the old scroll position and selection
  // would belong to another list.
  d.p.first = 4;
  d.p.selected = 2;
  d.p.selectedItem = 2;
  d.in.Clicked = true;
  d.frame(400, 100);
  d.in.Clicked = true;
  // Rows start at 113 and are 20 high: (158 - 113) / 20 gives row 2. Row 0 is "Tous types" and row
  // 1 "Type 00", so this is "Type 01".
  d.frame(345, 113 + 20 * 2 + 5);
  EXPECT_EQ(d.p.types.item, "Type 01");
  EXPECT_EQ(d.p.first, 0);
  EXPECT_EQ(d.p.selected, 0);
  EXPECT_EQ(d.p.selectedItem, 0);
  EXPECT_FALSE(d.p.types.open);

  d.p.filter = 3;
  d.in.Clicked = true;
  d.frame(400, 100);
  d.in.Clicked = true;
  // Row 0 stands for no type and is stored as an empty string, not as its label.
  d.frame(345, 113);
  EXPECT_EQ(d.p.types.item, "") << "Tous types";
  EXPECT_EQ(d.p.filter, 3) << "the category stays";

  Panel& book = d.p;
  book.Kind = "spells";
  book.preview.id = 9;
  d.in.Clicked = true;
  // In the spells window the box and the list stand elsewhere: the rows start at 214, 70. Row 4 is
  // stored as 3, since the first row means all types, and the choice also drops the preview.
  EXPECT_TRUE(d.frame(210, 50));
  EXPECT_EQ(book.types.offset, 0);
  d.in.Clicked = true;
  d.frame(214, 70 + 20 * 4 + 1);
  EXPECT_EQ(book.types.spell, 3) << "Maîtrise";
  EXPECT_EQ(book.preview.id, 0);
}

TEST(TypeFilter, TwelveOptionsScroll) {
  // Eleven kinds and "Tous types" make twelve options for ten visible rows, so the offset ranges
  // from 0 to 2. "Type 10" is option 11 and needs offset 2 to be seen; five wheel steps either way
  // stop at the limits.
  dropDown d(manyKinds(11), 11);
  d.p.types.item = "Type 10";
  d.in.Clicked = true;
  d.frame(400, 100);
  ASSERT_EQ(d.p.types.options.size(), 12u);
  EXPECT_EQ(d.p.types.offset, 2) << "the chosen option in view";
  d.in.Wheel = 5;
  d.frame(0, 0);
  EXPECT_EQ(d.p.types.offset, 0);
  d.in.Wheel = -5;
  d.frame(0, 0);
  EXPECT_EQ(d.p.types.offset, 2);

  // The rows end 22 units short of the box; the scroll bar takes the last 12.
  d.in.Clicked = true;
  d.frame(345 + 110, 200);
  EXPECT_TRUE(d.p.types.open) << "a click on the scroll bar";
  d.in.Clicked = true;
  // With offset 2, row 9 is option 11. The x is the last unit of the rows, one left of the scroll
  // bar clicked before.
  d.frame(345 + 109, 113 + 20 * 9 + 1);
  EXPECT_FALSE(d.p.types.open);
  EXPECT_EQ(d.p.types.item, "Type 10") << "the last row shown";
}

TEST(TypeFilter, TheOpenListOnAPicture) {
  Panel kinds = withKinds({{3001, "Épée"}, {3002, "Anneau"}, {3003, "Bottes"}});
  dropDown d({{3001, "Épée"}, {3002, "Anneau"}, {3003, "Bottes"}}, 3);
  d.p.types.item = "Bottes";
  d.in.Clicked = true;
  d.frame(400, 100);
  // dropDown::frame does not empty the batch, so the opening frame's list is removed here and the
  // texts and pixels come from the next frame alone.
  d.s.batch.Vertices.clear();
  d.s.batch.ClearTexts();
  // The pointer is put on row 3, "Épée", while the chosen "Bottes" is row 2, so the two highlights
  // can be told apart.
  d.frame(350, 113 + 20 * 3 + 10);
  const std::vector<std::string> texts = testkit::DrawnTexts(d.s.batch);
  EXPECT_EQ(texts, (std::vector<std::string>{"Tous types", "Anneau", "Bottes", "Épée"}));
  const imaging::Image img = testkit::RenderReference(d.s.batch.Atlas.Bytes(), d.s.batch.Atlas.Width(),
                                                      d.s.batch.Atlas.Height(), d.s.batch.Vertices, 742, 557);
  auto at = [&](int x, int y) { return img.At(x, y); };
  // The samples lie one unit inside the list's left border, at 345, and one below the top of a
  // row.
  EXPECT_EQ(at(346, 113 + 20 * 0 + 1), (imaging::RGBA{255, 255, 255, 255})) << "an idle row";
  EXPECT_EQ(at(346, 113 + 20 * 2 + 1), (imaging::RGBA{255, 153, 17, 255})) << "the chosen row";
  EXPECT_EQ(at(346, 113 + 20 * 3 + 1), (imaging::RGBA{179, 142, 100, 255})) << "the row under the pointer";
  EXPECT_EQ(at(345, 113 + 20 * 3 + 1), (imaging::RGBA{189, 159, 120, 255})) << "the list's border";
  EXPECT_EQ(at(345 + 121, 120), (imaging::RGBA{189, 159, 120, 255})) << "122 wide without a scroll bar";
  EXPECT_EQ(at(345 + 123, 120), (imaging::RGBA{0, 0, 0, 255}));
}

}  // namespace
}  // namespace panels
