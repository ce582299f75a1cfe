/*
 * Pins down three properties of the session state record. Fields of its embedded records can be
 * written directly and read back through the accessors, a plain copy can be changed without
 * touching the live state, and a fixed list of NPC windows counts as open. The tests set fields by
 * hand, and parseNotice is used just to make messages.
 */
#include "native/online/state.h"

#include <gtest/gtest.h>

#include "native/online/notices.h"

namespace online {

namespace {

TEST(State, EmbeddedRecordsReadAsFieldsOfTheState) {
  State s;
  s.Messages.push_back(parseNotice("<b>x</b>"));
  s.HP = 40;
  s.Ack = 3;
  s.Fighters[7].HP = 12;
  s.combat().Active = true;
  s.npc().Actor = -5;
  EXPECT_EQ(s.chat().Messages.size(), 1u);
  EXPECT_EQ(s.sheet().HP, 40);
  EXPECT_EQ(s.npc().Ack, 3u);
  EXPECT_TRUE(s.npc().Active());
  EXPECT_EQ(s.combat().Fighters.at(7).HP, 12);
  EXPECT_EQ(s.Map, 0);
  EXPECT_TRUE(s.Actors.empty());
  EXPECT_TRUE(s.Err.ok());
}

TEST(State, ACopySharesNothingButTheMessageRuns) {
  State live;
  live.Actors[1].Name = "Bob";
  live.Messages.push_back(parseNotice("a<b>b</b>"));
  live.Items.push_back(Item{1, 2, 3, -1, ""});
  live.SpellBoosts[5][0] = 1;
  live.Fighters[1].Buffs.push_back({9});

  State copy = live;
  copy.Actors[1].Name = "Alice";
  // The copy gains a key here, so the size check on live.Actors also proves that the map itself is
  // separate, not just its values.
  copy.Actors[2] = {};
  copy.Messages.clear();
  copy.Items[0].Quantity = 30;
  copy.SpellBoosts[5][0] = 2;
  copy.Fighters[1].Buffs.clear();

  EXPECT_EQ(live.Actors.size(), 1u);
  EXPECT_EQ(live.Actors[1].Name, "Bob");
  ASSERT_EQ(live.Messages.size(), 1u);
  EXPECT_EQ(live.Items[0].Quantity, 3);
  EXPECT_EQ(live.SpellBoosts[5][0], 1);
  EXPECT_EQ(live.Fighters[1].Buffs.size(), 1u);

  Chat chat = live.chat().Clone();
  EXPECT_EQ(chat.Messages[0].runs, live.Messages[0].runs) << "runs are shared, not copied";
}

TEST(NPCRecord, WindowsThatCountAsOpen) {
  struct {
    const char* name;
    void (*open)(NPC&);
    // True where the window also counts as an exchange; the dialog is the one row that is active
    // without being one.
    bool exchange;
  } cases[] = {
      {"dialog", [](NPC& n) { n.Actor = -3; }, false},
      {"market", [](NPC& n) { n.Auction.Open = true; }, true},
      {"shop", [](NPC& n) { n.Shop = true; }, true},
      {"bank", [](NPC& n) { n.Bank = true; }, true},
      {"barter", [](NPC& n) { n.Barter = true; }, true},
      {"trade invitation", [](NPC& n) { n.TradeInvite = true; }, true},
      {"player trade", [](NPC& n) { n.PlayerTrade = true; }, true},
      {"workshop", [](NPC& n) { n.Craft.Open = true; }, true},
      {"crafter directory", [](NPC& n) { n.CrafterList.Open = true; }, true},
      {"co-op invitation", [](NPC& n) { n.Coop.Invite = true; }, true},
      {"co-op craft", [](NPC& n) { n.Coop.Open = true; }, true},
  };
  NPC closed;
  // A positive actor id alone opens nothing, while the -3 of the dialog row does.
  closed.Actor = 12;
  EXPECT_FALSE(closed.Active());
  EXPECT_FALSE(closed.exchangeActive());
  for (const auto& c : cases) {
    NPC n;
    c.open(n);
    EXPECT_TRUE(n.Active()) << c.name;
    EXPECT_EQ(n.exchangeActive(), c.exchange) << c.name;
  }
}

}  // namespace
}  // namespace online
