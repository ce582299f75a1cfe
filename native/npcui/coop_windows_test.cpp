/*
 * Checks the co-operative craft by running the UI host on an in-memory state and reading back what
 * it drew and which requests were recorded. A test adjusts the state that coopFixture builds,
 * calls prepare, draws a frame, then sends clicks or keys at stage coordinates or at a caption.
 * The state must be set before the frame that reads it, and a caption must have been drawn before
 * it can be clicked. CoopSync needs no drawing and calls syncCoop directly on a copy of the craft.
 */
#include "native/npcui/coop_windows.h"

#include <gtest/gtest.h>

#include "native/npcui/npc_test_support.h"

namespace npcui {
namespace {

constexpr int64_t ctrl = 17;

// The default slot of -1 marks a stack lying in the bag, the one slot value that unplacedInto and
// craftLimit accept; entries meant for the own craft row are given -2.
online::Item item(int64_t id, int64_t tmpl, int64_t quantity, int64_t slot = -1) {
  return {id, tmpl, quantity, slot, ""};
}

// An open co-op of skill 12 with 4 slots with Bob (actor 9); this
// character is the client unless told otherwise.
struct coopFixture : hostFixture {
  // The stacks of 12, 30 and 1 differ, so an expected amount also tells which stack was moved.
  // Peer has to equal the actor's ID, because the peer's name is looked up among the actors on the
  // map.
  coopFixture() {
    write("npc/items.tsv",
          "100\t1\t9\tBois\tDu bois\t\n"
          "101\t1\t9\tFer\tDu fer\t\n"
          "102\t1\t9\tCuir\tDu cuir\t\n"
          "103\t1\t9\tLin\tDu lin\t\n"
          "104\t1\t9\tOs\tUn os\t\n");
    state.Actors[9].ID = 9;
    state.Actors[9].Name = "Bob";
    online::Coop& c = coop();
    c.Open = true;
    c.Peer = 9;
    c.Skill = 12;
    c.MaxItems = 4;
    state.Name = "Arnaud";
    state.Ducats = 5000;
    state.Items = {item(1, 100, 12), item(2, 101, 30), item(3, 102, 1)};
  }
  online::Coop& coop() { return state.npc().Coop; }
  base::Result<> prepare(bool known = true) {
    TRY(hostFixture::prepare());
    // Skill 12 gets one recipe: two of 100 and one of 101 make 900. It goes in after the base
    // preparation has succeeded; with known false the skill is left without a list.
    if (known) host.recipes[12] = {{900, {{100, 2}, {101, 1}}}};
    return {};
  }
  // Whether a box of the colour covers (x, y, w, h) in the last frame.
  bool boxAt(view::Colour col, double x, double y, double w, double h) const {
    for (size_t i = 0; i < quads(); ++i) {
      const view::Box q = quadBox(b.Vertices, i);
      // The colour must match exactly, while each coordinate and size may be off by less than half
      // a unit.
      if (quadTint(b.Vertices, i) == col && std::abs(q.X - x) < 0.5 && std::abs(q.Y - y) < 0.5 &&
          std::abs(q.W - w) < 0.5 && std::abs(q.H - h) < 0.5) {
        return true;
      }
    }
    return false;
  }
};

TEST(CoopSync, OrderedSteps) {
  coopFixture f;
  f.host.workshop.quantity = 7;
  f.host.errorText = "vieux";
  f.host.coop.peer = 4;
  f.host.coop.book = true;
  // A copy, so the revisions raised below change what syncCoop is given and leave the fixture's
  // state alone.
  online::Coop co = f.coop();
  f.host.syncCoop(co);
  EXPECT_EQ(f.host.coop.peer, 9) << "a new peer";
  EXPECT_FALSE(f.host.coop.book);
  EXPECT_EQ(f.host.workshop.quantity, 1) << "the workshop record is reset too";
  EXPECT_EQ(f.host.trade.state.filters[1].category, 3);
  EXPECT_TRUE(f.host.errorText.empty());

  co.PaymentRevision = 1;
  f.host.syncCoop(co);
  EXPECT_TRUE(f.host.coop.pay) << "a payment change brings the payment view";

  co.ResultRevision = 1;
  co.Result = item(50, 900, 1);
  f.host.syncCoop(co);
  EXPECT_FALSE(f.host.coop.pay) << "a result returns to the craft view";
  EXPECT_EQ(f.host.chosen, (selection{3, 900, 900, false})) << "and selects the result";

  // Both revisions move in one call. The payment step alone would switch to the payment view, so
  // pay can end false only if the result step runs after it. The empty result also clears the
  // selection.
  co.PaymentRevision = 2;
  co.ResultRevision = 2;
  co.Result = {};
  f.host.syncCoop(co);
  EXPECT_FALSE(f.host.coop.pay) << "the result step comes after the payment step";
  EXPECT_EQ(f.host.chosen, selection{});
}

// The recipe is matched over both players' rows together: two of 100 here and one of 101 from Bob
// make 900. The slot rule counts templates, not entries: the six entries of the fifth case hold
// five templates, one more than the four slots. Withdrawing readiness sends 0 and asks nothing,
// even for an unlisted recipe.
TEST(Coop, CombinerGateRefusalAndConfirmation) {
  struct testCase {
    const char* name;
    std::vector<online::Item> local, distant;
    bool ready, skip;
    int64_t sinceChange;
    std::vector<std::string> want;
    bool asked;
    const char* error;
  } cases[] = {
      {"a listed recipe", {item(1, 100, 2, -2)}, {item(8, 101, 1)}, false, false, 5000, {"SetCoopReady 1"}, false, ""},
      {"within 3 s of a change", {item(1, 100, 2, -2)}, {item(8, 101, 1)}, false, false, 2999, {}, false, ""},
      {"unlisted, asked even with the option", {item(1, 100, 1, -2)}, {}, false, true, 5000, {}, true, ""},
      {"unlisted while ready: not asked", {item(1, 100, 1, -2)}, {}, true, false, 5000, {"SetCoopReady 0"}, false, ""},
      {"five templates on four slots",
       {item(1, 100, 1, -2), item(2, 101, 1, -2), item(3, 102, 1, -2)},
       {item(8, 103, 1), item(9, 104, 1), item(10, 104, 1)},
       false,
       false,
       5000,
       {},
       false,
       "Vous ne pouvez faire que des recettes à 4 cases."},
      {"nothing placed", {}, {}, false, false, 5000, {}, false, ""},
  };
  for (const testCase& c : cases) {
    coopFixture f;
    f.host.SkipCraftConfirmation = c.skip;
    f.coop().Local = c.local;
    f.coop().Distant = c.distant;
    f.coop().Ready = c.ready;
    // The change is stamped before the clock advances, so exactly sinceChange milliseconds have
    // passed when the frame is drawn: 2999 is still refused, 5000 is accepted.
    f.coop().ChangedAt = f.clock.Now();
    f.clock.Advance(std::chrono::milliseconds(c.sinceChange));
    ASSERT_TRUE(f.prepare());
    f.frame();
    f.clickText("Combiner");
    EXPECT_EQ(f.server.calls, c.want) << c.name;
    EXPECT_EQ(f.host.coop.confirm, c.asked) << c.name;
    EXPECT_EQ(f.host.errorText, c.error) << c.name;
    if (c.asked) f.save("npc_coop_question");
  }
}

// A full row refuses a new stack but still takes more of one it already holds. The third case
// places stack 1 with quantity 0: its id occupies a slot while all 12 remain in the bag to be
// moved.
TEST(Coop, RoomRuleOfTheOwnRow) {
  struct testCase {
    const char* name;
    std::vector<online::Item> local;
    std::vector<std::string> want;
  } cases[] = {
      {"room left", {item(2, 101, 1, -2)}, {"CoopItem 1 12"}},
      {"full, the stack not on it",
       {item(2, 101, 1, -2), item(3, 102, 1, -2), item(4, 103, 1, -2), item(5, 104, 1, -2)},
       {}},
      {"full, the stack on it",
       {item(1, 100, 0, -2), item(3, 102, 1, -2), item(4, 103, 1, -2), item(5, 104, 1, -2)},
       {"CoopItem 1 12"}},
  };
  for (const testCase& c : cases) {
    coopFixture f;
    // Stacks 4 and 5 give the placed entries of the same ids a counterpart in the bag.
    f.state.Items.push_back(item(4, 103, 5));
    f.state.Items.push_back(item(5, 104, 5));
    f.coop().Local = c.local;
    ASSERT_TRUE(f.prepare());
    f.frame();
    f.in.Keys.Add(ctrl);
    f.doubleClick(420, 170);
    EXPECT_EQ(f.server.calls, c.want) << c.name;
  }
}

// The client sees 5000 - 600 - 400 = 4000, the purse less payment and bonus. The artisan offers
// nothing, so the same figures leave the full 5000.
TEST(Coop, ClientMoneyLessTheOffer) {
  for (bool artisan : {false, true}) {
    coopFixture f;
    f.coop().Artisan = artisan;
    f.coop().Ducats = 600;
    f.coop().BonusDucats = 400;
    ASSERT_TRUE(f.prepare());
    f.frame();
    EXPECT_TRUE(f.saw(artisan ? "5 000" : "4 000")) << artisan << testing::PrintToString(f.seen());
  }
}

// The chat command goes first and the window closes only if it was accepted; a refusal leaves the
// invitation open with the error shown. A name holding a semicolon is rejected before any request
// is sent.
TEST(CoopInvite, IgnoreLink) {
  struct testCase {
    const char* name;
    const char* peer;
    std::optional<std::string> fail;
    std::vector<std::string> want;
    const char* error;
  } cases[] = {
      {"ignored", "Bob", std::nullopt, {"Say /ignore Bob", "CloseNPC"}, ""},
      {"refused by the chat", "Bob", "Commande indisponible", {"Say /ignore Bob"}, "Commande indisponible"},
      {"a name carrying a separator", "Bob;Al", std::nullopt, {}, "Nom de personnage invalide"},
  };
  for (const testCase& c : cases) {
    coopFixture f;
    f.coop().Open = false;
    f.coop().Invite = true;
    f.coop().Incoming = true;
    f.state.Actors[9].Name = c.peer;
    f.server.fail = c.fail;
    ASSERT_TRUE(f.prepare());
    f.frame();
    const std::string link = std::string("Ignorer ") + c.peer + " pour cette session";
    // Either the whole sentence or just its beginning is accepted as drawn text.
    EXPECT_TRUE(f.saw(c.peer + std::string(" t'invite à rejoindre son atelier.")) ||
                f.saw(c.peer + std::string(" t'invite")))
        << testing::PrintToString(f.seen());
    f.clickText(link);
    EXPECT_EQ(f.server.calls, c.want) << c.name;
    EXPECT_EQ(f.host.errorText, c.error) << c.name;
  }
}

TEST(Payment, ArtisanSeesTheOfferReadOnly) {
  coopFixture f;
  f.coop().Artisan = true;
  f.coop().Ducats = 300;
  f.coop().Payment = {item(2, 101, 4)};
  f.host.coop.pay = true;
  // Presetting the peer keeps Bob from counting as a new one, the case in which syncCoop resets
  // the co-op's view record.
  f.host.coop.peer = 9;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_FALSE(f.boxAt(khaki, 159, 295, 198, 38)) << "no selection band";
  f.click(300, 310);
  f.frame();
  EXPECT_FALSE(f.host.trade.state.ask.open) << "no ducats popup";
  f.doubleClick(360, 300);
  EXPECT_TRUE(f.server.calls.empty());
  EXPECT_TRUE(f.saw("300"));
}

TEST(Payment, BandsDucatsAndItems) {
  coopFixture f;
  f.host.coop.pay = true;
  f.host.coop.peer = 9;
  f.state.Ducats = 1200;
  ASSERT_TRUE(f.prepare());
  f.frame();
  EXPECT_TRUE(f.boxAt(khaki, 159, 295, 198, 38)) << "the payment row is selected first";
  // Selecting the second band redirects what follows: the double click on the bag's first stack
  // pays into bar 2 instead of bar 1.
  f.click(200, 350);
  f.frame();
  EXPECT_EQ(f.host.coop.payment.bar, 2);
  f.doubleClick(420, 170);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CoopPayItem 2 1 1"});

  f.server.calls.clear();
  f.click(300, 310);
  f.frame();
  popup& ask = f.host.trade.state.ask;
  ASSERT_TRUE(ask.open);
  EXPECT_EQ(ask.high, 1200);
  // The answer is given outside a frame, so the link's request target is set by hand.
  f.host.link()->r = &f.server.sets;
  // An answer of 5000 is cut to the 1200 ducats held, and the request names bar 1, since the
  // amount clicked belongs to the first band.
  ask.done(5000);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CoopPayDucats 1 1200"});
  f.save("npc_coop_payment");
}

TEST(Payment, RowItemsComeBack) {
  coopFixture f;
  f.host.coop.pay = true;
  f.host.coop.peer = 9;
  f.coop().Payment = {item(2, 101, 30)};
  ASSERT_TRUE(f.prepare());
  f.frame();
  // The drag is played as separate frames: select the item, hold the button, move over the bag,
  // release. The drop takes back one of the 30 without asking how many.
  f.click(360, 300);
  f.in.Left = true;
  f.frame();
  f.point(500, 200);
  f.frame();
  f.in.Left = false;
  f.frame();
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CoopPayItem 1 2 -1"}) << "a drop takes one back";
  f.server.calls.clear();
  f.in.Keys.Add(ctrl);
  // The pause keeps the earlier press well apart from the double click that follows.
  f.clock.Advance(std::chrono::seconds(1));
  f.doubleClick(360, 300);
  EXPECT_EQ(f.server.calls, std::vector<std::string>{"CoopPayItem 1 2 -30"});
}

TEST(Payment, AmountFlashesFourTimes) {
  coopFixture f;
  f.host.coop.pay = true;
  f.host.coop.peer = 9;
  ASSERT_TRUE(f.prepare());
  const view::Colour flash{255, 102, 0, 255};
  std::vector<bool> shown;
  for (int i = 0; i < 12; ++i) {
    f.frame();
    shown.push_back(f.boxAt(flash, 218, 303, 120, 26));
    f.clock.Advance(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(std::ranges::count(shown, true), 0) << "an unchanged amount";
  // The first amount seen does not flash, only a change does. Samples are 50 ms apart, so the band
  // shows at 50, 150, 250 and 350 ms after the change and stays off from 400 ms on.
  f.coop().Ducats = 500;
  shown.clear();
  for (int i = 0; i < 12; ++i) {
    f.frame();
    shown.push_back(f.boxAt(flash, 218, 303, 120, 26));
    f.clock.Advance(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true, false, true, false, false, false, false}));
}

// A slot count the window does not support must not trap the player: the window is still drawn and
// Escape still sends the close request.
TEST(Coop, OutOfRangeSlotsStillClose) {
  for (int64_t slots : {0, 9}) {
    coopFixture f;
    f.coop().MaxItems = slots;
    ASSERT_TRUE(f.prepare());
    f.frame();
    EXPECT_TRUE(f.saw("Combiner")) << slots;
    f.press(27);
    f.frame();
    EXPECT_EQ(f.server.calls, std::vector<std::string>{"CloseNPC"}) << slots;
  }
}

}  // namespace
}  // namespace npcui
