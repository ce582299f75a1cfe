/*
 * Runs the server picker against scripted login and game servers, and tests the packet parsing of
 * a bare Realm without any connection. The script helpers build a login, then the count exchange,
 * and tests append what the server sends or expects afterwards. The fixture owns the servers and
 * the realm, and checks at the end that no script reports a problem. The sign-in tests carry on
 * from the login through the game server into the world. Because the reader runs in its own
 * thread, tests wait for the queue or the snapshot before they check a result.
 */
#include "native/online/realm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "internal/base/format.h"
#include "native/online/realm_queue.h"
#include "native/online/selection_test_support.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;
using testing::ElementsAre;
using testing::IsEmpty;

// The login server's side up to the host list; "pw" under the key "ab" is
// "OHPP".
Script login(const std::string& hosts, Script before = {}) {
  // Packets in "before" go out ahead of the host list, while the login's observer is still
  // listening.
  Script s = {Send("HCab"), ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP")};
  s.insert(s.end(), before.begin(), before.end());
  s.push_back(Send("AH" + hosts));
  return s;
}

// The login, then the count exchange.
Script counted(const std::string& hosts, const std::string& counts, Script during = {}) {
  // Packets in "during" fall between the "Ax" request and its answer, so they reach the count
  // exchange and not the login's observer.
  Script s = join(login(hosts), {ExpectPacket("Ax")});
  s.insert(s.end(), during.begin(), during.end());
  s.push_back(Send("AxK" + counts));
  return s;
}

class RealmTest : public testing::Test {
 protected:
  // A short limit keeps a script that stalls from holding up the run; TearDown sets 12 seconds
  // again.
  void SetUp() override { setIOTimeoutForTests(2s); }
  void TearDown() override {
    // The realm goes first, which closes its connection and joins its reader before the scripts
    // are asked for their result.
    realm.reset();
    for (auto& s : servers) EXPECT_THAT(s->Done(), IsEmpty());
    setIOTimeoutForTests(12s);
  }
  ScriptServer& serve(std::vector<Script> scripts) {
    servers.push_back(std::make_unique<ScriptServer>(std::move(scripts)));
    return *servers.back();
  }
  // The default game address is for tests that never get as far as opening a selection.
  void list(Script script, std::string game = "127.0.0.1:1") {
    auto& server = serve({std::move(script)});
    auto r = listServers(server.Address(), game, "user", "pw");
    ASSERT_TRUE(r) << r.error().Message();
    realm = std::move(*r);
  }
  // Polls until the queue holds n packets.
  void queued(size_t n) {
    // PollHosts does not wait, so a test must know that the packets have arrived before it polls.
    EXPECT_TRUE(eventually([&] { return realm->incoming->size() >= n; }));
  }

  std::vector<std::unique_ptr<ScriptServer>> servers;
  std::unique_ptr<Realm> realm;
};

TEST(RealmRecord, Counts) {
  struct {
    std::string rest, err;
    int64_t remaining, first, second;
  } cases[] = {
      {"86400000|1,2|9,1", "", 86400000, 2, 0},
      {"5|1,2|2,4", "", 5, 2, 4},
      {"x|1,2", "invalid account duration", 0, 0, 0},
      {"0|1,2|1,3", "invalid server character count", 0, 2, 0},
      {"0|0,2", "invalid server character count", 0, 0, 0},
      {"0|1", "invalid server character count", 0, 0, 0},
      {"0|1,-2", "invalid server character count", 0, 0, 0},
  };
  // Both hosts start at 0 for each row. In the first row server 9 is not listed, so its count is
  // ignored without an error; in the row that repeats id 1, the 2 stored before the error remains.
  for (auto& c : cases) {
    Realm r;
    r.Hosts = {Host{1, 1, 0, 0, true}, Host{2, 1, 0, 0, true}};
    auto result = r.counts(c.rest);
    EXPECT_EQ(result ? "" : result.error().Message(), c.err) << c.rest;
    EXPECT_EQ(r.RemainingMS, c.remaining) << c.rest;
    EXPECT_EQ(r.Hosts[0].Characters, c.first) << c.rest;
    EXPECT_EQ(r.Hosts[1].Characters, c.second) << c.rest;
  }
}

TEST(RealmRecord, HostUpdatesKeepTheCounts) {
  Realm r;
  r.Hosts = {Host{1, 1, 0, 2, true}, Host{2, 1, 0, 5, true}};
  // Server 1 drops out, server 2 keeps its 5 and server 3 starts at 0. The text after it lacks a
  // field, so it fails and both hosts stay.
  ASSERT_TRUE(r.updateHosts("2;1;0;1|3;1;0;1"));
  EXPECT_THAT(r.Hosts, ElementsAre(Host{2, 1, 0, 5, true}, Host{3, 1, 0, 0, true}));
  EXPECT_FALSE(r.updateHosts("2;1;0"));
  EXPECT_EQ(r.Hosts.size(), 2u);
}

TEST(RealmRecord, SecretQuestionAndAlias) {
  Realm r;
  r.observe("AQQuelle+couleur%3F");
  EXPECT_EQ(r.question, "Quelle couleur?");
  // "%zz" cannot be decoded, so the question set just before must survive.
  r.observe("AQ%zz");
  EXPECT_EQ(r.question, "Quelle couleur?");
  r.observe("AQL&eacute;a");
  EXPECT_EQ(r.question, "Léa");
  r.observe("AdBob");
  EXPECT_EQ(r.Alias, "Bob");
}

TEST_F(RealmTest, ListsServersWithCountsAndPollsUpdates) {
  // The list sent during the exchange replaces the login's, so three hosts are expected. Server 1
  // gets its 2, and the count for the unlisted server 9 is dropped.
  list(join(counted("1;1;0;1|2;0;0;1", "86400000|1,2|9,1", {Send("AH1;1;0;1|2;1;0;1|4;1;0;1"), Send("AQlate")}),
            {Send("AH1;1;0;1|5;1;0;1"), Send("AdBob"), Send("AH5;1;0;1|1;1;0;1"), Silent()}));
  EXPECT_EQ(realm->RemainingMS, 86400000);
  EXPECT_TRUE(realm->question.empty());
  ASSERT_EQ(realm->Hosts.size(), 3u);
  EXPECT_EQ(realm->Hosts[0].Characters, 2);
  // Two host lists with an "Ad" packet between them, which the poll skips. The first list gives 1
  // and 5, the second reverses them, and server 1 keeps its count of 2 through both.
  queued(3);
  auto changed = realm->PollHosts();
  ASSERT_TRUE(changed) << changed.error().Message();
  EXPECT_TRUE(*changed);
  EXPECT_THAT(realm->Hosts, ElementsAre(Host{5, 1, 0, 0, true}, Host{1, 1, 0, 2, true}));
  EXPECT_EQ(realm->Alias, "");  // only the login's packets are observed
  // The queue is empty now, so the poll succeeds but reports no change.
  changed = realm->PollHosts();
  ASSERT_TRUE(changed);
  EXPECT_FALSE(*changed);
}

TEST_F(RealmTest, ListingFailuresCloseTheConnection) {
  struct {
    Script script;
    std::string err;
  } cases[] = {
      {counted("1;1;0;1", "x|1,2"), "invalid account duration"},
      {counted("1;1;0;1", "0|1,2", {Send("AHbad"), Send("AH1;1;0;1")}), "invalid realm host"},
      {login("1;1;0;1", {Send("AQwho")}), ""},
  };
  // The third row stops after the login, so its refusal is added here: "Ax" is answered with
  // "AlEf" in place of the counts. In the second row a valid list follows the bad one, yet the
  // first error is the one reported.
  cases[2].script.push_back(ExpectPacket("Ax"));
  cases[2].script.push_back(Send("AlEf"));
  cases[2].err = "identifiant ou mot de passe incorrect (AlEf)";
  for (auto& c : cases) {
    auto& server = serve({c.script});
    auto r = listServers(server.Address(), "127.0.0.1:1", "user", "pw");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Message(), c.err);
  }
}

TEST_F(RealmTest, AReadErrorComesOutOfPollHosts) {
  list(join(counted("1;1;0;1", "0"), {Send("AH1;1;0;1"), Close()}));
  // The host list and the read error each take a place in the queue.
  queued(2);
  auto r = realm->PollHosts();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(base::ErrorKind::EndOfFile)) << r.error().Message();
}

TEST_F(RealmTest, UnavailableServersKeepTheRealm) {
  list(join(counted("1;0;0;1|2;1;0;1|3;1;0;1", "0"),
            {ExpectPacket("AX2"), Send("AXEr"), ExpectPacket("AX3"), Send("AXEf"), Silent()}));
  // Server 1 is listed as unavailable, so the choice fails without a packet; the script's first
  // expected request is "AX2".
  RealmChoice c = Realm::TryChoose(std::move(realm), 1);
  EXPECT_EQ(c.err, ErrServerUnavailable());
  ASSERT_TRUE(c.realm);
  c = Realm::TryChoose(std::move(c.realm), 2);
  EXPECT_EQ(c.err, ErrServerUnavailable());
  ASSERT_TRUE(c.realm);
  // "AXEf" gives the same text as the shared error but a different value, so this time the realm
  // is not handed back.
  c = Realm::TryChoose(std::move(c.realm), 3);
  EXPECT_EQ(c.err.Message(), "server unavailable");
  EXPECT_NE(c.err, ErrServerUnavailable());
  EXPECT_FALSE(c.realm);
  EXPECT_FALSE(c.selection);
  // A realm that never had a connection is refused before anything is asked of it.
  EXPECT_EQ(Realm::TryChoose(std::make_unique<Realm>(), 3).err.Message(), "realm closed");
}

TEST_F(RealmTest, ChoosingAServerOpensTheSelectionAtTheConfiguredAddress) {
  auto& game = serve({join(greeting("0|1|7;Tarn;12"), {Silent()})});
  list(join(counted("1;1;0;1", "0", {Send("AQQui+%3F")}),
            {ExpectPacket("AX1"), Send("AH1;1;0;1|2;1;0;1"), Send("AYK10.9.8.7:5555;tick"), Silent()}),
       game.Address());
  RealmChoice c = Realm::TryChoose(std::move(realm), 1);
  ASSERT_FALSE(c.err) << c.err.Message();
  EXPECT_FALSE(c.realm);
  ASSERT_TRUE(c.selection);
  EXPECT_EQ(c.selection->Characters[0].Name, "Tarn");
  EXPECT_TRUE(c.selection->SecretQuestion.empty());  // it came after the login
  EXPECT_TRUE(c.selection->Close());
}

// The whole start with an account on the command line: login server, game
// server, the character chosen or first created, then the world.
class SignInTest : public RealmTest {
 protected:
  Script loginServer() {
    // Server 1 is unavailable, so the first available one is 2. No count exchange is expected, as
    // signing in without the picker goes straight from the host list to the ticket.
    return join(login("1;0;0;1|2;1;0;1", {Send("AQma+ville")}), {ExpectPacket("AX2"), Send("AYK1.2.3.4:5555;tick")});
  }
};

TEST_F(SignInTest, CreatesOnAnEmptyAccountThenPlays) {
  auto& loginSrv = serve({loginServer()});
  // The account starts with no characters, so the name is created first and the new list gives it
  // id 9, which the session must then report as its own.
  auto& game = serve(
      {join(join(greeting("0|0"), {ExpectPacket("AARivu|1|0|-1|-1|-1"), Send("AAK"), Send("ALK0|1|9;Rivu;1;10")}),
            join(entering("9", "Rivu"), {Send("GDF|40;4;0"), Send("WC|5;0|6;100"), ExpectPacket("WU5"), Send("WV"),
                                         ExpectPacket("GA50041;102"), ExpectPacket("OM26|36|1"), Silent()}))});
  auto session = openSession(loginSrv.Address(), game.Address(), "user", "pw", true, "Rivu");
  ASSERT_TRUE(session) << session.error().Message();
  Session& s = **session;
  EXPECT_EQ(s.Snapshot().Self, 9);
  EXPECT_EQ(s.Snapshot().ServerID, 2);

  // The window opens through a packet read in the background, so the test waits for the snapshot
  // to show it.
  ASSERT_TRUE(eventually([&] { return s.Snapshot().Portail.Open; }));
  EXPECT_EQ(s.GatherWater(41).error().Message(), "Puits indisponible");  // the window is open
  // Refused without a packet: the next one the script expects is "WU5", from the call below.
  EXPECT_EQ(s.UsePortail(6).error().Message(), "Destination inaccessible ou ducats insuffisants");
  EXPECT_TRUE(s.UsePortail(5));
  // The "WV" packet closes the window, and gathering is possible only after that.
  ASSERT_TRUE(eventually([&] { return !s.Snapshot().Portail.Open; }));
  EXPECT_EQ(s.GatherWater(40).error().Message(), "Puits indisponible");  // dry
  EXPECT_TRUE(s.GatherWater(41));
  // Asking for 2 is refused locally, while moving 1 is written as "OM26|36|1".
  EXPECT_EQ(s.MoveItem(26, 3, 2).error().Message(), "Quantité indisponible");
  EXPECT_TRUE(s.MoveItem(26, 36, 1));
  (void)s.Close();
}

TEST_F(SignInTest, SelectsTheNamedCharacterOfAnAccount) {
  auto& loginSrv = serve({loginServer()});
  auto& game = serve({join(greeting("0|2|7;Tarn;12;81|8;Ilse;25;10"), join(entering("8", "Ilse"), {Silent()}))});
  auto selection = signIn(loginSrv.Address(), game.Address(), "user", "pw");
  ASSERT_TRUE(selection) << selection.error().Message();
  // The question came during the login, so it is decoded and handed on to the selection.
  EXPECT_EQ((*selection)->SecretQuestion, "ma ville");
  std::vector<std::string> roster;
  for (const Character& c : (*selection)->Characters) {
    roster.push_back(base::Sprintf("%d %s level %d class %d", c.ID, c.Name, c.Level, c.Class));
  }
  // The class comes from the last number of each entry: 81 gives class 8 and 10 gives class 1.
  EXPECT_THAT(roster, ElementsAre("7 Tarn level 12 class 8", "8 Ilse level 25 class 1"));
  // The name is matched without regard to case, and the second character is entered, not the
  // first.
  auto session = (*selection)->Select("ilse");
  ASSERT_TRUE(session) << session.error().Message();
  EXPECT_EQ((*session)->Snapshot().Self, 8);
  (void)(*session)->Close();
}

TEST_F(SignInTest, CreatingOnAnAccountWithCharactersSelects) {
  auto& loginSrv = serve({loginServer()});
  auto& game = serve({join(greeting("0|1|7;Tarn;12"), join(entering("7", "Tarn"), {Silent()}))});
  // Creation is asked for, but the account already has a character, so the script expects no
  // creation request and "tarn" selects Tarn.
  auto session = openSession(loginSrv.Address(), game.Address(), "user", "pw", true, "tarn");
  ASSERT_TRUE(session) << session.error().Message();
  EXPECT_EQ((*session)->Snapshot().Self, 7);
  (void)(*session)->Close();
}

TEST(CreateEgidor, BadNamesFailBeforeConnecting) {
  // Two letters, 21 letters, a hyphen, an accented letter and an empty name. No server is set up
  // here, so the error must come from the name check alone.
  for (std::string_view name : {"Ab", "Abcdefghijklmnopqrstu", "Ab-cde", "Élise", ""}) {
    auto r = CreateEgidor("user", "pw", name);
    ASSERT_FALSE(r) << name;
    EXPECT_EQ(r.error().Message(), "use a character name of 3-20 letters");
  }
}

}  // namespace
}  // namespace online
