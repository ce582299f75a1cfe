// Floods of new entries through the whole packet dispatch, one table case
// per list the server grows: each list stops at its cap, in arrival order,
// with one log line for the flood, while the entries it holds are still
// changed in place by id.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "internal/base/limits.h"
#include "native/online/combat_test_support.h"

namespace online {
namespace {

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Sent in this order, the three packets lead to the offers of template 1. The templates case
// reuses the first one alone and follows it with an empty EHL2 list to fill.
const std::vector<std::string> market = {"ECK11|1,10,100;2,3;2.5;60;5;-3;336", "EHL2|1", "EHl1"};

// One list under test. The flood calls add with k = 1, 2, 3 and so on, then sends change, which
// aims at an entry from before the cap was reached. what is also the word expected in the log
// line, so it must match the server code's wording.
struct capCase {
  std::string what;
  size_t cap;
  // Opens the list's window or fight.
  std::function<void(fightFixture&)> open;
  // The packet that adds entry k, from 1.
  std::function<std::string(int64_t)> add;
  // A packet that changes an entry already listed.
  std::string change;
  // Read before the flood too, since a list may already hold entries once open has run.
  std::function<size_t(const State&)> size;
  // The id of the entry at a position; null where the list has no order
  // of arrival.
  std::function<int64_t(const State&, size_t)> idAt;
  // The change shows in the list.
  std::function<bool(const State&)> changed;
};

// Builds an open step: it applies the packets in order, then lets then edit the live state
// directly for what no packet here sets up. Both arguments are captured by copy, because the
// returned function outlives them. A packet that fails ends the step before then runs.
std::function<void(fightFixture&)> sending(
    std::vector<std::string> packets, std::function<void(State&)> then = [](State&) {}) {
  return [=](fightFixture& f) {
    for (const auto& p : packets) ASSERT_TRUE(f.apply(p)) << p;
    then(f.live());
  };
}

// The fields of an EJ+ entry after the name, starting with level 50. The change packet of that
// case is written out in full because it needs level 99.
const std::string crafter = ";50;7411;1;3;1;-1,255,16777215;a,b;1,3";

// Each change repeats the key of an early entry with another value, such as quantity 9 instead of
// 3. Market templates are bare ids with nothing to alter, so that case checks that sending 1 again
// leaves it first.
std::vector<capCase> cases() {
  // Keys must differ for every k, or the list would stop growing. Inventory ids are written in
  // hexadecimal, so k = 16 is sent as 10. Zones use the cell k % 4096 and the radius k / 4096: k =
  // 1 gives cell 1 with radius 0, and k = 4096 gives cell 0 with radius 1.
  return {
      {"market offers", base::MaxMarketOffers, sending(market),
       [](int64_t k) { return "EHm+" + std::to_string(k) + "|1|7d#a|" + std::to_string(k) + "||900"; },
       "EHm+1|1|7d#a|77||900", [](const State& s) { return s.npc().Auction.Offers.size(); },
       [](const State& s, size_t k) { return s.npc().Auction.Offers[k].ID; },
       [](const State& s) { return s.npc().Auction.Offers[0].Prices[0] == 77; }},
      {"market templates", base::MaxMarketTemplates, sending({market[0], "EHL2|"}),
       [](int64_t k) { return "EHM+" + std::to_string(k); }, "EHM+1",
       [](const State& s) { return s.npc().Auction.Templates.size(); },
       [](const State& s, size_t k) { return s.npc().Auction.Templates[k]; },
       [](const State& s) { return s.npc().Auction.Templates[0] == 1; }},
      {"market listings", base::MaxMarketListings, sending({"ECK10|1,10,100;2,3;2.5;60;5;-3;336"}),
       [](int64_t k) { return "EmK+" + std::to_string(k) + "|1|1000|7d#a|900|336"; }, "EmK+1|4|1000|7d#a|900|336",
       [](const State& s) { return s.npc().Auction.Listings.size(); },
       [](const State& s, size_t k) { return s.npc().Auction.Listings[k].Item.ID; },
       [](const State& s) { return s.npc().Auction.Listings[0].Item.Quantity == 4; }},
      {"bank items", base::MaxBankItems, sending({"ECK5"}),
       [](int64_t k) { return "EsKO+" + std::to_string(k) + "|3|1000|7d#a"; }, "EsKO+1|9|1000|7d#a",
       [](const State& s) { return s.npc().Stored.size(); },
       [](const State& s, size_t k) { return s.npc().Stored[k].ID; },
       [](const State& s) { return s.npc().Stored[0].Quantity == 9; }},
      {"exchange items", base::MaxExchangeItems, sending({}, [](State& s) { s.npc().Barter = true; }),
       [](int64_t k) { return "EmKO+" + std::to_string(k) + "|3|1000|7d#a"; }, "EmKO+1|9|1000|7d#a",
       [](const State& s) { return s.npc().Receive.size(); },
       [](const State& s, size_t k) { return s.npc().Receive[k].ID; },
       [](const State& s) { return s.npc().Receive[0].Quantity == 9; }},
      {"inventory items", base::MaxInventoryItems, sending({}),
       [](int64_t k) { return base::Sprintf("OAKO%x~3e8~1~~7d#a", k); }, "OAKO1~3e8~9~~",
       [](const State& s) { return s.Items.size(); }, [](const State& s, size_t k) { return s.Items[k].ID; },
       [](const State& s) { return s.Items[0].Quantity == 9; }},
      {"jobs", base::MaxJobs, sending({}), [](int64_t k) { return "JS|" + std::to_string(k) + ";101~3~0~0~60"; },
       "JS|1;105~1~0~0~60", [](const State& s) { return s.Jobs.size(); },
       [](const State& s, size_t k) { return s.Jobs[k].ID; },
       [](const State& s) { return s.Jobs[0].Skills.size() == 1 && s.Jobs[0].Skills[0].ID == 105; }},
      {"listed fights", base::MaxListedFights, sending({}),
       [](int64_t k) { return "Gc+" + std::to_string(k) + ";0|8;100;0|-5;200;1"; }, "Gc+1;0|77;100;0|-5;200;1",
       [](const State& s) { return s.lobby().Fights.size(); },
       [](const State& s, size_t k) { return s.lobby().Fights[k].ID; },
       [](const State& s) { return s.lobby().Fights[0].Teams[0].Leader == 77; }},
      {"listed crafters", base::MaxListedCrafters,
       sending({"ECK14|11;16"}, [](State& s) { s.npc().CrafterList.Job = 11; }),
       [](int64_t k) { return "EJ+11;" + std::to_string(k) + ";Tamsin" + crafter; },
       "EJ+11;1;Tamsin;99;7411;1;3;1;-1,255,16777215;a,b;1,3",
       [](const State& s) { return s.npc().CrafterList.Crafters.size(); },
       [](const State& s, size_t k) { return s.npc().CrafterList.Crafters[k].ID; },
       [](const State& s) { return s.npc().CrafterList.Crafters[0].Level == 99; }},
      // The fight holds the own fighter and -1 before the flood.
      {"fighters", base::MaxFighters, [](fightFixture& f) { f.joined(); },
       [](int64_t k) { return "GM|" + fighterEntry(-1 - k, k % 4096, -2, 40, 1); },
       "GM|" + fighterEntry(-1, 300, -2, 40, 1), [](const State& s) { return s.combat().Fighters.size(); }, nullptr,
       [](const State& s) { return s.combat().Fighters.at(-1).Cell == 300 && s.Actors.at(-1).Cell == 300; }},
      {"board zones", base::MaxFightZones, [](fightFixture& f) { f.joined(); },
       [](int64_t k) { return "GDZ|+" + std::to_string(k % 4096) + ";1;" + std::to_string(k / 4096); },
       "GDC1;aaaaaaaaaz4;", [](const State& s) { return s.combat().Zones.size(); }, nullptr,
       [](const State& s) { return s.combat().Zones[0].Cell == 1 && s.combat().Zones[0].Trap; }},
  };
}

// Every case gets its own fixture, so neither entries nor log lines carry over from one list to
// the next.
TEST(ListCaps, AFloodStopsAtTheCap) {
  for (const capCase& c : cases()) {
    SCOPED_TRACE(c.what);
    fightFixture f;
    c.open(f);
    // The fighters case starts with two entries. Taking them off the number of packets keeps the
    // excess at 100 for each list.
    const size_t before = c.size(f.live());
    const std::string line = base::Sprintf("game server: more than %d %s, the new ones dropped", c.cap, c.what);
    testing::internal::CaptureStderr();
    // The last 100 packets find the list full. They must still apply without error, as a dropped
    // entry is no failure of the packet.
    for (int64_t k = 1; k <= int64_t(c.cap - before) + 100; ++k) ASSERT_TRUE(f.apply(c.add(k)));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.size(f.live()), c.cap);
    // A hundred entries are dropped but the line appears once, so a flood cannot fill the log.
    EXPECT_EQ(count(log, line), 1u) << log.substr(0, 500);
    if (c.idAt) {
      // First id 1 and last id equal to the cap mean the late entries were dropped, not the oldest
      // pushed out.
      EXPECT_EQ(c.idAt(f.live(), 0), 1) << "in arrival order";
      EXPECT_EQ(c.idAt(f.live(), c.cap - 1), int64_t(c.cap));
    }

    // A second capture separates this packet's output from the flood's. The change meets a full
    // list, and an empty log shows it was not taken for a new entry.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(f.apply(c.change));
    log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(c.changed(f.live())) << "an entry listed is changed in place";
    EXPECT_EQ(c.size(f.live()), c.cap);
    EXPECT_EQ(log, "");
  }
}

// Fighters also appear as actors of the map, which has a limit of its own. The test fills the two
// lists one after the other to see each limit alone.
TEST(ListCaps, FightersStayWithinTheMapsActors) {
  fightFixture f;
  f.joined();
  State& s = f.live();
  // The loop runs on the size, not on k, because the joined fight has already put actors on the
  // map.
  for (int64_t k = 0; s.Actors.size() < base::MaxMapActors; ++k) s.Actors[1000 + k].ID = 1000 + k;
  // The fight has room and the map has none, so the fighter is accepted without an actor.
  ASSERT_TRUE(f.apply("GM|" + fighterEntry(-2, 210, -2, 40, 1)));
  EXPECT_TRUE(s.combat().Fighters.contains(-2));
  EXPECT_FALSE(s.Actors.contains(-2)) << "no actor past the map's limit";
  EXPECT_EQ(s.Actors.size(), base::MaxMapActors);
  ASSERT_TRUE(f.apply("GM|" + fighterEntry(-1, 220, -2, 40, 1)));
  EXPECT_EQ(s.Actors.at(-1).Cell, 220) << "an actor already there still follows its fighter";

  // Ids go on from -3, since -1 and -2 are taken, until the fight is full.
  for (int64_t k = 2; s.combat().Fighters.size() < base::MaxFighters; ++k) {
    ASSERT_TRUE(f.apply("GM|" + fighterEntry(-1 - k, 300, -2, 40, 1)));
  }
  // The list full without the own fighter.
  ASSERT_TRUE(f.apply("GM|-7|" + fighterEntry(-9998, 300, -2, 40, 1)));
  // The packet above removes fighter 7 and puts -9998 in the free place, so the list is full and
  // any further fighter is one too many.
  ASSERT_EQ(s.combat().Fighters.size(), base::MaxFighters);
  testing::internal::CaptureStderr();
  // Both entries come in one packet to a full list: the own fighter gets in, while -9999 is
  // dropped and logged.
  ASSERT_TRUE(f.apply("GM|" + fighterEntry(f.self, 120, 3, 50, 0) + "|" + fighterEntry(-9999, 130, -2, 40, 1)));
  EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("more than 4096 fighters"));
  EXPECT_EQ(s.combat().Fighters.at(f.self).Cell, 120) << "the own fighter is kept past the cap";
  EXPECT_FALSE(s.combat().Fighters.contains(-9999));
}

// Two zones of the same cell and look may coexist, as a glyph and a trap can. Further copies are
// ignored.
TEST(ListCaps, EqualZonesAtMostTwice) {
  fightFixture f;
  f.joined();
  std::string flood = "GDZ";
  // Each round adds radius 1 and radius 2 on cell 300. Of the 100 entries two per radius stay, in
  // the order 1, 2, 1, 2.
  for (int k = 0; k < 50; ++k) flood += "|+300;1;5|+300;2;5";
  ASSERT_TRUE(f.apply(flood));
  ASSERT_EQ(f.c().Zones.size(), 4u) << "a glyph and a trap of each look";
  // Marked as a trap, the later one of the look is still told apart from
  // the glyph before it.
  ASSERT_TRUE(f.apply("GDC300;aaaaaaaaaz4;"));
  ASSERT_TRUE(f.apply("GA;306;-1;12,300,1,1,0,7"));
  ASSERT_TRUE(f.apply("GDZ|-300;2;5"));
  // The removal of radius 2 has two candidates and must take the fourth zone, the one marked as a
  // trap. Left are radius 1, 2, 1, none of them a trap.
  std::vector<std::tuple<int64_t, int64_t, bool>> left;
  for (const CombatZone& z : f.c().Zones) left.emplace_back(z.Cell, z.Radius, z.Trap);
  EXPECT_THAT(left,
              testing::ElementsAre(std::tuple{300, 1, false}, std::tuple{300, 2, false}, std::tuple{300, 1, false}))
      << "the trap goes, the glyph of its look stays";
}

}  // namespace
}  // namespace online
