/*
 * Exercises searching and sorting of the items window, from the bare text functions up to whole
 * frames. The fold and matchItems tests call the functions directly. The window tests set keys,
 * text or clicks on an itemsWindow, run a frame, then read the panel's fields and the texts that
 * frame drew. searchWindow starts with the box already open, so the tests using it begin at the
 * query. Picks in the result list count from 1, with 0 for none, while the result rows the tests
 * click count from 0.
 */
#include <gtest/gtest.h>

#include "internal/base/utf8.h"

#include "native/panels/inventory.h"
#include "native/panels/inventory_test_support.h"
#include "native/panels/items.h"

namespace panels {
namespace {

// Folding goes beyond upper case: accents in the table are dropped, ligatures become two letters
// and the curly apostrophe a straight one. A letter outside the table, such as Á, stays as it is,
// and a byte that is not valid UTF-8 passes through while its neighbours are still folded.
TEST(Fold, UpperCaseThenTheTable) {
  struct tc {
    std::string in, out;
  };
  const std::vector<tc> cases = {
      {"épée", "EPEE"},
      {"ÉPÉE", "EPEE"},
      {"cœur", "COEUR"},
      {"Œuf", "OEUF"},
      {"Á", "Á"},
      {"à ça", "A CA"},
      {"l’arc", "L'ARC"},
      {"ïôûü", "IOUU"},
      {"a\xff"
       "b",
       "A\xff"
       "B"},
      {"", ""},
  };
  for (const tc& c : cases) EXPECT_EQ(fold(c.in), c.out) << c.in;
}

// Results are indexes into names. For "epee", 2 and 6 both fold to EPEE and keep their order, and
// the longer EPEE DE FEU at 0 comes after them. "a" misses Ámulette because Á is not folded to A.
// The words may overlap, as "ab" and "ba" do in "aba", and may come in any order. A blank query
// matches nothing.
TEST(MatchItems, EveryWordSomewhereSortedByFoldedName) {
  const std::vector<std::string_view> names = {"Épée de feu", "Cœur", "ÉPÉE", "Ámulette", "aba", "Arc", "épée"};
  struct tc {
    std::string query;
    std::vector<size_t> want;
  };
  const std::vector<tc> cases = {
      {"epee", {2, 6, 0}}, {"oe", {1}}, {"a", {4, 5}},     {"ab ba", {4}},
      {"   ", {}},         {"", {}},    {"feu EPEE", {0}}, {"zz", {}},
  };
  for (const tc& c : cases) EXPECT_EQ(matchItems(c.query, names), c.want) << c.query;
}

// The search box of the items window: C = 95, D = 67.
constexpr double C = 95, D = 67;

struct searchWindow : itemsWindow {
  searchWindow() {
    frame();
    // Control counts as held until it is removed, so it is taken out again before a test presses
    // its own keys.
    s.in.Keys.Add(ui::key::Control);
    key(ui::key::F);
    s.in.Keys.Remove(ui::key::Control);
  }
  void type(std::string text) {
    s.in.Text = std::move(text);
    frame();
  }
  // The middle of result row k, counted from 0: rows are 20 high and start at D + 70, so row(1) is
  // at (145, 167).
  std::pair<double, double> row(int64_t k) const { return {C + 50, D + 70 + 20 * double(k) + 10}; }
};

TEST(Search, TheQueryTakesPrintableCharactersUpTo40) {
  searchWindow w;
  ASSERT_TRUE(w.p.Searching());
  EXPECT_EQ(w.p.search.query, "") << "the F of Ctrl+F never reaches the query";
  w.type("ab\tc\x01\u00a0d\u2003e");
  EXPECT_EQ(w.p.search.query, "abcde") << "controls and other spaces are dropped";
  w.type(" é");
  w.key(ui::key::Backspace);
  EXPECT_EQ(w.p.search.query, "abcde ") << "Backspace takes a whole character";
  // The limit counts characters, not bytes. Six are already there, so only 34 of these 40 get in.
  w.type(std::string(40, 'x'));
  EXPECT_EQ(base::RuneCount(w.p.search.query), 40u);
  w.type("y");
  EXPECT_EQ(base::RuneCount(w.p.search.query), 40u);
  EXPECT_EQ(w.p.search.query.back(), 'x');
  w.key(ui::key::Escape);
  EXPECT_FALSE(w.p.search.open);
  EXPECT_EQ(w.p.Kind, "items") << "Escape closes only the box";
}

TEST(Search, ArrowsEnterAndClicks) {
  searchWindow w;
  // The three items share a template and so a name. Equal names keep the bag's order, so row k
  // holds item k + 1.
  for (int64_t i = 1; i <= 3; ++i) {
    w.add(i, dump::sword);
    w.name(dump::sword, "Épée");
  }
  w.type("epee");
  EXPECT_TRUE(w.drew("3 objets"));
  w.key(ui::key::Up);
  EXPECT_EQ(w.p.search.pick, 1) << "Up with nothing picked picks the first";
  w.key(ui::key::Up);
  EXPECT_EQ(w.p.search.pick, 1);
  w.key(ui::key::Down);
  w.key(ui::key::Down);
  w.key(ui::key::Down);
  EXPECT_EQ(w.p.search.pick, 3) << "Down stops at the last";
  // The query is now "epe", which still matches the three items, so only the pick changes.
  w.key(ui::key::Backspace);
  EXPECT_EQ(w.p.search.pick, 0) << "a new query drops the pick";
  w.key(ui::key::Down);
  EXPECT_EQ(w.p.search.pick, 1);

  // row(1) is the second row, hence pick 2 and, after the second click, item 2.
  w.click(w.row(1).first, w.row(1).second);
  EXPECT_EQ(w.p.search.pick, 2) << "a first click picks";
  EXPECT_TRUE(w.p.search.open);
  w.click(w.row(1).first, w.row(1).second);
  EXPECT_FALSE(w.p.search.open) << "a second click reveals";
  EXPECT_EQ(w.p.selectedItem, 2);

  searchWindow e;
  e.add(7, dump::wood);
  e.name(dump::wood, "Bois");
  e.type("bo");
  e.key(ui::key::Enter);
  EXPECT_EQ(e.p.selectedItem, 7) << "Enter with nothing picked reveals the first";
  searchWindow blank;
  blank.add(7, dump::wood);
  blank.type("  ");
  blank.key(ui::key::Enter);
  EXPECT_TRUE(blank.p.search.open) << "a blank query lists nothing";
  EXPECT_FALSE(blank.drew("Aucun résultat"));
  EXPECT_FALSE(blank.drew("Voir"));
  // The no-result message needs a query with a word in it; blanks alone show neither the message
  // nor the button.
  blank.type("zz");
  EXPECT_TRUE(blank.drew("Aucun résultat"));
}

TEST(Search, NineResultsScroll) {
  searchWindow w;
  for (int64_t i = 1; i <= 9; ++i) w.add(i, dump::wood);
  w.name(dump::wood, "Bois");
  w.type("bois");
  EXPECT_TRUE(w.drew("9 objets"));
  // Nine presses reach pick 9. An offset of 1 is then enough to show it, so eight rows fit.
  for (int k = 0; k < 9; ++k) w.key(ui::key::Down);
  EXPECT_EQ(w.p.search.pick, 9);
  EXPECT_EQ(w.p.search.offset, 1) << "the pick stays in view";
  // Scrolling up by 5 from offset 1 stops at 0.
  w.s.in.Wheel = 5;
  w.at(C + 50, D + 100);
  w.frame();
  EXPECT_EQ(w.p.search.offset, 0);
}

// Calls reveal directly and runs no frame after it, so the checks see exactly what it set. The
// item has index 49, and with four to a row 49 / 4 gives row 12. A first row of 6 already shows
// row 12 and is kept; a first row of 0 does not and becomes 12. The category and the type filter
// are cleared.
TEST(Search, TheRevealResetsTheFilterAndScrollsTheBag) {
  struct tc {
    std::string name;
    int64_t filter;
    int64_t first;
    int64_t wantFilter;
    int64_t wantFirst;
  };
  // 60 items, the sought one the 50th of the bag: row 12.
  const std::vector<tc> cases = {
      {"hidden by the category", 2, 0, 0, 12},
      {"out of view", 0, 0, 0, 12},
      {"already in view", 0, 6, 0, 6},
  };
  for (const tc& c : cases) {
    itemsWindow w;
    for (int64_t i = 1; i <= 60; ++i) w.add(i, i == 50 ? dump::sword : dump::wood);
    w.name(dump::sword, "Épée");
    w.frame();
    w.p.filter = c.filter;
    w.p.types.item = c.filter ? "x" : "";
    w.p.first = c.first;
    reveal(w.p, w.s.state.Items[49], w.s.state, *w.p.listed);
    EXPECT_EQ(w.p.filter, c.wantFilter) << c.name;
    EXPECT_EQ(w.p.types.item, "") << c.name;
    EXPECT_EQ(w.p.first, c.wantFirst) << c.name;
    EXPECT_EQ(w.p.selectedItem, 50) << c.name;
  }
}

// An open sort menu or type box keeps Ctrl+F from opening the search. With neither open, the
// magnifier opens it at the click, and its text is checked one frame later.
TEST(Search, CtrlFOnlyWithoutAnotherMenu) {
  for (const bool sortMenu : {true, false}) {
    itemsWindow w;
    w.add(1, dump::wood);
    w.frame();
    if (sortMenu) {
      w.click(436, 13);
      ASSERT_TRUE(w.p.sort.open);
    } else {
      w.click(400, 100);
      ASSERT_TRUE(w.p.types.open);
    }
    w.s.in.Keys.Add(ui::key::Control);
    w.key(ui::key::F);
    EXPECT_FALSE(w.p.search.open);
  }
  itemsWindow button;
  button.frame();
  button.click(450, 10);
  EXPECT_TRUE(button.p.search.open) << "the magnifier opens it";
  button.frame();
  EXPECT_TRUE(button.p.search.open) << "shown from the next frame on";
  EXPECT_TRUE(button.drew("Rechercher un objet"));
}

TEST(Sort, EachKeyIsStable) {
  itemsWindow w;
  // id, template, quantity, name
  struct it {
    int64_t id, tmpl, q;
    std::string name;
  };
  const std::vector<it> items = {{5, dump::sword, 3, "Z"},
                                 {9, dump::ring, 1, "B"},
                                 {7, dump::ring, 3, "A"},
                                 {3, dump::missing, 2, "épée"},
                                 {4, dump::potion, 1, "EPEE"}};
  for (const it& i : items) {
    w.add(i.id, i.tmpl, i.q);
    w.s.cat.Items[i.tmpl] = i.name;
  }
  // This item gets 0 as its last argument and appears in none of the expected orders, so bagOrder
  // leaves it out. It still needs its place in names, which runs parallel to the state's items.
  w.add(6, dump::amulet, 1, 0);
  w.frame();
  const std::vector<std::string_view> names = {"Z", "B", "A", "épée", "EPEE", "Amulette"};
  struct tc {
    int64_t key;
    std::vector<int64_t> ids;
  };
  // Types: sword 2, ring 3, missing 0, potion 6. Levels and weights: t % 97 and t % 13.
  const std::vector<tc> cases = {
      {0, {5, 9, 7, 3, 4}}, {1, {9, 7, 5, 4, 3}}, {2, {7, 9, 3, 4, 5}}, {3, {3, 5, 7, 9, 4}},
      {4, {3, 5, 9, 7, 4}}, {5, {3, 9, 7, 4, 5}}, {6, {9, 4, 3, 5, 7}},
  };
  // Ties keep the bag's order. Key 6 sorts by quantity: 9 and 4 have one each, 3 has two, 5 and 7
  // have three. Under key 2, "épée" and "EPEE" fold alike, so 3 stays ahead of 4.
  for (const tc& c : cases) {
    w.p.sort.key = c.key;
    std::vector<int64_t> got;
    for (size_t i : bagOrder(w.p, names, w.s.state)) got.push_back(w.s.state.Items[i].ID);
    EXPECT_EQ(got, c.ids) << c.key;
  }
}

TEST(Sort, TheMenu) {
  itemsWindow w;
  w.frame();
  w.at(436, 13);
  w.frame();
  EXPECT_EQ(w.p.hint, "Trier l'inventaire");
  w.click(436, 13);
  ASSERT_TRUE(w.p.sort.open);
  w.frame();
  EXPECT_TRUE(w.drew("Trier par quantité"));
  w.p.first = 3;
  // Menu rows are 20 high from y = 23, and the row counted as k from 0 sets key k + 1. Row 1
  // therefore sets key 2, the sort by name, and the list goes back to its top.
  w.click(300, 23 + 20 * 1 + 5);
  EXPECT_EQ(w.p.sort.key, 2);
  EXPECT_EQ(w.p.first, 0);
  EXPECT_FALSE(w.p.sort.open);
  w.at(436, 13);
  w.frame();
  EXPECT_EQ(w.p.hint, "Trier l'inventaire (Trier par nom)");

  w.click(436, 13);
  // Six rows end at 23 + 20 * 6 = 143, so this is the first pixel below them: the menu closes and
  // the key stays.
  w.click(300, 143);
  EXPECT_EQ(w.p.sort.key, 2) << "below the sixth row";
  EXPECT_FALSE(w.p.sort.open);
  w.click(436, 13);
  w.s.in.Right = true;
  w.frame();
  w.s.in.Right = false;
  EXPECT_FALSE(w.p.sort.open) << "the right button";
  w.click(436, 13);
  // The first click outside only closes the menu, even over the type box; the same click again
  // opens the box.
  w.click(450, 100);
  EXPECT_FALSE(w.p.types.open) << "the type box waits for the menu to close";
  w.click(450, 100);
  EXPECT_TRUE(w.p.types.open);

  w.p.Close();
  w.p.Kind = "items";
  w.frame();
  EXPECT_EQ(w.p.sort.key, 2) << "the key outlives the window";
}

}  // namespace
}  // namespace panels

namespace panels {
namespace {

TEST(Search, TheEntryKeepsItsEndInView) {
  searchWindow w;
  w.type(std::string(40, 'W'));
  w.frame();
  const std::string whole = w.p.search.query + "|";
  std::string shown;
  for (const std::string& t : testkit::DrawnTexts(w.s.batch)) {
    // The entry is recognised by the cursor bar at its end.
    if (t.ends_with("|")) shown = t;
  }
  // An empty string would pass the ends_with and width checks below, so a missing entry has to
  // fail here.
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(whole.ends_with(shown)) << "cut from the left";
  EXPECT_LE(measure(w.s.batch, mediumFont, shown), 266.0);
  // Whether 40 letters overflow depends on the font, so a cut is demanded only when the whole text
  // is wider than the 266 available.
  if (measure(w.s.batch, mediumFont, whole) > 266) {
    EXPECT_LT(shown.size(), whole.size());
  }
}

}  // namespace
}  // namespace panels
