/*
 * Drives the party state with server packets and the session with party requests, then compares
 * the state, the message lines and the packets written. Packets go in through apply and change the
 * live state the session works on, so a test can plant a field by hand and continue with packets.
 * Several tests loop over a table of cases; where the state is not reset between them, a case
 * relies on the ones before it. Written packets accumulate over a test, and the tests that check
 * them compare the whole sequence at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/session_probe.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

constexpr int64_t self = sessionFixture::self;

// The player is called Bob here, because an invitation is recognised as the player's by name;
// ids() gives the member ids in list order.
class PartyTest : public testing::Test, public sessionFixture {
 protected:
  PartyTest() { live().Name = "Bob"; }
  const Party& party() { return live().Party; }
  std::vector<int64_t> ids() {
    std::vector<int64_t> out;
    for (const auto& m : party().Members) out.push_back(m.ID);
    return out;
  }
};

// The fields of a member are id, name, level, map and cell.
const std::string three = "PLK|7;Bob;12;7411;100|8;Ann;20;7411;120|9;Eve;5;7412;0";

// A refused list must leave the three members of the first packet, so each bad case is checked
// against that earlier party rather than an empty one.
TEST_F(PartyTest, MemberListsAreTakenWholeOrNotAtAll) {
  ASSERT_TRUE(apply(three));
  ASSERT_THAT(ids(), testing::ElementsAre(7, 8, 9));
  const PartyMember& ann = party().Members[1];
  EXPECT_EQ(ann.Name, "Ann");
  EXPECT_EQ(ann.Level, 20);
  EXPECT_EQ(ann.Map, 7411);
  EXPECT_EQ(ann.Cell, 120);

  std::string nine = "PLK|7;Bob;1;1;0";
  // Bob and ids 10 to 17 make nine members, one over the limit; the next loop stops at 16 and
  // makes the eight still accepted.
  for (int id = 10; id < 18; ++id) nine += "|" + std::to_string(id) + ";P" + std::to_string(id) + ";1;1;0";
  std::string eight = "PLK|7;Bob;1;1;0";
  for (int id = 10; id < 17; ++id) eight += "|" + std::to_string(id) + ";P" + std::to_string(id) + ";1;1;0";
  struct {
    std::string name, packet;
  } ignored[] = {
      {"nine members", nine},
      {"duplicate id", "PLK|7;Bob;1;1;0|8;Ann;1;1;0|8;Eve;1;1;0"},
      {"without the player", "PLK|8;Ann;1;1;0|9;Eve;1;1;0"},
      {"the player alone", "PLK|7;Bob;1;1;0"},
      {"four fields", "PLK|7;Bob;1;1;0|8;Ann;1;1"},
      {"cell with more", "PLK|7;Bob;1;1;0|8;Ann;1;1;0;x"},
      {"bad name", "PLK|7;Bob;1;1;0|8;A n;1;1;0"},
      {"level 0", "PLK|7;Bob;1;1;0|8;Ann;0;1;0"},
      {"map 0", "PLK|7;Bob;1;1;0|8;Ann;1;0;0"},
      {"negative cell", "PLK|7;Bob;1;1;0|8;Ann;1;1;-1"},
      {"id 0", "PLK|7;Bob;1;1;0|0;Ann;1;1;0"},
      {"id out of range", "PLK|7;Bob;1;1;0|99999999999999999999;Ann;1;1;0"},
  };
  for (const auto& k : ignored) {
    ASSERT_TRUE(apply(k.packet));
    EXPECT_THAT(ids(), testing::ElementsAre(7, 8, 9)) << k.name;
  }
  ASSERT_TRUE(apply(eight));
  EXPECT_EQ(party().Members.size(), 8u);
  ASSERT_TRUE(apply("PLK"));
  EXPECT_TRUE(party().Members.empty());
}

// A new list keeps the details of a member only when id and name both match, while the cell is
// taken from the list.
TEST_F(PartyTest, DetailsStayForMembersWithTheSameIdAndName) {
  ASSERT_TRUE(apply(three));
  // The accessories are hexadecimal: "a,b" gives 10 and 11, and the three not named stay 0.
  // "40,50" is life and maximum life, and -1 and 16777215 are the ends of the colour range.
  ASSERT_TRUE(apply("PM+8;Ann;30;0;-1;16777215;a,b;40,50;21;100;120;x|9;Eve;31;0;0;0;;1,1;5;1;0;"));
  const PartyMember& ann = party().Members[1];
  EXPECT_EQ(ann.GFX, 30);
  EXPECT_EQ(ann.Colors, (std::array<int64_t, 3>{0, -1, 16777215}));
  EXPECT_EQ(ann.Accessories, (std::array<int64_t, 5>{10, 11, 0, 0, 0}));
  EXPECT_EQ(ann.HP, 40);
  EXPECT_EQ(ann.MaxHP, 50);
  EXPECT_EQ(ann.Level, 21);
  EXPECT_EQ(ann.Initiative, 100);
  EXPECT_EQ(ann.Prospecting, 120);
  EXPECT_EQ(party().Members[2].GFX, 31);

  ASSERT_TRUE(apply("PLK|7;Bob;12;7411;100|8;Ann;20;7411;130|9;Eva;5;7412;0"));
  EXPECT_EQ(party().Members[1].GFX, 30) << "same id and name";
  EXPECT_EQ(party().Members[1].Cell, 130);
  EXPECT_EQ(party().Members[2].GFX, 0) << "a new name drops the details";
}

// The good entry for Ann stands before the bad one, so her look would turn to 30 if entries were
// applied as they are read.
TEST_F(PartyTest, OneBadDetailsEntryLeavesEveryMemberUnchanged) {
  ASSERT_TRUE(apply(three));
  const std::string good = "8;Ann;30;0;0;0;;40,50;21;100;120;";
  struct {
    std::string name, entry;
  } cases[] = {
      {"life above the maximum", "9;Eve;30;0;0;0;;60,50;21;100;120;"},
      {"colour -2", "9;Eve;30;-2;0;0;;40,50;21;100;120;"},
      {"colour 16777216", "9;Eve;30;16777216;0;0;;40,50;21;100;120;"},
      {"no comma in the life field", "9;Eve;30;0;0;0;;40;21;100;120;"},
      {"eleven fields", "9;Eve;30;0;0;0;;40,50;21;100;120"},
      {"thirteen fields", "9;Eve;30;0;0;0;;40,50;21;100;120;;"},
      {"name of another", "9;Ann;30;0;0;0;;40,50;21;100;120;"},
      {"not a member", "5;Zed;30;0;0;0;;40,50;21;100;120;"},
      {"look 0", "9;Eve;0;0;0;0;;40,50;21;100;120;"},
      {"initiative 0", "9;Eve;30;0;0;0;;40,50;21;0;120;"},
      {"prospecting not a number", "9;Eve;30;0;0;0;;40,50;21;1;x;"},
  };
  for (const auto& k : cases) {
    ASSERT_TRUE(apply("PM~" + good + "|" + k.entry));
    EXPECT_EQ(party().Members[1].GFX, 0) << k.name;
  }
  ASSERT_TRUE(apply("PM~" + good));
  EXPECT_EQ(party().Members[1].GFX, 30);
}

TEST_F(PartyTest, PositionsAndFollowing) {
  ASSERT_TRUE(apply(three));
  // The first entry moves Ann to map 7500 and clears her cell, the second moves Eve from 7412 to
  // 7411. The rest change nothing: the player's own id, a 3 in place of the 2, a map that is not a
  // number and a missing field.
  ASSERT_TRUE(apply("IH1;2;7500;2;8|1;2;7411;2;9|1;2;7600;2;7|1;2;7600;3;9|1;2;x;2;9|1;2;7700;2"));
  EXPECT_EQ(party().Members[1].Map, 7500);
  EXPECT_EQ(party().Members[1].Cell, 0);
  EXPECT_EQ(party().Members[2].Map, 7411);
  EXPECT_EQ(party().Members[0].Map, 7411) << "the player's own entry is skipped";
  ASSERT_TRUE(apply("IH1;2;7500;2;8"));
  // A cell planted by hand shows whether the repeated packet clears it: it may do so only when the
  // map changes.
  live().Party.Members[1].Cell = 44;
  ASSERT_TRUE(apply("IH1;2;7500;2;8"));
  EXPECT_EQ(party().Members[1].Cell, 44) << "already on that map";

  // The cases run in order on one party. "PF5" names no member and gives 0, "PF7" does not follow
  // the player but "PFK7" does, and "PFx" leaves the 7 before it.
  struct {
    std::string packet;
    int64_t want;
  } follow[] = {
      {"PF8", 8},  {"PF0", 0},  {"PF+9", 9}, {"PFK", 0},  {"PF-9", 0}, {"PF5", 0},
      {"PFK8", 8}, {"PFK0", 0}, {"PF7", 0},  {"PFK7", 7}, {"PFx", 7},
  };
  for (const auto& k : follow) {
    ASSERT_TRUE(apply(k.packet));
    EXPECT_EQ(party().Following, k.want) << k.packet;
  }
  // The player moves to second place in the list. Following itself survives that, but cannot be
  // started anew from there, as the next packets show.
  ASSERT_TRUE(apply("PLK|8;Ann;20;7411;120|7;Bob;12;7411;100"));
  EXPECT_EQ(party().Following, 7);
  ASSERT_TRUE(apply("PFK7"));
  ASSERT_TRUE(apply("PF0"));
  ASSERT_TRUE(apply("PFK7"));
  EXPECT_EQ(party().Following, 0) << "the player follows itself only as the first member";
  ASSERT_TRUE(apply("PF8"));
  ASSERT_TRUE(apply("PLK|7;Bob;12;7411;100|9;Eve;5;7412;0"));
  EXPECT_EQ(party().Following, 0) << "the followed member left";
}

TEST_F(PartyTest, Invitations) {
  live().Contacts.push_back({1, "ignore", "Mal", false});
  live().Contacts.push_back({2, "friend", "Pal", false});
  live().SessionIgnores.push_back("troll");
  struct {
    std::string name, text;
    std::string wantInviter;
    bool wantLine;
  } cases[] = {
      {"for the player", "Ann|bob", "Ann", true},
      {"from a friend", "Pal|Bob", "Pal", true},
      {"sent by the player", "Bob|Eve", "Bob", false},
      {"between others", "Ann|Eve", "Ann", false},
      {"no bar", "AnnBob", "", false},
      {"same names", "bob|Bob", "", false},
      {"bad name", "A;n|Bob", "", false},
      {"session ignore", "TROLL|Bob", "", false},
      {"ignored contact", "mal|Bob", "", false},
  };
  for (const auto& k : cases) {
    // Cleared so that an inviter left by the case before cannot pass for this one's.
    live().Party = {};
    const size_t lines = live().Messages.size();
    ASSERT_TRUE(apply("PIK" + k.text)) << k.name;
    EXPECT_EQ(party().Inviter, k.wantInviter) << k.name;
    EXPECT_EQ(live().Messages.size(), lines + (k.wantLine ? 1 : 0)) << k.name;
  }
  EXPECT_EQ(live().Messages.front().Text, "Ann t'invite à rejoindre son groupe.");
  EXPECT_EQ(live().Messages.front().Channel, "i");
  ASSERT_TRUE(apply("PIKAnn|Bob"));
  ASSERT_TRUE(apply("PR"));
  EXPECT_EQ(party().Inviter, "");
  EXPECT_EQ(party().Invitee, "");
  // The two refusals belong to "TROLL" and "mal"; the incoming "PR" clears the names and sends
  // nothing.
  EXPECT_EQ(written(), wire({"PR", "PR"}));
}

TEST_F(PartyTest, Requests) {
  live().Party.Following = 9;
  struct {
    std::string name;
    std::function<base::Result<>(Session&)> call;
    std::string wantSent, wantErr;
  } cases[] = {
      {"invite", [](Session& s) { return s.InviteParty("  Ann \t"); }, "PIAnn", ""},
      {"invite a bad name", [](Session& s) { return s.InviteParty("A nn"); }, "", "nom de personnage invalide"},
      {"invite nobody", [](Session& s) { return s.InviteParty("   "); }, "", "nom de personnage invalide"},
      {"accept", [](Session& s) { return s.AcceptParty(); }, "PA", ""},
      {"decline", [](Session& s) { return s.DeclineParty(); }, "PR", ""},
      {"leave", [](Session& s) { return s.LeaveParty(); }, "PV", ""},
      {"refresh", [](Session& s) { return s.RefreshParty(); }, "PW", ""},
      {"kick", [](Session& s) { return s.KickParty(8); }, "PV8", ""},
      {"kick 0", [](Session& s) { return s.KickParty(0); }, "", "membre du groupe invalide"},
      {"follow", [](Session& s) { return s.FollowParty(8); }, "PF+8", ""},
      {"stop following", [](Session& s) { return s.FollowParty(0); }, "PF-9", ""},
      {"follow -1", [](Session& s) { return s.FollowParty(-1); }, "", "membre du groupe invalide"},
      {"all follow", [](Session& s) { return s.FollowPartyAll(8, false); }, "PG+8", ""},
      {"all stop", [](Session& s) { return s.FollowPartyAll(8, true); }, "PG-8", ""},
      {"all follow 0", [](Session& s) { return s.FollowPartyAll(0, false); }, "", "membre du groupe invalide"},
  };
  std::vector<std::string> sent;
  for (const auto& k : cases) {
    auto r = k.call(*session);
    if (k.wantErr.empty()) {
      EXPECT_TRUE(r) << k.name << ": " << r.error().Message();
      sent.push_back(k.wantSent);
    } else {
      ASSERT_FALSE(r) << k.name;
      EXPECT_EQ(r.error().Message(), k.wantErr) << k.name;
    }
  }
  live().Party.Following = 0;
  auto none = session->FollowParty(0);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().Message(), "aucun membre suivi");
  // A state being loaded makes the request fail, and nothing more is written.
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(session->AcceptParty().error().Message(), "changing maps");
  std::string want;
  for (const auto& p : sent) want += wire({p});
  EXPECT_EQ(written(), want);
}

TEST_F(PartyTest, IgnoreTheInviter) {
  ASSERT_TRUE(apply("PIKAnn|Bob"));
  // Another case, the player's own name, no name and a stranger: none is the pending inviter.
  for (std::string name : {"ann", "Bob", "", "Eve"}) {
    auto r = session->IgnoreParty(name);
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error().Message(), "invitation indisponible") << name;
  }
  ASSERT_TRUE(session->IgnoreParty("Ann"));
  EXPECT_EQ(party().Inviter, "");
  EXPECT_EQ(party().Invitee, "");
  EXPECT_THAT(live().SessionIgnores, testing::ElementsAre("Ann"));
  EXPECT_EQ(live().Messages.back().Text, "Ann a été ignoré(e) pour la session.");
  const size_t lines = live().Messages.size();
  // The session ignore applies whatever the case, so this is refused at once and adds the second
  // "PR".
  ASSERT_TRUE(apply("PIKann|Bob"));
  EXPECT_EQ(live().Messages.size(), lines) << "refused without a line";
  EXPECT_EQ(party().Inviter, "");
  EXPECT_EQ(written(), wire({"PR", "PR"}));
}

// An empty player name matches no invitee. With the player named Ann the invitee "ann" does match,
// so the refusal rests on the test that the inviter is someone else.
TEST_F(PartyTest, IgnoringWithANameOfThePlayerOrWithoutOne) {
  live().Party.Inviter = "Ann";
  live().Party.Invitee = "Bob";
  live().Name = "";
  EXPECT_FALSE(session->IgnoreParty("Ann"));
  live().Name = "Ann";
  live().Party.Invitee = "ann";
  EXPECT_FALSE(session->IgnoreParty("Ann")) << "the inviter is the player";
  EXPECT_EQ(written(), "");
}

// The closed session makes the automatic "PR" fail. The error reaches the caller of apply and the
// invitation is not recorded.
TEST_F(PartyTest, AFailedRefusalOfAnIgnoredInviterEndsThePacketWithItsError) {
  live().SessionIgnores.push_back("Ann");
  (void)session->Close();
  auto r = apply("PIKAnn|Bob");
  EXPECT_FALSE(r);
  EXPECT_EQ(party().Inviter, "");
}

}  // namespace
}  // namespace online
