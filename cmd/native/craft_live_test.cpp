// The co-operative craft and the crafter directory on a live session: the
// test plays the other player and the server by applying their packets,
// each frame draws from the session's snapshot, and the scripted server
// receives what the windows sent, byte for byte.
#include <gtest/gtest.h>

#include <chrono>

#include "cmd/native/npc_live_test_support.h"

namespace {

constexpr int64_t enter = 13, escape = 27, ctrl = 17;

// A rendered pixel within 4 of a colour on each channel.
bool near(imaging::RGBA got, std::array<int, 3> want) {
  return std::abs(got.R - want[0]) <= 4 && std::abs(got.G - want[1]) <= 4 && std::abs(got.B - want[2]) <= 4;
}

// Alice (7) with five logs of wood and 500 ducats, and Bob (8), who lists
// skill 11.
struct liveCraft : nativetest::liveNPC {
  liveCraft() {
    freshFrames = true;
    std::lock_guard lock(online::sessionProbe(*live.session).mu);
    online::State& s = live.live();
    s.Name = "Alice";
    online::Actor& bob = s.Actors[8];
    bob.ID = 8;
    bob.Name = "Bob";
    bob.CraftSkills = {11};
    s.Ducats = 500;
    s.Items = {{10, 300, 5, -1, ""}};
    // Wood is a resource: the bag panel shows resources first.
    npc.trade.metadata[300].category = 3;
  }
  const online::Coop& coop() const { return screen.state.npc().Coop; }
};

// Bob, the artisan, invites Alice; she places her wood, pays 400 ducats
// with a bonus of 100, and both validate until the result comes.
TEST(CraftLive, ACoopFromInvitationToResult) {
  liveCraft t;
  // The skill's one known recipe is not what the two rows hold.
  t.npc.recipes[11] = {{900, {{300, 2}}}};
  t.apply("ERK8|7|12");
  t.frame();
  ASSERT_TRUE(t.coop().Invite && t.coop().Incoming);
  t.press(enter);
  t.apply("ECK13|4;11");
  t.frame();
  ASSERT_TRUE(t.coop().Open);

  // The whole stack of wood with Ctrl, by a double click in the bag.
  t.screen.in.Keys.Add(ctrl);
  t.click(420, 170);
  t.click(420, 170);
  t.screen.in.Keys.Clear();
  t.apply("EMKO+10|5");
  t.apply("EmKO+55|1|301|");
  t.frame();
  EXPECT_EQ(t.coop().Local.size(), 1u);
  EXPECT_EQ(t.coop().Distant.size(), 1u);

  t.click(140, 349);
  ASSERT_TRUE(t.npc.coop.pay) << "Paiement";
  t.click(300, 310);
  ASSERT_TRUE(t.npc.trade.state.ask.open);
  t.answer("400");
  t.apply("Ep1KG400");
  t.frame();
  t.click(200, 350);
  t.click(300, 355);
  ASSERT_TRUE(t.npc.trade.state.ask.open) << "the bonus row's ducats";
  t.answer("100");
  t.apply("Ep2KG100");
  t.frame();
  EXPECT_TRUE(near(t.save("npc_coop_live_payment").At(200, 357), {180, 172, 141}))
      << "the bonus row is the selected one";
  EXPECT_EQ(t.coop().Ducats, 400);
  EXPECT_EQ(t.coop().BonusDucats, 100);
  t.click(540, 396);
  ASSERT_FALSE(t.npc.coop.pay) << "Valider goes back to the craft";

  // "Combiner" opens 3 seconds after the last change, then asks about the
  // unlisted recipe.
  t.screen.clock.Advance(std::chrono::milliseconds(2999));
  t.click(660, 349);
  EXPECT_FALSE(t.npc.coop.confirm) << "not yet";
  t.screen.clock.Advance(std::chrono::milliseconds(1));
  t.click(660, 349);
  ASSERT_TRUE(t.npc.coop.confirm) << t.npc.errorText;
  t.save("npc_coop_live_question");
  t.press(enter);
  t.apply("EK17");
  t.apply("EK18");
  t.apply("EcK;301");
  t.frame();
  EXPECT_EQ(t.npc.chosen, (npcui::selection{3, 301, 301, false})) << "the result is selected";
  t.save("npc_coop_live_result");
  EXPECT_EQ(t.live.written(), online::wire({"EA", "EMO+10|5", "EP1G400", "EP2G100", "EK"}));
}

// A directory of two jobs: the second one asked for, a crafter's card
// opened and located on the world map, Escape closing the card first.
TEST(CraftLive, ADirectoryOfAnotherJob) {
  liveCraft t;
  t.screen.cat.Maps[7411] = "Port [4,-2]";
  std::vector<std::array<int64_t, 3>> located;
  t.npc.Locate = [&](int64_t m, int64_t x, int64_t y) { located.push_back({m, x, y}); };
  t.apply("ECK14|11;16");
  t.frame();
  t.click(150, 60);
  t.frame();
  t.click(150, 95);
  t.apply("EJ+16;8;Ann;50;7411;1;3;1;-1,255,16777215;a,b;1,3");
  t.apply("EJ+11;9;Cid;20;7411;1;3;1;-1,-1,-1;;0,1");
  t.frame();
  ASSERT_EQ(t.screen.state.npc().CrafterList.Crafters.size(), 1u) << "only the job asked for";
  t.click(100, 105);
  t.frame();
  ASSERT_EQ(t.npc.registry.card.ID, 8);
  const imaging::Image card = t.save("npc_directory_live_card");
  EXPECT_TRUE(near(card.At(60, 106), {255, 153, 17})) << "the crafter's row stays marked under the card";
  t.click(270, 356);
  EXPECT_EQ(located, (std::vector<std::array<int64_t, 3>>{{7411, 4, -2}}));
  t.press(escape);
  EXPECT_EQ(t.npc.registry.card.ID, 0);
  t.press(escape);
  EXPECT_EQ(t.live.written(), online::wire({"EJF16", "EV"}));
}

}  // namespace
