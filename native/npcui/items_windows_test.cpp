/*
 * Exercises item metadata loading, the per-side item filters, the scrolling item grid and the
 * selection helpers, driving them frame by frame through a fake host. Tests write small
 * tab-separated files into a fixture, load them and compare the parsed fields, or place the
 * pointer, wheel and keys and call the drawing code once per frame. The drawing calls both paint
 * and change state, so the assertions read the host's trade state, scroll offsets and chosen item
 * after the call. The fixtures' run helpers clear the click after a frame, because a click left
 * set would count again in the next one.
 */
#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, shift = 16;

online::Item item(int64_t id, int64_t tmpl, int64_t quantity = 1) { return {id, tmpl, quantity, -1, ""}; }

TEST(ItemData, MetadataLines) {
  hostFixture f;
  // After the id come the type, a number that is mapped to a category, the kind and a description;
  // what follows the fifth tab is the requirements, whose own tabs survive (row 3). Numbers that
  // do not parse read as 0 (row 5), a row of five fields is dropped (row 6), and a carriage return
  // at the end does not get into the requirements (row 7).
  f.write("npc/items.tsv",
          "1\t10\t2\tAnneau\tUn anneau\tCS>10\n"
          "2\t11\t6\tPotion\tBoire\t\n"
          "3\t12\t9\tBois\tDu bois\tCS>1\tPL>2\n"
          "4\t13\t14\tAutre\t#4\t\n"
          "5\tx\ty\tMal lu\t\t\n"
          "6\t1\t1\tcinq champs\tseulement\n"
          "7\t1\t13\tCape\tUne cape\t\r\n");
  // The second field is the level and the third hides the item when it is exactly 1, so "vrai"
  // leaves item 3 visible. Item 8 has no row in the items file and still gets an entry. The row
  // for item 7 has a fourth field and is ignored as a whole, which is why its level stays 0.
  f.write("npc/auction.tsv",
          "1\t20\t1\n"
          "2\tx\t0\n"
          "3\t30\tvrai\n"
          "8\t40\t1\n"
          "7\t50\t1\textra\n");
  ASSERT_TRUE(f.host.itemData(f.art()));
  const auto& m = f.host.trade.metadata;
  struct testCase {
    int64_t tmpl, typeID, category, level;
    bool hidden;
    const char* kind;
    const char* requirements;
  } cases[] = {
      {1, 10, 1, 20, true, "Anneau", "CS>10"},
      {2, 11, 2, 0, false, "Potion", ""},
      {3, 12, 3, 30, false, "Bois", "CS>1\tPL>2"},
      {4, 13, 0, 0, false, "Autre", ""},
      {5, 0, 0, 0, false, "Mal lu", ""},
      {7, 1, 1, 0, false, "Cape", ""},
      {8, 0, 0, 40, true, "", ""},
  };
  for (const testCase& c : cases) {
    // Asserted rather than expected, because at() on the next line throws for a key that is not
    // there.
    ASSERT_TRUE(m.contains(c.tmpl)) << c.tmpl;
    const itemInfo& i = m.at(c.tmpl);
    EXPECT_EQ(i.typeID, c.typeID) << c.tmpl;
    EXPECT_EQ(i.category, c.category) << c.tmpl;
    EXPECT_EQ(i.level, c.level) << c.tmpl;
    EXPECT_EQ(i.hidden, c.hidden) << c.tmpl;
    EXPECT_EQ(i.kind, c.kind) << c.tmpl;
    EXPECT_EQ(i.requirements, c.requirements) << c.tmpl;
  }
  EXPECT_FALSE(m.contains(6)) << "five fields";
  // Ids 1 to 5, 7 and 8: the merge of both files without the short row.
  EXPECT_EQ(m.size(), 7u);
}

TEST(ItemData, WeaponsAndTexts) {
  hostFixture f;
  f.write("npc/items.tsv", "1\t10\t2\tÉpée\tUne épée\t\n");
  // Rows of seven or nine fields are taken, and the two extra ones are the two-handed and ethereal
  // flags in that order. Eight fields, or a field that is not a number, reject the whole row, so
  // ids 4 and 5 get no entry. Ids 2 and 3 show that a weapon row can create an entry by itself.
  f.write("panels/weapons.tsv",
          "1\t5\t4\t1\t1\t50\t100\n"
          "2\t0\t3\t1\t2\t0\t0\t1\t0\n"
          "3\t0\t3\t1\t2\t0\t0\t0\t1\n"
          "4\t0\t3\t1\t2\t0\t0\t1\n"
          "5\t0\t3\tx\t2\t0\t0\n");
  // A line is cut at its first tab, so the text of A keeps the second one.
  f.write("panels/texts.tsv", "EFFECTS\tLes effets\nCONDITIONS\t\nsans tabulation\nA\tb\tc\n");
  ASSERT_TRUE(f.host.itemData(f.art()));
  const auto& m = f.host.trade.metadata;
  ASSERT_TRUE(m.at(1).weapon);
  EXPECT_EQ(m.at(1).weapon->ap, 4);
  EXPECT_EQ(m.at(1).weapon->failure, 100);
  EXPECT_EQ(m.at(1).kind, "Épée") << "the weapon figures keep the other fields";
  EXPECT_TRUE(m.at(2).indicators.TwoHands);
  EXPECT_FALSE(m.at(2).indicators.Ethereal);
  EXPECT_TRUE(m.at(3).indicators.Ethereal);
  EXPECT_FALSE(m.contains(4)) << "eight fields";
  EXPECT_FALSE(m.contains(5)) << "a field that is not a number";
  EXPECT_EQ(f.host.t("EFFECTS"), "Les effets");
  EXPECT_EQ(f.host.t("CONDITIONS"), "Conditions") << "an empty text falls back";
  EXPECT_EQ(f.host.t("A"), "b\tc");
  EXPECT_EQ(f.host.t("NO_CONDITIONS"), "Aucune condition");
  // A key with neither a loaded text nor a fallback yields an empty string.
  EXPECT_EQ(f.host.t("TWO_HANDS_WEAPON"), "");
}

TEST(ItemData, MissingFilesLeaveFallbacks) {
  hostFixture f;
  // Loading succeeds even with no data files: absent tables mean empty metadata and the fallback
  // texts.
  ASSERT_TRUE(f.host.itemData(f.art()));
  EXPECT_TRUE(f.host.trade.metadata.empty());
  EXPECT_EQ(f.host.t("ITEM_MISS"), "Échec : 1/%1");
}

// The level is what follows "Niveau", or the bare word when the prefix differs ("Niv"). The weight
// becomes singular for 0 and 1 but not for 10, so a check of the first digit alone would fail
// here.
TEST(ItemLists, Split) {
  struct testCase {
    const char* text;
    const char* level;
    const char* weight;
  } cases[] = {
      {"Niveau 12   /   1 livres", "12", "1 livre"},
      {"Niveau 12 / 0 livres", "12", "0 livre"},
      {"Niveau 3 / 10 livres", "3", "10 livres"},
      {"Niveau 5", "5", ""},
      {"Niveau", "", ""},
      {"Niv / 2 livres", "Niv", "2 livres"},
      {"", "", ""},
  };
  for (const testCase& c : cases) {
    const auto [level, weight] = split(c.text);
    EXPECT_EQ(level, c.level) << c.text;
    EXPECT_EQ(weight, c.weight) << c.text;
  }
}

// A bank side of six items: three resources (9) and three equipment (1).
struct listFixture : hostFixture {
  listFixture() {
    EXPECT_TRUE(prepare());
    // Each item's id equals its template, so a test can read a list of templates as a list of ids.
    for (int64_t t = 1; t <= 6; ++t) {
      itemInfo& i = host.trade.metadata[t];
      i.category = t <= 3 ? 3 : 1;
      i.kind = t <= 3 ? (t == 1 ? "Bois" : "Minerai") : "Anneau";
      list.push_back(item(t, t));
    }
    bar.title = {10, 10, 100, 20};
    // The first position belongs to the optional Tout toggle and the last to Ressources, which the
    // tests click at (75, 45).
    bar.toggles = {view::Point{10, 40}, view::Point{30, 40}, view::Point{50, 40}, view::Point{70, 40}};
    bar.comboX = 100;
    bar.comboY = 40;
    bar.comboW = 120;
  }
  // One frame of the filter on side 0. The vertices are cleared first so that text searches see
  // this frame alone.
  std::vector<online::Item> run() {
    b.Vertices.clear();
    std::vector<online::Item> out = host.filterList(0, list, bar, at(), cat);
    in.Clicked = false;
    return out;
  }
  std::vector<int64_t> templates(const std::vector<online::Item>& items) {
    std::vector<int64_t> out;
    for (const online::Item& i : items) out.push_back(i.Template);
    return out;
  }
  std::vector<online::Item> list;
  filterBar bar;
};

// With no category chosen and no Tout toggle, the filter settles on the category holding the most
// items. Three against three goes to Équipement.
TEST(ItemLists, CategoryAutoPickAndTies) {
  listFixture f;
  EXPECT_EQ(f.templates(f.run()), (std::vector<int64_t>{4, 5, 6})) << "a tie keeps Équipement";
  EXPECT_EQ(f.host.trade.state.filters[0].category, 1);
  EXPECT_TRUE(f.saw("Équipement"));

  listFixture g;
  g.host.trade.metadata[7] = {};  // no category: counts as Divers
  // Four entries sharing template 7 outnumber the three and three of the fixture, so Divers wins.
  for (int64_t t = 7; t <= 10; ++t) g.list.push_back(item(t, 7));
  EXPECT_EQ(g.templates(g.run()), (std::vector<int64_t>{7, 7, 7, 7}));
  EXPECT_EQ(g.host.trade.state.filters[0].category, 2);

  listFixture h;
  h.bar.allToggle = true;
  EXPECT_EQ(h.run().size(), 6u) << "with a Tout toggle, 0 stays all";
}

TEST(ItemLists, TogglesKindsAndTheirResets) {
  listFixture f;
  f.run();
  f.click(75, 45);  // Ressources
  EXPECT_EQ(f.templates(f.run()), (std::vector<int64_t>{1, 2, 3}));
  // A frame without a click must leave the offset and the selection alone even though a kind is
  // narrowing the list: 2 and 3 are the ores.
  f.host.trade.state.filters[0].kind = "Minerai";
  f.host.offsets[0] = 4;
  f.host.chosen = {0, 2, 2, false};
  EXPECT_EQ(f.templates(f.run()), (std::vector<int64_t>{2, 3}));
  EXPECT_EQ(f.host.offsets[0], 4) << "no change, no reset";
  f.click(75, 45);  // the current toggle again
  EXPECT_EQ(f.templates(f.run()), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(f.host.trade.state.filters[0].kind, "");
  EXPECT_EQ(f.host.offsets[0], 0);
  EXPECT_EQ(f.host.chosen, selection{}) << "an item of the side is unchosen";

  // A kind that no listed item has is dropped instead of showing an empty list.
  f.host.trade.state.filters[0].kind = "Anneau";  // not among the resources
  EXPECT_EQ(f.run().size(), 3u);
  EXPECT_EQ(f.host.trade.state.filters[0].kind, "");

  f.point(75, 45);
  f.run();
  EXPECT_EQ(f.host.trade.state.tipText, "Ressources") << "the hovered toggle's name";
  f.host.trade.state.tipText.clear();
  // This is the place of the Tout toggle, which the bar does not have, so no tip may appear.
  f.point(15, 45);
  f.run();
  EXPECT_EQ(f.host.trade.state.tipText, "") << "no Tout toggle here";
}

TEST(ItemLists, ComboList) {
  listFixture f;
  // The 25 extra types are all equipment, so that category wins without a click. The list then
  // holds the empty "all" entry, Anneau and these 25, which makes 27.
  for (int64_t t = 100; t < 125; ++t) {
    itemInfo& info = f.host.trade.metadata[t];
    info.category = 1;
    info.kind = "Type " + std::to_string(t);
    f.list.push_back(item(t, t));
  }
  f.click(110, 45);
  f.run();
  tradeState& st = f.host.trade.state;
  // The open combo is stored as side + 1, so that 0 can mean closed.
  ASSERT_EQ(st.combo, 1);
  ASSERT_EQ(st.comboKinds.size(), 27u) << "all types, Anneau and the 25";
  EXPECT_EQ(st.comboKinds[0], "");
  f.b.Vertices.clear();
  f.host.comboList(f.at());
  EXPECT_EQ(f.seen().size(), 10u) << "ten rows";
  EXPECT_EQ(f.seen()[0], "Tous types");

  f.point(110, 70);
  // The wheel overshoots on purpose: 27 entries with ten rows shown stop at offset 17.
  f.in.Wheel = -30;
  canvas c = f.host.comboInput(f.at());
  EXPECT_EQ(st.comboOffset, 17);
  EXPECT_EQ(c.in.wheel, 0) << "the list took the wheel";
  f.in.Wheel = 0;

  // The list starts at y 60, under the 20 pixel box at 40, so y 105 is row 2, and 17 + 2 picks
  // entry 19.
  f.click(110, 60 + 20 * 2 + 5);  // row 2 from offset 17
  c = f.host.comboInput(f.at());
  EXPECT_EQ(st.combo, 0);
  EXPECT_FALSE(c.in.clicked) << "the click does not reach the window";
  EXPECT_EQ(st.filters[0].kind, st.comboKinds[19]);

  f.click(110, 45);
  f.run();
  f.click(600, 500);
  c = f.host.comboInput(f.at());
  EXPECT_EQ(st.combo, 0) << "a click outside closes";
  EXPECT_FALSE(c.in.clicked);
  f.click(110, 45);
  f.run();
  // The click that opened the list must be gone, otherwise it could close the list in place of
  // Escape.
  f.in.Clicked = false;
  f.press(escape);
  c = f.host.comboInput(f.at());
  EXPECT_EQ(st.combo, 0);
  // Escape is swallowed with the closing, so the window beneath does not close too.
  EXPECT_TRUE(c.in.pressed.Empty());
}

struct gridFixture : hostFixture {
  gridFixture() {
    EXPECT_TRUE(prepare());
    for (int64_t i = 1; i <= 36; ++i) list.push_back(item(i, 1000 + i, i));
    cat.Items[1001] = "Premier";
  }
  // A 5 x 7 grid at (100, 100) of 200 x 280: cells 37.6 x 40 with the bar.
  std::pair<online::Item, bool> run(int64_t* offset = nullptr) {
    b.Vertices.clear();
    // The host's time has to follow the fake clock, since double clicks are measured with it.
    host.now = clock.Now();
    auto out = host.grid(1, 5, 7, "Inventory", list, 100, 100, 200, 280, at(), offset, cat);
    in.Clicked = false;
    return out;
  }
  std::vector<online::Item> list;
};

TEST(ItemGrid, ScrollsByRows) {
  gridFixture f;
  // The offset counts rows, not items: at 1 the first cell shows item 1 * 5 + 1 = 6.
  int64_t first = 0;
  f.point(150, 150);
  f.in.Wheel = -5;
  f.run(&first);
  EXPECT_EQ(first, 1) << "36 items: 8 rows, 7 shown";
  f.in.Wheel = 0;
  f.click(100 + 2, 100 + 2);
  auto [got, twice] = f.run(&first);
  EXPECT_FALSE(twice);
  EXPECT_EQ(f.host.chosen, (selection{1, 6, 1006, false})) << "the first cell shows item 6";
}

// Two clicks pair up when they hit the same cell less than 400 ms apart. The x of 150 lies in the
// second cell, as (150 - 100) / 37.6 is 1.3. A counted pair also empties lastPick.
TEST(ItemGrid, DoubleClicksAndDrags) {
  struct testCase {
    const char* name;
    double x2, y2;  // the second click
    int64_t ms;
    bool twice;
  } cases[] = {
      {"399 ms", 105, 105, 399, true},
      {"400 ms", 105, 105, 400, false},
      {"another cell", 150, 105, 100, false},
  };
  for (const testCase& c : cases) {
    gridFixture f;
    f.click(105, 105);
    f.in.Left = true;
    f.run();
    f.in.Left = false;
    EXPECT_EQ(f.host.chosen, (selection{1, 1, 1001, false})) << c.name;
    EXPECT_TRUE(f.host.trade.state.held.armed) << c.name;
    f.clock.Advance(std::chrono::milliseconds(c.ms));
    f.click(c.x2, c.y2);
    auto [got, twice] = f.run();
    EXPECT_EQ(twice, c.twice) << c.name;
    if (c.twice) {
      EXPECT_EQ(got.ID, 1) << c.name;
      EXPECT_EQ(f.host.trade.state.lastPick, selection{}) << c.name;
    }
  }
  gridFixture f;
  f.point(105, 105);
  f.run();
  EXPECT_EQ(f.host.trade.state.tipText, "Premier") << "the hovered item's name";
}

// A press becomes a drag only beyond 4 pixels. A release below that still returns the item and
// disarms the hold, but reports no drop.
TEST(ItemGrid, CarryReportsOnlyMovedDrops) {
  struct testCase {
    double dx;
    bool dropped;
  } cases[] = {{4, false}, {4.5, true}};
  for (const testCase& c : cases) {
    gridFixture f;
    f.click(105, 105);
    f.in.Left = true;
    f.run();
    f.host.carry(f.at());
    f.in.X = int64_t(105 + c.dx);
    canvas moved = f.at();
    // The input's X is an integer and would cut 109.5 to 109, under the limit's next step, so the
    // exact position is set on the canvas itself.
    moved.in.x = 105 + c.dx;
    auto [during, early] = f.host.carry(moved);
    EXPECT_FALSE(early);
    EXPECT_EQ(during.moving, c.dropped) << c.dx;
    moved.in.left = false;
    auto [done, dropped] = f.host.carry(moved);
    EXPECT_EQ(dropped, c.dropped) << c.dx;
    EXPECT_EQ(done.item.ID, 1);
    EXPECT_FALSE(f.host.trade.state.held.armed);
    EXPECT_EQ(f.host.chosen.id, 1) << "selected either way";
  }
}

// During a craft, a Shift click hands the item to InsertRecipe and selects nothing. Items from a
// side that is not the player's own lose their id and effects, leaving a bare template.
TEST(ItemGrid, ShiftHandsTheItemToTheRecipePanel) {
  struct testCase {
    const char* name;
    bool workshop, pay, artisan;
    int side;
    bool blanked;
  } cases[] = {
      {"workshop", true, false, false, 1, false},
      {"co-op, the other's side", false, false, false, 0, true},
      {"co-op, own side", false, false, false, 1, false},
      {"co-op payment, artisan, not the bag", false, true, true, 2, true},
      {"co-op payment, artisan, the bag", false, true, true, 1, false},
      {"co-op payment, client", false, true, false, 0, false},
  };
  for (const testCase& c : cases) {
    gridFixture f;
    f.list[0].Effects = "64#1";
    std::vector<online::Item> linked;
    f.host.InsertRecipe = [&](const std::vector<online::Item>& items) { linked = items; };
    if (c.workshop) {
      f.host.workshop.skill = 12;
    } else {
      f.host.coop.peer = 9;
      f.host.coop.pay = c.pay;
      f.host.coop.artisan = c.artisan;
    }
    f.in.Keys.Add(shift);
    f.click(105, 105);
    f.b.Vertices.clear();
    f.host.now = f.clock.Now();
    // Called directly instead of through run(), whose side is fixed at 1.
    f.host.grid(c.side, 5, 7, "Inventory", f.list, 100, 100, 200, 280, f.at(), nullptr, f.cat);
    ASSERT_EQ(linked.size(), 1u) << c.name;
    EXPECT_EQ(linked[0].ID, c.blanked ? 0 : 1) << c.name;
    EXPECT_EQ(linked[0].Effects, c.blanked ? "" : "64#1") << c.name;
    EXPECT_EQ(f.host.chosen, selection{}) << c.name << ": the click ends there";
  }
  gridFixture f;
  f.in.Keys.Add(shift);
  f.click(105, 105);
  f.run();
  EXPECT_EQ(f.host.chosen.id, 1) << "outside a craft, Shift selects";
}

TEST(ItemLists, DetailTab) {
  hostFixture f;
  ASSERT_TRUE(f.prepare());
  // The tab spans x 10 to 55, so the click at 20 hits and the later one at 60 misses.
  f.click(20, 15);
  EXPECT_TRUE(tab(f.at(), "Effets", false, 10, 10, 45));
  EXPECT_FALSE(tab(f.at(), "Effets", true, 10, 10, 45)) << "the selected tab";
  f.click(60, 15);
  EXPECT_FALSE(tab(f.at(), "Effets", false, 10, 10, 45));
}

// A successful request marks the state pending and keeps the number to wait for; a failed one
// shows its error and leaves nothing pending.
TEST(ItemLists, AwaitAndChoose) {
  hostFixture f;
  EXPECT_TRUE(f.host.await({}, 7));
  EXPECT_TRUE(f.host.trade.state.pending);
  EXPECT_EQ(f.host.trade.state.ack, 7u);
  f.host.trade.state.pending = false;
  EXPECT_FALSE(f.host.await(base::Fail("vente impossible"), 8));
  EXPECT_EQ(f.host.errorText, "vente impossible");
  EXPECT_FALSE(f.host.trade.state.pending);

  f.host.trade.state.detailTab = 2;
  f.host.trade.state.status = "prêt";
  // A new selection resets the detail tab, the error and the status. Choosing the same entry again
  // is not a change and resets nothing.
  f.host.choose({1, 5, 50, false});
  EXPECT_EQ(f.host.trade.state.detailTab, 0);
  EXPECT_EQ(f.host.errorText, "");
  EXPECT_EQ(f.host.trade.state.status, "");
  f.host.trade.state.detailTab = 1;
  f.host.choose({1, 5, 50, false});
  EXPECT_EQ(f.host.trade.state.detailTab, 1) << "the same entry keeps the viewer's tab";
}

}  // namespace
}  // namespace npcui
