/*
 * Tests the use, target, destroy and ground-drop paths of a selected inventory item, plus the menu
 * and the recipe overlay opened on it. Fixtures build an item window, fill it with items, draw
 * frames and then send clicks or keys. Popups and yes/no questions are stored instead of answered,
 * so a test can change the selection or close the window first and then run the stored answer.
 * Results are read back from the drawn texts, the panel's state and the recorded request strings.
 * A frame has to run after a direct change to the state before the overlay is checked, because the
 * menu is dropped while drawing.
 */
#include <gtest/gtest.h>

#include "native/panels/data.h"
#include "native/panels/inventory.h"
#include "native/panels/inventory_test_support.h"
#include "native/panels/items.h"

namespace panels {
namespace {

using calls = std::vector<std::string>;

// A mode comes out when all effects of the list give the same one. Hex ids 6e and 28e give
// "player" and "cell"; a mix in either order, another id such as 64, or a piece that doesn't parse
// gives "". Three fields are too few and a trailing comma counts as a bad piece, while extra
// fields and upper-case hex are accepted.
TEST(TargetMode, EveryEffectMustAgree) {
  struct tc {
    std::string effects;
    std::string mode;
  };
  const std::vector<tc> cases = {
      {"6e#0#0#0#x,6e#5#a#0", "player"},
      {"28e#0#0#0", "cell"},
      {"6e#0#0#0,28e#0#0#0", ""},
      {"28e#0#0#0,6e#0#0#0", ""},
      {"6e#0#0", ""},
      {"6e#0#0#zz", ""},
      {"", ""},
      {"6e#0#0#0#a#b#c", "player"},
      {"6e#0#0#0,", ""},
      {"64#0#0#0", ""},
      {"6E#0#0#0", "player"},
      {"-6e#0#0#0", ""},
  };
  for (const tc& c : cases) EXPECT_EQ(TargetMode({1, dump::potion, 1, -1, c.effects}), c.mode) << c.effects;
}

// Without a table line the mode decides: no mode means use, "cell" means target, "player" means
// both. A flag replaces that default: 1 leaves use, 2 leaves target, 0 leaves neither. Flag 2 on
// an item without a mode gives neither, since a target still needs a mode. The last case shows
// that flag 4, a plus sign, template 0 and a trailing space make a line void, so the defaults for
// "6e" come back.
TEST(Usable, FlagsOrTheDefaults) {
  struct tc {
    std::string name;
    std::string effects;
    std::string table;  // hud/item-actions.txt; "none" for no file
    bool use, target;
  };
  const std::string potion = std::to_string(dump::potion);
  const std::vector<tc> cases = {
      {"no mode, no table", "", "none", true, false},
      {"cell, no table", "28e#0#0#0", "none", false, true},
      {"player, no table", "6e#0#0#0", "none", true, true},
      {"flag 2 without a mode", "", potion + " 2\n", false, false},
      {"flag 1 on a player item", "6e#0#0#0", potion + " 1\n", true, false},
      {"flag 0", "6e#0#0#0", potion + " 0\n", false, false},
      {"bad lines are skipped", "6e#0#0#0", potion + " 4\n" + potion + " +1\n0 1\n" + potion + " 1 \n", true, true},
  };
  for (const tc& c : cases) {
    artFolder a;
    if (c.table != "none") a.write("hud/item-actions.txt", c.table);
    Panel p;
    p.targetFlags = LoadTargets(a.path());
    const auto [use, target] = usable(p, {1, dump::potion, 1, -1, c.effects});
    EXPECT_EQ(use, c.use) << c.name;
    EXPECT_EQ(target, c.target) << c.name;
  }
}

// The viewer of one selected consumable.
struct consumableWindow : itemsWindow {
  // The default slot -1 puts the item in the bag, while a slot of 0 or more counts as worn. The
  // first frame runs with nothing selected and the second one draws the viewer for the selection,
  // so the texts read later belong to that second frame.
  consumableWindow(std::string effects, std::string table = {}, int64_t slot = -1) {
    // With an empty table the flags stay as the panel made them, so the mode of the effects
    // decides.
    if (!table.empty()) {
      art.write("hud/item-actions.txt", table);
      p.targetFlags = LoadTargets(art.path());
    }
    add(1, dump::potion, 2, slot, std::move(effects));
    frame();
    p.selectedItem = 1;
    frame();
  }
  // The buttons drawn in the action row, by their label and left.
  std::vector<std::pair<std::string, int64_t>> buttons() const {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const view::TextRun& t : s.batch.Texts()) {
      if (t.Text == "Retirer" || t.Text == "Cibler" || t.Text == "Utiliser") {
        // The pen position of a label is folded to the left edge of its button: below 92 gives 14,
        // from 92 to below 190 gives 96, the rest gives 192. Expectations therefore don't depend
        // on the exact place of the text inside a button.
        out.push_back({t.Text, t.Pen.X < 92 ? 14 : t.Pen.X < 190 ? 96 : 192});
      }
    }
    return out;
  }
};

// A lone action takes the right place at 192; when both are possible, targeting moves to 96. Slot
// 40 adds "Retirer" at 14.
TEST(Consumables, ButtonPlacements) {
  using row = std::vector<std::pair<std::string, int64_t>>;
  EXPECT_EQ(consumableWindow("28e#0#0#0").buttons(), (row{{"Cibler", 192}}));
  EXPECT_EQ(consumableWindow("6e#0#0#0").buttons(), (row{{"Cibler", 96}, {"Utiliser", 192}}));
  EXPECT_EQ(consumableWindow("", {}, 40).buttons(), (row{{"Retirer", 14}, {"Utiliser", 192}}));
  // Flag 2 without a target mode leaves no button but draws a notice; flag 0 below leaves the
  // notice out too.
  consumableWindow unavailable("", std::to_string(dump::potion) + " 2\n");
  EXPECT_EQ(unavailable.buttons(), row{});
  EXPECT_TRUE(unavailable.drew("Effet ciblé indisponible"));
  consumableWindow none("", std::to_string(dump::potion) + " 0\n");
  EXPECT_FALSE(none.drew("Effet ciblé indisponible"));
}

// The click at (232, 374) falls on the right-hand button. The item is kept in the panel after
// closing until TakeTarget fetches it, and the second call returns ID 0, so one click can't start
// two targetings. No request goes out at this point.
TEST(Consumables, CiblerClosesThePanelAndHandsTheItemOnce) {
  consumableWindow w("28e#0#0#0");
  w.click(192 + 40, 364 + 10);
  EXPECT_EQ(w.p.Kind, "");
  const online::Item taken = w.p.TakeTarget();
  EXPECT_EQ(taken.ID, 1);
  EXPECT_EQ(taken.Effects, "28e#0#0#0");
  EXPECT_EQ(w.p.TakeTarget().ID, 0);
  EXPECT_TRUE(w.r.calls.empty());
}

// The game's quantity popup and yes/no dialog: they answer later.
struct callbacks {
  std::vector<std::pair<int64_t, std::function<void(int64_t)>>> quantities;
  std::vector<std::pair<std::string, std::function<void()>>> questions;
  void wire(Panel& p) {
    p.AskItemQuantity = [this](const online::Item& i, std::function<void(int64_t)> chosen) {
      quantities.push_back({i.ID, std::move(chosen)});
    };
    p.AskItemConfirmation = [this](const online::Item&, const std::string& q, std::function<void()> yes) {
      questions.push_back({q, std::move(yes)});
    };
  }
};

// Item 1 is the one under test and sits in the first bag cell; item 2 is there to be another
// selection. The template is named "Anneau" whatever it is, so the expected texts are the same for
// a potion or a quest item. The closing click selects item 1.
struct menuWindow : itemsWindow {
  callbacks cb;
  explicit menuWindow(int64_t tmpl = dump::ring, int64_t quantity = 1) {
    cb.wire(p);
    name(tmpl, "Anneau");
    add(1, tmpl, quantity);
    add(2, dump::wood);
    frame();
    const auto [x, y] = bagCell(0);
    click(x, y);
  }
  // Opens the item menu from the viewer's hot spot.
  void openMenu() { click(85, 340); }
  std::vector<std::string> entries() {
    frame();
    // The menu comes after the viewer, which writes the name too.
    std::vector<std::string> out;
    for (const std::string& t : testkit::DrawnTexts(s.batch)) {
      // A new title throws away what was collected, so the list starts at the last title drawn and
      // the viewer's own texts drop out.
      if (t == "Anneau") out.clear();
      if (t == "Anneau" || t.ends_with("l'objet") || t == "Insérer dans le chat" || t == "Recettes associées" ||
          t == "Cibler avec cet objet")
        out.push_back(t);
    }
    return out;
  }
  // The stage point of menu row l.
  std::pair<double, double> row(int64_t l) const {
    // Rows are 18 high and start 2 below the menu's top; 9 more reaches the middle of a row.
    // Taking off 242 and 18 turns the menu's position into the window coordinates that click
    // expects. With chat.x at 327, x is 327 + 10 - 242 = 95. Row 0 is the title, so the first
    // entry is row 1.
    return {p.chat.x + 10 - 242, p.chat.y + 2 + 18 * double(l) + 9 - 18};
  }
};

// A potion gains the use entry, and a quest item loses the destroy entry. Destroying also depends
// on the confirmation callback being set. These positions matter to the later tests, which click
// rows by number.
TEST(ItemMenu, EntriesFollowTheItem) {
  {
    menuWindow w;
    w.openMenu();
    ASSERT_TRUE(w.p.chat.menu);
    // The hot spot lies at x 85 in the window, which starts at 242.
    EXPECT_EQ(w.p.chat.x, 242 + 85);
    EXPECT_EQ(w.entries(),
              (std::vector<std::string>{"Anneau", "Insérer dans le chat", "Recettes associées", "Détruire l'objet"}));
  }
  {
    menuWindow w(dump::potion);
    w.openMenu();
    EXPECT_EQ(w.entries(), (std::vector<std::string>{"Anneau", "Utiliser l'objet", "Insérer dans le chat",
                                                     "Recettes associées", "Détruire l'objet"}));
  }
  {
    menuWindow w(dump::quest);
    w.openMenu();
    EXPECT_EQ(w.entries(), (std::vector<std::string>{"Anneau", "Insérer dans le chat", "Recettes associées"}))
        << "a quest item stays";
  }
  {
    menuWindow w;
    w.p.AskItemConfirmation = nullptr;
    w.openMenu();
    EXPECT_EQ(w.entries().size(), 3u) << "no dialog, no destroy entry";
  }
}

// An entry runs when press and release meet on its row. Other releases close the menu without
// inserting the item.
TEST(ItemMenu, APressAndAReleaseOnTheSameRow) {
  menuWindow w;
  std::vector<int64_t> inserted;
  w.p.InsertChatItem = [&](const online::Item& i) { inserted.push_back(i.ID); };
  w.openMenu();
  const auto r1 = w.row(1);
  w.press(r1.first, r1.second);
  // The middle of row 1 is 27 below the first row's top; 40 more makes 67, which lies in row 3, so
  // the release hits a different entry.
  w.at(r1.first, r1.second + 40);
  w.release();
  EXPECT_FALSE(w.p.chat.menu);
  EXPECT_TRUE(inserted.empty()) << "released off the row";
  w.openMenu();
  w.click(r1.first, r1.second);
  EXPECT_EQ(inserted, std::vector<int64_t>{1});
  w.openMenu();
  w.click(r1.first + 300, r1.second);
  EXPECT_FALSE(w.p.chat.menu) << "a click on no row";
  w.openMenu();
  w.key(ui::key::Escape);
  EXPECT_FALSE(w.p.chat.menu);
  EXPECT_EQ(w.p.Kind, "items") << "Escape closes the menu, not the window";
}

// The menu holds for one item in one state: a changed quantity or another selection ends it at the
// next frame.
TEST(ItemMenu, TheOverlayEndsWhenTheItemChanges) {
  menuWindow w(dump::potion, 3);
  w.openMenu();
  w.s.state.Items[0].Quantity = 2;
  w.frame();
  EXPECT_FALSE(w.p.chat.menu) << "one of the stack was used";
  w.s.state.Items[0].Quantity = 3;
  w.openMenu();
  // A frame without a change has to leave the menu open; otherwise the check after the new
  // selection would prove nothing.
  w.frame();
  ASSERT_TRUE(w.p.chat.menu);
  w.p.selectedItem = 2;
  w.frame();
  EXPECT_FALSE(w.p.chat.menu) << "another selection";
}

// A stack asks for a quantity first and then for a confirmation, while a single item skips the
// first step. A chosen 9 out of 5 is cut to 5 before the question is worded. Selection and window
// are checked again when the answer arrives, so a late yes sends nothing.
TEST(Destroy, TheStepsAndTheirRechecks) {
  struct tc {
    std::string name;
    int64_t quantity;
    int64_t chosen;
    std::string change;  // between the question and the answer
    std::string question;
    calls want;
  };
  const std::vector<tc> cases = {
      {"one item goes straight to the question", 1, 0, "", "Veux-tu vraiment détruire 1 Anneau ?", {"DestroyItem 1 1"}},
      {"a stack asks the quantity", 5, 3, "", "Veux-tu vraiment détruire 3 Anneau ?", {"DestroyItem 1 3"}},
      {"a larger quantity is clamped", 5, 9, "", "Veux-tu vraiment détruire 5 Anneau ?", {"DestroyItem 1 5"}},
      {"another selection", 1, 0, "select", "Veux-tu vraiment détruire 1 Anneau ?", {}},
      {"the window closed", 1, 0, "close", "Veux-tu vraiment détruire 1 Anneau ?", {}},
  };
  for (const tc& c : cases) {
    menuWindow w(dump::ring, c.quantity);
    w.openMenu();
    // Row 3 is the destroy entry of a ring: title, chat, recipes, destroy.
    const auto r = w.row(3);
    w.click(r.first, r.second);
    if (c.quantity != 1) {
      ASSERT_EQ(w.cb.quantities.size(), 1u) << c.name;
      EXPECT_TRUE(w.cb.questions.empty()) << c.name;
      // The test plays the quantity popup by running its stored answer; the question appears as a
      // result of it.
      w.cb.quantities[0].second(c.chosen);
    }
    ASSERT_EQ(w.cb.questions.size(), 1u) << c.name;
    EXPECT_EQ(w.cb.questions[0].first, c.question) << c.name;
    if (c.change == "select") w.p.selectedItem = 2;
    if (c.change == "close") w.p.Close();
    w.cb.questions[0].second();
    EXPECT_EQ(w.r.calls, c.want) << c.name;
  }
  // Here the selection changes one step earlier, while the quantity is still open, and the flow
  // stops before the question.
  menuWindow zero(dump::ring, 5);
  zero.openMenu();
  zero.click(zero.row(3).first, zero.row(3).second);
  zero.p.selectedItem = 2;
  zero.cb.quantities[0].second(2);
  EXPECT_TRUE(zero.cb.questions.empty()) << "the selection changed before the quantity came";
}

// The skip option removes the question but not the quantity popup. Unlike destroying, 5 out of a
// stack of 4 is refused here and not cut to 4. A quest item or an unknown template ends with a
// message before any popup.
TEST(GroundDrop, FlowsAndTheSkipOption) {
  struct tc {
    std::string name;
    int64_t tmpl;
    int64_t quantity;
    bool skip;
    int64_t chosen;
    size_t questions;
    calls want;
    std::string message;
  };
  const std::vector<tc> cases = {
      {"one item asks", dump::ring, 1, false, 0, 1, {"DropItem 1 1"}, ""},
      {"one item, no question", dump::ring, 1, true, 0, 0, {"DropItem 1 1"}, ""},
      {"a stack asks both", dump::ring, 4, false, 2, 1, {"DropItem 1 2"}, ""},
      {"a stack, no question", dump::ring, 4, true, 2, 0, {"DropItem 1 2"}, ""},
      {"more than the stack", dump::ring, 4, false, 5, 0, {}, ""},
      {"a quest item", dump::quest, 1, false, 0, 0, {}, "Impossible de jeter cet objet."},
      {"missing from the dump", dump::missing, 1, false, 0, 0, {}, "Impossible de jeter cet objet."},
  };
  for (const tc& c : cases) {
    menuWindow w(c.tmpl, c.quantity);
    w.p.SkipDropConfirmation = c.skip;
    askGroundDrop(w.p, w.s.state.Items[0], &w.r);
    if (c.quantity != 1 && c.message.empty()) {
      ASSERT_EQ(w.cb.quantities.size(), 1u) << c.name;
      w.cb.quantities[0].second(c.chosen);
    }
    ASSERT_EQ(w.cb.questions.size(), c.questions) << c.name;
    if (c.questions) {
      EXPECT_EQ(w.cb.questions[0].first,
                "Es-tu certain de vouloir poser à terre cet objet ?\n\nD'autres aventuriers pourront alors s'en "
                "emparer.")
          << c.name;
      w.cb.questions[0].second();
    }
    EXPECT_EQ(w.r.calls, c.want) << c.name;
    EXPECT_EQ(w.p.Message, c.message) << c.name;
  }
  // The question was asked for item 1, but item 2 is selected when the yes comes, so no drop is
  // sent.
  menuWindow late;
  askGroundDrop(late.p, late.s.state.Items[0], &late.r);
  late.p.selectedItem = 2;
  late.cb.questions[0].second();
  EXPECT_TRUE(late.r.calls.empty()) << "re-checked at the answer";
}

TEST(GroundDrop, TheQuestionDialogShowsItsLineFeeds) {
  itemsWindow w;
  w.frame();
  w.p.pending = {std::string(groundQuestion), [](Requests&) { return base::Result<>(); }};
  w.frame();
  bool second = false;
  for (const std::string& t : testkit::DrawnTexts(w.s.batch)) {
    // No single drawn text may reach across the line feeds. The check after the loop is needed as
    // well, since this one would also pass if the second sentence were not drawn.
    EXPECT_FALSE(t.find('?') != std::string::npos && t.find("D'autres") != std::string::npos) << t;
    second = second || t.starts_with("D'autres");
  }
  EXPECT_TRUE(second) << "the second sentence begins a line";
}

}  // namespace
}  // namespace panels

namespace panels {
namespace {

// Follows the recipe overlay from the menu through its type list to its close spot. Escape closes
// the innermost list and then leaves the overlay and the window alone.
TEST(ItemMenu, TheUtilityOverTheInventory) {
  menuWindow w(dump::ring);
  // One recipe that needs a ring is enough for the overlay to have icons to ask for.
  w.p.chat.crafts = std::make_shared<const std::vector<catalog::Recipe>>(
      std::vector<catalog::Recipe>{{dump::hat, {{dump::ring, 1}}}});
  w.openMenu();
  w.click(w.row(2).first, w.row(2).second);
  ASSERT_TRUE(w.p.chat.utility) << "Recettes associées";
  EXPECT_TRUE(w.p.NeedsChatItem()) << "the icons of its recipes";
  // As in row, 242 and 18 are taken off to get window coordinates.
  w.at(400 - 242, 200 - 18);
  w.click(400 - 242, 200 - 18);
  ASSERT_TRUE(w.p.chat.combo);
  w.key(ui::key::Escape);
  EXPECT_FALSE(w.p.chat.combo) << "Escape closes the type list first";
  w.key(ui::key::Escape);
  EXPECT_TRUE(w.p.chat.utility) << "then the utility stays: its close spot closes it";
  EXPECT_EQ(w.p.Kind, "items");
  w.click(525 - 242, 50 - 18);
  EXPECT_FALSE(w.p.chat.utility);
}

}  // namespace
}  // namespace panels
