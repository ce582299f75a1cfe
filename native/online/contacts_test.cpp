/*
 * Checks the contact list from both sides: packets applied straight to a State, and requests made
 * through a session whose written packets are compared at the end. Lists are accepted or refused
 * as a whole, and friends coming and going must leave one chat line for each real change. The name
 * rule has a table of its own, because the parser and the requests both rely on it.
 */
#include <gtest/gtest.h>

#include "native/online/session_test_support.h"

namespace online {
namespace {

TEST(Contacts, Lists) {
  State s;
  s.updateContacts("cLK|12;friend;Bob;1|13;enemy;Eve;1|14;ignore;Zed;0", {});
  ASSERT_EQ(s.Contacts.size(), 3u);
  EXPECT_TRUE(s.Contacts[0].Online);
  EXPECT_FALSE(s.Contacts[1].Online) << "an enemy is never online";
  EXPECT_EQ(s.Contacts[2].Name, "Zed");

  // In turn: a repeated id, an empty list, an online value of 2, id 0, a capitalised kind, a fifth
  // field, a space in the name, a missing field.
  for (const char* bad : {"cLK|12;friend;Bob;1|12;ignore;Eve;0", "cLK|", "cLK|12;friend;Bob;2", "cLK|0;friend;Bob;1",
                          "cLK|12;Friend;Bob;1", "cLK|12;friend;Bob;1;x", "cLK|12;friend;B b;1", "cLK|12;friend;Bob"}) {
    s.updateContacts(bad, {});
    EXPECT_EQ(s.Contacts.size(), 3u) << bad;
  }
  s.updateContacts("cLK", {});
  EXPECT_TRUE(s.Contacts.empty());
}

TEST(Contacts, FriendsComingAndGoing) {
  State s;
  s.updateContacts("cLK|12;friend;Bob;1|13;enemy;Eve;0", {});
  // The first packet alone has an effect. The others repeat the state, name an enemy or an unknown
  // id, or are malformed, so one message results.
  for (const char* p : {"cLP12|0", "cLP12|0", "cLP13|1", "cLP99|1", "cLP12|", "cLP12|10", "cLPx|1"}) {
    s.updateContacts(p, {});
  }
  ASSERT_EQ(s.Messages.size(), 1u);
  EXPECT_EQ(s.Messages[0].Text, "Bob est hors ligne.");
  EXPECT_FALSE(s.Contacts[0].Online);
  EXPECT_FALSE(s.Contacts[1].Online);
  s.updateContacts("cLP12|1", {});
  EXPECT_EQ(s.Messages.back().Text, "Bob est en ligne.");
}

TEST(Contacts, Names) {
  // The length cases sit on both sides of the 128-byte limit. "\xC2\x85" is valid UTF-8 for the
  // control character U+0085, while "\xFF" is no UTF-8 at all.
  struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"Bob", true},
      {"Élise", true},
      {std::string(128, 'n'), true},
      {std::string(129, 'n'), false},
      {"", false},
      {"Bo;b", false},
      {"Bo|b", false},
      {"Bob Bob", false},
      {"Bo\tb", false},
      {"Bo\xC2\x85", false},
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(validContactName(c.name), c.valid) << c.name;
}

class ContactRequests : public testing::Test, public sessionFixture {};

TEST_F(ContactRequests, Requests) {
  auto refusal = [](const base::Result<>& r) { return r ? "" : r.error().Message(); };
  ASSERT_TRUE(session->RefreshContacts());
  ASSERT_TRUE(session->AddContact("friend", " Bob "));
  EXPECT_EQ(refusal(session->AddContact("Friend", "Bob")), "contact invalide");
  EXPECT_EQ(refusal(session->AddContact("enemy", "B;b")), "contact invalide");
  ASSERT_TRUE(session->RemoveContact(" Eve"));
  EXPECT_EQ(refusal(session->RemoveContact("Bob Bob")), "nom de contact invalide");
  // A state in loading makes the session refuse the request, so no second "cL" appears among the
  // written packets below.
  sessionProbe(*session).loading = std::make_unique<State>();
  EXPECT_EQ(refusal(session->RefreshContacts()), "changing maps");
  sessionProbe(*session).loading.reset();
  EXPECT_EQ(written(), wire({"cL", "cL+friend|Bob", "cL-Eve"}));
}

}  // namespace
}  // namespace online
