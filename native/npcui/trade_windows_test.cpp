/*
 * Plays the shop and the bank through whole frames against a recording server. Input is set on the
 * fixture, a frame draws and handles it, and the tests then compare the recorded calls, the host's
 * state and the texts that were drawn. The bank fixture builds on the shop's, so both share the
 * same player, catalog and base prices. A sent request blocks clicks until acknowledge raises the
 * NPC's Ack, which is why tests acknowledge between two transfers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t escape = 27, enter = 13, ctrl = 17;
constexpr std::string_view waiting = "En attente du serveur...";

online::Item item(int64_t id, int64_t tmpl, int64_t quantity = 1) { return {id, tmpl, quantity, -1, ""}; }

// A shop of the NPC -5 "Marchand" that pays half the base price, and a
// player "Alice" with 100 ducats.
struct shopFixture : hostFixture {
  shopFixture() {
    cat.NPCs[100] = "Marchand";
    cat.Items = {{1, "Pain"}, {2, "Bois"}, {3, "Épée"}, {4, "Pomme"}, {5, "Relique"}};
    npc(-5, 100);
    online::NPC& n = state.npc();
    n.Actor = -5;
    n.Shop = true;
    n.hasResaleMultiplier = true;
    n.resaleMultiplier = 0.5;
    state.Name = "Alice";
    state.Ducats = 100;
  }
  // The atlas, then the base prices (the data index would replace them).
  base::Result<> start() {
    TRY(prepare());
    // Template 4 is free and template 5 has no price at all, two cases that the shop treats
    // differently.
    host.prices = {{1, 20}, {2, 30}, {3, 30}, {4, 0}};
    return {};
  }
  // Row i of a side's list.
  void row(int side, int i) { click((side == 0 ? 8 : 539) + 60, 207 + 20 * i + 10); }
  // The popup's answer typed and accepted.
  void answer(std::string_view text) {
    in.Text = std::string(text);
    press(enter);
    frame();
  }
  // The one carried item 10, chosen.
  base::Result<> chooseCarried() {
    state.Items = {item(10, 1)};
    TRY(start());
    // This frame shows the list and the next one handles the click on it, so the choice stands
    // when the method returns.
    frame();
    row(1, 0);
    frame();
    return {};
  }
  // "Acheter".
  void buy() {
    click(229 + 60, 342 + 10);
    frame();
  }
  // A new Ack is what ends the wait; the message alone would not.
  void acknowledge(std::string_view message = "") {
    state.npc().Ack++;
    state.npc().Message = std::string(message);
  }
};

TEST(Shop, SellsAStackOfOneAtOnceAndABiggerOneThroughThePricedPopup) {
  shopFixture f;
  f.state.Items = {item(10, 1), item(11, 2, 5), {12, 3, 1, 2, ""}};
  ASSERT_TRUE(f.start());
  f.frame();
  EXPECT_TRUE(f.saw("Pain"));
  EXPECT_TRUE(f.saw("x5 Bois"));
  EXPECT_FALSE(f.saw("Épée")) << "worn items are not for sale";
  EXPECT_TRUE(f.saw("10")) << "the resale price of a row";

  f.row(1, 0);
  f.frame();
  EXPECT_EQ(f.host.chosen, (selection{1, 10, 1, false}));
  f.click(392 + 60, 342 + 10);
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"Sell 10 1"});
  EXPECT_EQ(f.host.chosen, selection{}) << "a sale clears the choice";
  // The status line is drawn before the button is handled, so the wait shows one frame after the
  // sale.
  f.frame();
  EXPECT_TRUE(f.saw(waiting));

  f.row(1, 1);
  f.frame();
  EXPECT_TRUE(f.host.chosen.id == 0) << "no click while waiting";
  f.acknowledge("Vente réussie");
  f.frame();
  EXPECT_TRUE(f.saw("Vente réussie")) << "the server's message once acknowledged";

  f.row(1, 1);
  f.frame();
  f.click(392 + 60, 342 + 10);
  f.frame();
  ASSERT_TRUE(f.host.Asking());
  EXPECT_EQ(f.host.trade.state.ask.text, "5");
  f.frame();
  // Five units at half of 30: 5 * 15 = 75.
  EXPECT_TRUE(f.saw("Total : 75 ducats"));
  f.save("npc_shop_sell_popup");
  f.answer("9");
  EXPECT_EQ(f.server.calls, (std::vector<std::string>{"Sell 10 1", "Sell 11 5"})) << "bounded by the stack";
}

TEST(Shop, BuysWithinTheMoneyOfTheClick) {
  shopFixture f;
  f.state.npc().Offers = {{3, ""}, {4, ""}, {5, ""}};
  ASSERT_TRUE(f.start());
  f.frame();

  // The popup's "max" for the offer of a row.
  auto maxOf = [&](int row) -> int64_t {
    f.row(0, row);
    f.frame();
    f.buy();
    return f.host.Asking() ? f.host.trade.state.ask.high : -1;
  };
  EXPECT_EQ(maxOf(0), 3) << "100 ducats at 30";
  f.answer("4");
  f.frame();
  EXPECT_TRUE(f.saw("Tu n'as pas assez de ducats pour réaliser cette action."));
  EXPECT_TRUE(f.server.calls.empty());
  struct testCase {
    const char* typed;
    int64_t ducatsAfterClick;
    std::vector<std::string> want;
    const char* name;
  } cases[] = {
      {"4", 1000, {}, "money that came after the click does not count"},
      {"0", 100, {}, "a value below 1"},
      {"2", 100, {"Buy 3 2"}, "within the money"},
  };
  // Template 3 stays chosen, so each case needs just the button. The money is set back before the
  // click and changed after it, since the popup keeps the amount of the click. The accepted
  // purchase comes last because it starts a wait that blocks further clicks.
  for (const testCase& c : cases) {
    f.state.Ducats = 100;
    f.buy();
    f.state.Ducats = c.ducatsAfterClick;
    f.answer(c.typed);
    EXPECT_EQ(f.server.calls, c.want) << c.name;
  }
  f.acknowledge();

  EXPECT_EQ(maxOf(1), 32767) << "a free offer";
  f.press(escape);
  f.frame();

  f.row(0, 2);
  f.frame();
  EXPECT_TRUE(f.saw("Prix inconnu"));
  f.buy();
  EXPECT_FALSE(f.host.Asking()) << "no price: no purchase";
  f.save("npc_shop_unknown_price");
}

TEST(Shop, TenRowsTakeAScrollBar) {
  for (int count : {9, 10}) {
    shopFixture f;
    for (int i = 0; i < count; ++i) f.state.Items.push_back(item(10 + i, 1));
    ASSERT_TRUE(f.start());
    f.frame();
    // Past the 183 units that leave room for the bar.
    f.click(539 + 188, 207 + 10);
    f.frame();
    // At 188 units in, the click is on row 0 while rows are 195 wide, but beside it once they
    // shrink to 183.
    EXPECT_EQ(f.host.chosen.id, count == 9 ? 10 : 0) << count;
    // One step down; ten items have room for exactly one, nine for none.
    f.in.Wheel = -1;
    f.point(539 + 50, 207 + 10);
    f.frame();
    f.in.Wheel = 0;
    EXPECT_EQ(f.host.offsets[1], count == 9 ? 0 : 1) << count;
  }
}

TEST(Shop, ARefusalShowsTheSessionsTextAndStartsNoWait) {
  shopFixture f;
  ASSERT_TRUE(f.chooseCarried());
  f.server.fail = "offre indisponible";
  f.click(392 + 60, 342 + 10);
  f.frame();
  // A refused request leaves pending false, so the player can try again at once.
  EXPECT_FALSE(f.host.trade.state.pending);
  f.frame();
  const std::optional<testkit::SeenText> t = testkit::FindText(f.b, "offre indisponible");
  ASSERT_TRUE(t);
  // The tooltip's text starts 4 units inside its left edge: 5 + 4 = 9.
  EXPECT_EQ(t->X, 9) << "the error tooltip at (5, 410)";
  EXPECT_FALSE(f.saw(waiting));
}

TEST(Shop, AChoiceThatLeftItsListIsNotShown) {
  shopFixture f;
  ASSERT_TRUE(f.chooseCarried());
  EXPECT_TRUE(f.saw("Vendre"));
  // The lookup of the choice in the now empty list fails, which hides the viewer and its button.
  f.state.Items.clear();
  f.frame();
  EXPECT_FALSE(f.saw("Vendre"));
}

// The lists and their rows are kept between frames: each change of what a
// row shows, made alone with the list's length unchanged, shows at once.
TEST(Shop, KeepsItsRowsUntilTheirItemsOrPricesChange) {
  shopFixture f;
  f.state.Items = {item(10, 1), item(11, 2)};
  ASSERT_TRUE(f.start());
  // Key 6 sorts this side by resale price, so the kept order depends on the multiplier too.
  f.host.trade.state.orders[1].pick(6);
  f.frame();
  ASSERT_TRUE(f.saw("Pain") && f.saw("10") && f.saw("15")) << testing::PrintToString(f.seen());
  struct testCase {
    const char* name;
    std::function<void(online::State&)> change;
    std::vector<std::string> shown, gone;
  } cases[] = {
      {"a quantity", [](online::State& s) { s.Items[0].Quantity = 3; }, {"x3 Pain"}, {}},
      {"the resale multiplier", [](online::State& s) { s.npc().resaleMultiplier = 1; }, {"20", "30"}, {"10", "15"}},
      {"a template", [](online::State& s) { s.Items[1].Template = 3; }, {"Épée"}, {"Bois"}},
  };
  // Changes add up over the cases. Templates 2 and 3 both cost 30, so the last one alters a row's
  // name while its price stays the same.
  for (const testCase& c : cases) {
    c.change(f.state);
    f.frame();
    for (const std::string& t : c.shown) EXPECT_TRUE(f.saw(t)) << c.name << ": " << t;
    for (const std::string& t : c.gone) EXPECT_FALSE(f.saw(t)) << c.name << ": " << t;
  }
}

struct bankFixture : shopFixture {
  bankFixture() {
    state.npc().Shop = false;
    state.npc().Bank = true;
  }
  // Cell k of a side's grid.
  void cellAt(int side, int k, bool left) {
    point((side == 0 ? 20 : 550) + 32 * (k % 5) + 16, 160.5 + 32 * (k / 5) + 16);
    in.Left = left;
  }
};

TEST(Bank, DoubleClicksMoveOneOrTheStack) {
  bankFixture f;
  f.state.Items = {item(20, 2, 12)};
  f.state.npc().Stored = {item(30, 1, 4)};
  ASSERT_TRUE(f.start());
  struct testCase {
    int side;
    bool ctrlHeld;
    const char* want;
  } cases[] = {
      {1, false, "BankItem 20 1"},
      {1, true, "BankItem 20 12"},
      {0, false, "BankItem 30 -1"},
      {0, true, "BankItem 30 -4"},
  };
  for (const testCase& c : cases) {
    f.server.calls.clear();
    if (c.ctrlHeld) f.in.Keys.Add(ctrl);
    // Two clicks on one cell in following frames make the double click.
    for (int i = 0; i < 2; ++i) {
      f.cellAt(c.side, 0, false);
      f.in.Clicked = true;
      f.frame();
    }
    f.in.Keys.Clear();
    EXPECT_EQ(f.server.calls, std::vector<std::string>{c.want}) << c.want;
    f.frame();
    EXPECT_TRUE(f.saw(waiting));
    // Without this the next case would meet the blocked input of the wait.
    f.acknowledge();
    f.frame();
    EXPECT_TRUE(f.saw("Transfert effectué.")) << "the bank's default message";
  }
}

TEST(Bank, DragsOntoTheOtherWindowThroughTheBoundedPopup) {
  bankFixture f;
  f.state.Items = {item(20, 2, 3), item(21, 1)};
  ASSERT_TRUE(f.start());
  // Press on cell k of the carried side, move to (x, y) and release there.
  auto dragTo = [&](int k, double x, double y) {
    f.cellAt(1, k, true);
    f.in.Clicked = true;
    f.frame();
    f.point(x, y);
    f.frame();
    f.in.Left = false;
    f.frame();
  };
  dragTo(0, 600, 300);
  EXPECT_TRUE(f.server.calls.empty()) << "onto its own window";
  // Forgets the last press, so that the next one on the same cell is not taken for a double click.
  f.host.trade.state.lastPick = {};
  dragTo(0, 550 + 16 + 3, 160.5 + 16);
  EXPECT_TRUE(f.server.calls.empty()) << "within 4 units of the press";
  f.host.trade.state.lastPick = {};
  // (100, 300) lies in the chest's window, x 10 to 202, opposite the carried side.
  dragTo(1, 100, 300);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"BankItem 21 1"}) << "a single unit at once";
  f.acknowledge();
  f.host.trade.state.lastPick = {};
  dragTo(0, 100, 300);
  ASSERT_TRUE(f.host.Asking());
  EXPECT_EQ(f.host.trade.state.ask.text, "1");
  // The popup starts at 1, and the answer of 5 is cut to the stack of 3.
  f.answer("5");
  EXPECT_EQ(f.server.calls, (std::vector<std::string>{"BankItem 21 1", "BankItem 20 3"}));
}

TEST(Bank, DucatsRowsMoveMoneyBothWays) {
  bankFixture f;
  f.state.npc().Balance = 0;
  ASSERT_TRUE(f.start());
  f.frame();
  f.click(20 + 100, 400);
  f.frame();
  EXPECT_FALSE(f.host.Asking()) << "an empty balance";

  f.state.npc().Balance = 50;
  f.click(20 + 100, 400);
  f.frame();
  ASSERT_TRUE(f.host.Asking());
  EXPECT_EQ(f.host.chosen, (selection{0, 0, 0, true}));
  EXPECT_EQ(f.host.trade.state.ask.text, "50");
  f.answer("80");
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"BankDucats -50"}) << "bounded by the balance";
  f.acknowledge();

  f.click(550 + 100, 400);
  f.frame();
  // Zero is dropped without a request, so no wait starts and the row can be clicked again at once.
  f.answer("0");
  EXPECT_EQ(f.server.calls.size(), 1u) << "a zero amount";
  f.click(550 + 100, 400);
  f.frame();
  f.answer("25");
  EXPECT_EQ(f.server.calls.back(), "BankDucats 25");
  f.save("npc_bank_ducats");
}

}  // namespace
}  // namespace npcui
