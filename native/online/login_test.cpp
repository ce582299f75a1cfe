/*
 * Runs the login exchange against a scripted server and checks its text helpers on their own. The
 * exchange tests pair a list of expected and sent packets with a call to authenticate or
 * loginObserved, then ask the server through Done whether the script was kept. Most scripts come
 * from signIn, which fixes the key, account and password, so that only the host list varies. The
 * fixture shortens the shared I/O timeout, so a stalled exchange fails soon. Password encoding,
 * host lists and ticket answers need no server and are tested with tables.
 */
#include "native/online/login.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/refusals.h"
#include "testkit/script_server.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;
using namespace testkit;

class LoginTest : public testing::Test {
 protected:
  void SetUp() override { setIOTimeoutForTests(2s); }
  void TearDown() override { setIOTimeoutForTests(12s); }
};

// Under the key "ab", "pw" encodes as "OHPP": 'p' (112) gives 7 and 0 plus
// 97, 'w' (119) gives 7 and 7 plus 98, taken modulo 64 in the alphabet.
Script signIn(std::string hosts) {
  // The "Ac0" before the host list is neither an answer nor a refusal; it is there to show that
  // such packets are passed to the observer and skipped.
  return {
      Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"), Send("Ac0"), Send("AH" + hosts),
  };
}

TEST_F(LoginTest, SignsInAndGetsTheHostListAndTicket) {
  // Server 3 has state 1 but flag 0, so 5 is the first available one; 6 would do as well but must
  // not be chosen.
  Script script = signIn("3;1;0;0|5;1;2;1|6;1;0;1");
  script.push_back(ExpectPacket("AX5"));
  script.push_back(Send("AYK10.9.8.7:5555;ticket42"));
  ScriptServer server({script});
  std::vector<std::string> seen;
  auto t = loginObserved(server.Address(), "user", "pw", [&](const std::string& p) { seen.push_back(p); });
  ASSERT_TRUE(t) << t.error().Message();
  EXPECT_EQ(t->ticket, "ticket42");
  EXPECT_EQ(t->serverID, 5);
  EXPECT_THAT(seen, testing::ElementsAre("Ac0"));
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(LoginTest, AuthenticateKeepsTheConnectionAndGivesTheHosts) {
  ScriptServer server({signIn("1;1;0;1|2;0;3;0")});
  auto l = authenticate(server.Address(), "user", "pw", nullptr);
  // The connection must still be open here, as the caller now owns it; the reset below releases it
  // before the script is checked.
  ASSERT_TRUE(l) << l.error().Message();
  EXPECT_THAT(l->hosts, testing::ElementsAre(Host{1, 1, 0, 0, true}, Host{2, 0, 3, 0, false}));
  EXPECT_TRUE(l->hosts[0].Available());
  EXPECT_FALSE(l->hosts[1].Available());
  EXPECT_EQ(l->conn->serverID, 0);
  l->conn.reset();
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(LoginTest, NoAvailableServer) {
  // Each host fails one half of the test: 3 has the flag off, 4 has state 0.
  ScriptServer server({signIn("3;1;0;0|4;0;0;1")});
  auto t = loginObserved(server.Address(), "user", "pw", nullptr);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().Message(), "no available game server");
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(LoginTest, RefusedCredentials) {
  // A valid host list follows the refusal, so the test fails if the client reads past "AlEf" and
  // signs in anyway. The observer sees the refusal as well.
  ScriptServer server(
      {{Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"), Send("AlEf"), Send("AH1;1;0;1")}});
  std::vector<std::string> seen;
  auto t = loginObserved(server.Address(), "user", "pw", [&](const std::string& p) { seen.push_back(p); });
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().Message(), "identifiant ou mot de passe incorrect (AlEf)");
  EXPECT_THAT(seen, testing::ElementsAre("AlEf"));
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(LoginTest, BadCredentialsConnectNowhere) {
  // The server has no script at all, so credentials have to be rejected before a connection is
  // opened.
  ScriptServer server({});
  struct {
    // The NUL case passes its length, since a plain literal would stop at "us" and be a valid
    // account.
    std::string account, password;
  } cases[] = {{"", "pw"}, {"us\ner", "pw"}, {"us\rer", "pw"}, {std::string("us\0er", 5), "pw"}, {"user", ""}};
  for (const auto& c : cases) {
    auto l = authenticate(server.Address(), c.account, c.password, nullptr);
    ASSERT_FALSE(l);
    EXPECT_EQ(l.error().Message(), "invalid or empty local credentials");
  }
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(LoginTest, NothingIsSentForAnEmptyKeyOrAPasswordOutsideLatin1) {
  struct {
    std::string greeting, password, error;
  } cases[] = {
      {"HC", "pw", "missing realm challenge"},
      {"HCab", "pr\u20acx", "password outside 1.29.1 character set"},
      {"HCab", "p\xffw", "password outside 1.29.1 character set"},
  };
  for (const auto& c : cases) {
    ScriptServer server({{Send(c.greeting)}});
    auto l = authenticate(server.Address(), "user", c.password, nullptr);
    ASSERT_FALSE(l);
    EXPECT_EQ(l.error().Message(), c.error);
    EXPECT_THAT(server.Done(), IsEmpty());
    // Not even the protocol version may go out: the password is encoded before anything is sent.
    EXPECT_EQ(server.Received(0), "") << c.password;
  }
}

TEST_F(LoginTest, OneDeadlineCoversTheWholeExchange) {
  // With 300 ms in all, the greeting comes at 200 ms and the host list would come at about 400 ms,
  // so the wait for AH runs out. A timeout renewed for each step would let this pass.
  setIOTimeoutForTests(300ms);
  // Each step is in time on its own; together they are not.
  ScriptServer server({{Wait(200ms), Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"), Wait(200ms),
                        Send("AH1;1;0;1")}});
  auto l = authenticate(server.Address(), "user", "pw", nullptr);
  ASSERT_FALSE(l);
  EXPECT_TRUE(l.error().Message().starts_with("waiting for AH: ")) << l.error().Message();
  EXPECT_TRUE(l.error().Is(net::ErrDeadline()));
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST(PasswordEncoding, UsesTheKeyBytesInTurn) {
  // The key advances by character, not by byte: é takes two bytes but gives one pair. 233 is 14 *
  // 16 + 9, so under 'a' (97) it becomes 47 and 42, "VQ".
  struct {
    std::string password, key, encoded;
  } cases[] = {
      {"pw", "ab", "OHPP"},
      {"pwp", "ab", "OHPPOH"},  // the key starts over for the third character
      {"\xc3\xa9", "a", "VQ"},  // é is 233
      {"p", "abc", "OH"},
  };
  for (const auto& c : cases) {
    auto e = encodePassword(c.password, c.key);
    ASSERT_TRUE(e) << c.password;
    EXPECT_EQ(*e, c.encoded) << c.password;
  }
}

TEST(Hosts, Lists) {
  auto two = parseHosts("1;1;0;1|2;0;3;0");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->size(), 2u);
  // A trailing separator adds an empty field or entry and so fails on shape. The second error is
  // for entries with four fields: a repeated id, id 0, a signed or non-numeric value, or a flag
  // that is not exactly "0" or "1".
  struct {
    std::string text, error;
  } bad[] = {
      {"", "invalid realm host"},
      {"1;1;0", "invalid realm host"},
      {"1;1;0;1;", "invalid realm host"},
      {"1;1;0;1|", "invalid realm host"},
      {"1;1;0;1|1;1;0;1", "invalid realm host fields"},
      {"1;1;0;2", "invalid realm host fields"},
      {"0;1;0;1", "invalid realm host fields"},
      {"1;-1;0;1", "invalid realm host fields"},
      {"1;1;+2;1", "invalid realm host fields"},
      {"x;1;0;1", "invalid realm host fields"},
      {"1;1;0;01", "invalid realm host fields"},
  };
  for (const auto& c : bad) {
    auto h = parseHosts(c.text);
    ASSERT_FALSE(h) << c.text;
    EXPECT_EQ(h.error().Message(), c.error) << c.text;
  }
}

TEST(Tickets, Answers) {
  // The part before the ";" is not checked and may be empty; the ticket must be non-empty, without
  // a line break or a second ";".
  EXPECT_EQ(ticketToken("x;abc").value_or("?"), "abc");
  EXPECT_EQ(ticketToken(";abc").value_or("?"), "abc");
  for (std::string_view bad : {"abc", "x;", "x;a;b", "x;a\nb", "x;a\rb", ""}) {
    auto t = ticketToken(bad);
    ASSERT_FALSE(t) << bad;
    EXPECT_EQ(t.error().Message(), "invalid game ticket");
  }
}

}  // namespace
}  // namespace online
