/*
 * Drives the item search, its sort menu and the sort keys through a host. Input is placed on the
 * fixture with point, press, click or in.Text; one run then hands it to searchInput, draws the
 * search over both lists and clears the one-frame input, after which the tests compare the host's
 * state and the drawn text. The list functions are also called directly: searchResults is compared
 * by list indices, sorted by item IDs.
 */
#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t backspace = 8, enter = 13, escape = 27, down = 40, ctrl = 17, keyF = 70;

online::Item item(int64_t id, int64_t tmpl, int64_t quantity = 1) { return {id, tmpl, quantity, -1, ""}; }

TEST(ItemSearch, Results) {
  catalog::Catalog cat;
  cat.Items = {{1, "Épée de feu"}, {2, "Epee simple"}, {3, "Bouclier de feu"}, {4, "Cape"}, {5, "Feu follet"}};
  // Item 9 repeats template 1 at index 3, so a search for "feu" must give indices 0, 2 and 5 and
  // leave out 3.
  const std::vector<online::Item> list = {item(1, 1), item(2, 2), item(3, 3), item(9, 1), item(4, 4), item(5, 5)};
  struct testCase {
    const char* query;
    std::vector<size_t> want;
  } cases[] = {
      {"épée", {0}},  // accents are not folded: "EPEE" does not match
      {"epee", {1}},
      {"ép", {}},              // fewer than three runes
      {"  feu  ", {0, 2, 5}},  // trimmed; the second Épée de feu is the same template
      {"épée feu", {0}},       // both words beat one
      {"cape bouclier", {2, 4}},
      {"rien du tout", {}},
  };
  for (const testCase& c : cases) {
    EXPECT_EQ(searchResults(c.query, list, cat), c.want) << c.query;
    nameCache cache;
    EXPECT_EQ(searchResults(c.query, list, cat, &cache), c.want) << c.query << " with the cache";
  }
}

struct searchFixture : hostFixture {
  searchFixture() {
    EXPECT_TRUE(prepare());
    cat.Items = {{1, "Épée de feu"}, {2, "Bouclier de feu"}, {3, "Cape"}};
    // Both lists begin with template 3 (Cape), so a match for "feu" sits at index 1 or later and a
    // pick of plain row 0 would show as an error.
    left = {item(11, 3), item(12, 1)};
    right = {item(21, 3), item(22, 2), item(23, 1), item(24, 3)};
  }
  // One window frame: the search input first, the search drawn last.
  canvas run() {
    // Vertices pile up in the buffer, so without the clear a text from an earlier run would still
    // be found.
    b.Vertices.clear();
    const canvas real = at();
    const canvas beneath = host.searchInput(real);
    host.drawSearch(cat, false, real, {&left, &right});
    // Clicks, presses and text last one frame. Held Keys stay, so a test that adds ctrl must clear
    // Keys itself before it types.
    in.Clicked = false;
    in.Pressed.Clear();
    in.Text.clear();
    return beneath;
  }
  std::vector<online::Item> left, right;
};

TEST(ItemSearch, CtrlFOpensOnTheSideOfThePointer) {
  searchFixture f;
  f.in.Keys.Add(ctrl);
  f.point(600, 200);
  f.press(keyF);
  const canvas beneath = f.run();
  const itemSearch& s = f.host.trade.state.search;
  EXPECT_TRUE(s.open);
  EXPECT_EQ(s.side, 1);
  EXPECT_FALSE(hit(beneath, 0, 0, StageWidth, StageHeight)) << "the window beneath sees no pointer";
  EXPECT_TRUE(beneath.in.keys.Empty() && beneath.in.pressed.Empty()) << "nor any key";
  EXPECT_FALSE(s.fresh) << "the opening frame's keys did nothing";
  f.in.Keys.Clear();
  f.in.Text = "feu";
  f.run();
  EXPECT_EQ(s.query, "feu");
  EXPECT_TRUE(f.saw("2 objets"));
  EXPECT_TRUE(f.saw("Bouclier de feu"));
  EXPECT_TRUE(f.saw("Épée de feu"));
  f.save("npc_search");

  f.press(down);
  f.run();
  EXPECT_EQ(s.tmpl, 2) << "Down highlights the first result";
  f.press(enter);
  f.run();
  EXPECT_FALSE(s.open);
  // Side 1, item 22, template 2: the right list's matches are 22 and 23, and 22 stands first, at
  // index 1.
  EXPECT_EQ(f.host.chosen, (selection{1, 22, 2, false}));
  EXPECT_EQ(f.host.offsets[1], 1) << "the item's place in its list";
}

TEST(ItemSearch, EnterViewsTheFirstResult) {
  searchFixture f;
  // The query is set without a frame of typing and no result is highlighted, so Enter falls back
  // to the first match of the left list, item 12 at index 1.
  f.host.trade.state.search = {true, false, false, false, 0, 0, 0, "feu"};
  f.press(enter);
  f.run();
  EXPECT_FALSE(f.host.trade.state.search.open);
  EXPECT_EQ(f.host.chosen, (selection{0, 12, 1, false}));
}

TEST(ItemSearch, Typing) {
  searchFixture f;
  itemSearch& s = f.host.trade.state.search;
  s.open = true;
  f.in.Text = "ab";
  f.run();
  EXPECT_FALSE(f.saw("Aucun résultat")) << "no count under three runes";
  f.in.Text =
      "c\x7f"
      "é";
  f.run();
  EXPECT_EQ(s.query, "abcé") << "controls are dropped";
  EXPECT_TRUE(f.saw("Aucun résultat"));
  f.press(backspace);
  f.run();
  EXPECT_EQ(s.query, "abc");
  s.query = std::string(62, 'x');
  // 62 runes and three more would make 65, so the last typed one is cut.
  f.in.Text = "yzw";
  f.run();
  EXPECT_EQ(s.query, std::string(62, 'x') + "yz") << "64 runes at most";
  f.press(escape);
  f.run();
  EXPECT_FALSE(s.open);
}

TEST(ItemSearch, ClosedByItsButtonsAndOutsideClicks) {
  struct testCase {
    const char* name;
    double x, y;
  } cases[] = {{"close box", 515, 89}, {"Fermer", 250, 345}, {"outside", 100, 100}};
  for (const testCase& c : cases) {
    searchFixture f;
    f.host.trade.state.search.open = true;
    f.click(c.x, c.y);
    f.run();
    EXPECT_FALSE(f.host.trade.state.search.open) << c.name;
  }
}

TEST(SortMenu, PicksAndMarks) {
  searchFixture f;
  itemSearch& s = f.host.trade.state.search;
  order& o = f.host.trade.state.orders[0];
  auto choose = [&](int row) {
    // The menu is opened anew for each pick because a pick closes it; the offset of 3 lets the
    // test see that sorting scrolls back to the top.
    s = {true, false, true, false, 0, 0, 0, ""};
    f.host.offsets[0] = 3;
    // Rows are 20 high from y 179, and the click lands 5 below a row's top: row 3 gives y 244.
    f.click(13 + 20, 178 + 1 + 20 * row + 5);
    f.run();
  };
  choose(3);  // Trier par type
  EXPECT_EQ(o.key, 3);
  EXPECT_FALSE(o.down);
  EXPECT_EQ(f.host.offsets[0], 0);
  EXPECT_FALSE(s.open) << "any other click closes the menu";
  EXPECT_EQ(o.mark(), "A-Z");
  // Picking the key that is already set flips its direction instead of setting it again.
  choose(3);
  EXPECT_TRUE(o.down);
  EXPECT_EQ(o.mark(), "Z-A");
  s = {true, false, true, false, 0, 0, 0, ""};
  f.run();
  EXPECT_TRUE(f.saw("Z-A"));
  choose(7);  // Ordre d'origine
  EXPECT_EQ(o.key, 0);
  choose(0);  // Rechercher
  EXPECT_TRUE(s.open);
  EXPECT_FALSE(s.menu) << "the search box follows";
  EXPECT_EQ((order{4, true}.mark()), "9-1");
}

TEST(Sorting, KeysAndTies) {
  hostFixture f;
  catalog::Catalog cat;
  // Templates 1 and 2 both fold to "oeuf", which gives the sorts a true tie that must keep list
  // order.
  cat.Items = {{1, "Œuf"}, {2, "Oeuf"}, {3, "Arc"}, {4, "Zèbre"}, {5, "œil"}};
  // Templates 2 and 5 have no text here and so count as 0 for keys 2 and 5.
  cat.ItemInfo = {{1, "Niveau 5 / 2 livres"}, {3, "Niveau 12 / 1 livres"}, {4, "Niveau 1 / 30 livres"}};
  f.host.prices = {{1, 10}, {2, 10}, {3, 5}, {4, 20}};
  f.host.trade.metadata[3].kind = "Arme";
  f.host.trade.metadata[4].kind = "Animal";
  const std::vector<online::Item> list = {item(1, 1, 3), item(2, 2, 1), item(3, 3, 2), item(4, 4, 5), item(5, 5, 4)};
  auto ids = [&](int64_t key, bool down, const std::function<int64_t(int64_t)>& price = nullptr) {
    std::vector<int64_t> out;
    for (const online::Item& i : f.host.sorted(list, cat, key, down, price)) out.push_back(i.ID);
    return out;
  };
  struct testCase {
    int64_t key;
    bool down;
    std::vector<int64_t> want;
  } cases[] = {
      {0, false, {1, 2, 3, 4, 5}}, {1, false, {3, 5, 1, 2, 4}},  // œil, then œuf and oeuf tied in list order
      {1, true, {4, 1, 2, 5, 3}},  {2, false, {5, 2, 4, 1, 3}},  // no level counts 0; ties by folded name
      {3, false, {5, 1, 2, 4, 3}},                               // no kind first, then Animal, Arme
      {4, false, {2, 3, 1, 5, 4}}, {5, true, {4, 1, 3, 5, 2}},
      {6, false, {5, 3, 1, 2, 4}}, {6, true, {4, 1, 2, 3, 5}},  // equal prices stay by name ascending
  };
  for (const testCase& c : cases) EXPECT_EQ(ids(c.key, c.down), c.want) << c.key << (c.down ? " down" : "");
  // A price function replaces the host's prices: template 5 gives -5, the lowest, and comes first.
  EXPECT_EQ(ids(6, false, [](int64_t tmpl) { return -tmpl; }), (std::vector<int64_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(fold("ŒUF Élève"), "oeuf eleve");
}

}  // namespace
}  // namespace npcui
