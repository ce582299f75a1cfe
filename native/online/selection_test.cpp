/*
 * Runs the selection against a scripted game server that expects given packets and sends fixed
 * answers. The fixture's open puts the greeting and the roster before a test's own steps, and its
 * teardown closes the selection and checks the server's outcome. As an operation uses its
 * selection up, tests go on with the one it returns, and some ask the old one again to see it
 * refuse. The keep-alive test stands apart, with its own server and a short ping period.
 */
#include "native/online/selection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/refusals.h"
#include "native/online/selection_test_support.h"
#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;
using testing::IsEmpty;

constexpr std::string_view closedText = "character selection already closed";
// Tarn has id 7 and Ilse id 8; later cases build on these ids and on the letter case.
const std::string twoCharacters = "0|2|7;Tarn;12;81|8;Ilse;25;10";

class SelectionTest : public testing::Test {
 protected:
  void SetUp() override { setIOTimeoutForTests(2s); }
  void TearDown() override {
    // Closes the connection before the server is asked for its outcome.
    selection.reset();
    if (server) {
      EXPECT_THAT(server->Done(), IsEmpty());
    }
    // The limit outlives the fixture, so it is set again for the tests that follow.
    setIOTimeoutForTests(12s);
  }
  // A selection of two characters on a game server that goes on with more.
  void open(const Script& more, std::string question = "q") {
    server = std::make_unique<ScriptServer>(std::vector<Script>{join(greeting(twoCharacters), more)});
    auto s = gameSelection(server->Address(), "tick", std::move(question), 3);
    ASSERT_TRUE(s) << s.error().Message();
    selection = std::move(*s);
  }
  // Leaves out the packets of the opening, which must have arrived, since substr throws when the
  // text is shorter than that.
  std::string received() { return server->Received(0).substr(wire({"ATtick", "AL"}).size()); }

  std::unique_ptr<ScriptServer> server;
  std::unique_ptr<Selection> selection;
};

TEST_F(SelectionTest, ReadsTheRosterAndClosesOnce) {
  open({Silent()});
  ASSERT_EQ(selection->Characters.size(), 2u);
  EXPECT_EQ(selection->Characters[1].Name, "Ilse");
  EXPECT_EQ(selection->SecretQuestion, "q");
  EXPECT_TRUE(selection->Close());
  EXPECT_TRUE(selection->Close());
  EXPECT_EQ(selection->RandomName().err.Message(), closedText);
  EXPECT_EQ(selection->Select("").error().Message(), closedText);
}

TEST_F(SelectionTest, ARosterLateBeyondTheDeadlineFails) {
  // A limit a loaded machine (wine in CI) keeps for the steps before the
  // late roster, and a roster three times as late.
  setIOTimeoutForTests(400ms);
  ScriptServer slow({{Send("HG"), ExpectPacket("ATtick"), Send("ATK"), ExpectPacket("AL"), Wait(1200ms), Silent()}});
  auto s = gameSelection(slow.Address(), "tick", "", 3);
  ASSERT_FALSE(s);
  // The message names the awaited prefix, so the greeting and the ticket were still answered in
  // time.
  EXPECT_THAT(s.error().Message(), testing::StartsWith("waiting for ALK: "));
  EXPECT_TRUE(s.error().Is(base::ErrorKind::DeadlineExceeded));
  EXPECT_THAT(slow.Done(), IsEmpty());
}

TEST_F(SelectionTest, RandomNames) {
  // A good name, one holding a separator, and a refusal.
  open({ExpectPacket("AP"), Send("APKRivu"), ExpectPacket("AP"), Send("APKa;b"), ExpectPacket("AP"), Send("APE"),
        Silent()});
  NameOffer offer = selection->RandomName();
  EXPECT_EQ(offer.name, "Rivu");
  ASSERT_TRUE(offer.next);
  EXPECT_FALSE(offer.err);
  EXPECT_EQ(offer.next->Characters.size(), 2u);
  EXPECT_EQ(offer.next->SecretQuestion, "q");
  // Both failures hand on a usable selection, as the second round runs on the one from the first.
  for (int k = 0; k < 2; ++k) {
    offer = offer.next->RandomName();
    EXPECT_EQ(offer.name, "");
    EXPECT_EQ(offer.err.Message(), "aucun nom disponible");
    ASSERT_TRUE(offer.next);
  }
  EXPECT_EQ(selection->RandomName().err.Message(), closedText);
}

TEST_F(SelectionTest, DeletionRefusalsThatKeepTheConnection) {
  // One AD packet is expected for seven cases, so the first six must be refused before anything is
  // sent.
  open({ExpectPacket("AD8|"), Send("ADE"), Silent()});
  selection->Characters.push_back(selection->Characters[0]);  // id 7 twice
  // With AD8| in front, 4093 letters make 4097 bytes, one over the limit.
  struct {
    int64_t id;
    std::string name, answer, want;
  } cases[] = {
      {7, "Tarn", "", "nom ou personnage incorrect"},
      {8, "ilse", "", "nom ou personnage incorrect"},
      {0, "Ilse", "", "nom ou personnage incorrect"},
      {8, "Ilse", "a\nAL", "réponse secrète invalide"},
      {8, "Ilse", std::string(4093, 'a'), "réponse secrète invalide"},
      {8, "Ilse", "\xff", "réponse secrète invalide"},
      {8, "Ilse", "", "suppression refusée, vérifiez la réponse secrète (ADE)"},
  };
  std::unique_ptr<Selection> s = std::move(selection);
  for (auto& c : cases) {
    SelectionStep step = s->TryDelete(c.id, c.name, c.answer);
    EXPECT_EQ(step.err.Message(), c.want) << c.id << " " << c.name;
    ASSERT_TRUE(step.next);
    EXPECT_EQ(step.next->Characters.size(), 3u);
    // The next case runs on the selection handed on, because the old one is used up.
    s = std::move(step.next);
  }
  selection = std::move(s);
}

TEST_F(SelectionTest, DeletionGivesTheNewRoster) {
  open({ExpectPacket("AD8|rouge"), Send("ADK"), Send("ALK0|1|7;Tarn;12"), Silent()});
  SelectionStep step = selection->TryDelete(8, "Ilse", "rouge");
  ASSERT_FALSE(step.err) << step.err.Message();
  ASSERT_TRUE(step.next);
  ASSERT_EQ(step.next->Characters.size(), 1u);
  EXPECT_EQ(step.next->Characters[0].Name, "Tarn");
}

TEST_F(SelectionTest, DeletionFailuresCloseTheConnection) {
  // In turn, the character is still listed, the answer is neither K nor E, and the roster
  // announces two entries but holds one.
  struct {
    Script answer;
    std::string want;
  } cases[] = {
      {{Send("ADK"), Send("ALK0|1|8;Ilse;25")}, "personnage toujours présent après suppression"},
      {{Send("ADX")}, "réponse de suppression inattendue"},
      {{Send("ADK"), Send("ALK0|2|8;Ilse;25")}, "invalid character list"},
  };
  for (auto& c : cases) {
    // Each case opens a new server and selection, since the failure before it closed the
    // connection.
    open(join(join({ExpectPacket("AD8|")}, c.answer), {Silent()}));
    SelectionStep step = selection->TryDelete(8, "Ilse", "");
    EXPECT_EQ(step.err.Message(), c.want);
    EXPECT_FALSE(step.next);
    EXPECT_THAT(server->Done(), IsEmpty());
  }
}

TEST_F(SelectionTest, InvalidCreationsSendNothing) {
  open({Silent()});
  // Class 13, sex 2, a separator in the name, no name and a colour one above 0xFFFFFF are refused.
  // The last row is bad in class and colour and gets the colour message.
  struct {
    std::string name;
    int64_t cls, sex;
    Colors colors;
    std::string want;
  } cases[] = {
      {"Rivu", 13, 0, {-1, -1, -1}, "invalid character"},  {"Rivu", 1, 2, {-1, -1, -1}, "invalid character"},
      {"Ri|vu", 1, 0, {-1, -1, -1}, "invalid character"},  {"", 1, 0, {-1, -1, -1}, "invalid character"},
      {"Rivu", 1, 0, {16777216, -1, -1}, "invalid color"}, {"Rivu", 0, 0, {-2, -1, -1}, "invalid color"},
  };
  for (auto& c : cases) {
    // Without keep the selection stays as it was, for its owner to close.
    auto r = selection->Create(c.name, c.cls, c.sex, c.colors);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Message(), c.want);
    // TryCreate uses the selection up even when the input is invalid, so the loop goes on with
    // step.next.
    SelectionStep step = selection->TryCreate(c.name, c.cls, c.sex, c.colors);
    EXPECT_EQ(step.err.Message(), c.want);
    ASSERT_TRUE(step.next);
    selection = std::move(step.next);
  }
  EXPECT_TRUE(selection->Close());
  // Nothing was sent after the opening by any of these calls.
  EXPECT_EQ(received(), "");
}

TEST_F(SelectionTest, ARefusedCreationWithKeepGoesOn) {
  // The packet holds the name, class, sex and three colours, in that order.
  open({ExpectPacket("AARivu|2|1|255|-1|0"), Send("AAEa"), Silent()});
  SelectionStep step = selection->TryCreate("Rivu", 2, 1, {255, -1, 0});
  EXPECT_TRUE(step.err.Is(creationRejected()));
  EXPECT_FALSE(step.session);
  ASSERT_TRUE(step.next);
  EXPECT_EQ(step.next->Characters.size(), 2u);
}

TEST_F(SelectionTest, SelectIgnoresCaseAndEntersTheWorld) {
  open(join(entering("8", "Ilse"), {Silent()}));
  auto session = selection->Select("ILSE");
  ASSERT_TRUE(session) << session.error().Message();
  State s = (*session)->Snapshot();
  EXPECT_EQ(s.Self, 8);
  EXPECT_EQ(s.ServerID, 3);
  EXPECT_EQ(s.Map, 7411);
  // Used up: nothing more, and closing leaves the session's connection.
  EXPECT_EQ(selection->Select("").error().Message(), closedText);
  EXPECT_TRUE(selection->Close());
  EXPECT_TRUE((*session)->Say("salut"));
  (void)(*session)->Close();
}

TEST_F(SelectionTest, CreationPicksTheExactNewName) {
  // An empty want means success. The old roster has Tarn as 7, so the first case must pass over it
  // and take 9, the second finds tarn only under the known id 7, and the third has no exact match.
  struct {
    std::string roster, want;
  } cases[] = {
      {"0|3|7;Tarn;12|8;Ilse;25|9;tarn;1", ""},
      {"0|2|7;tarn;12|8;Ilse;25", "new character missing from refreshed roster"},
      {"0|2|8;Ilse;25|9;TARN;1", "character not found"},
  };
  for (auto& c : cases) {
    Script more = {ExpectPacket("AAtarn|1|0|-1|-1|-1"), Send("AAK"), Send("ALK" + c.roster)};
    open(join(more, c.want.empty() ? join(entering("9", "tarn"), {Silent()}) : Script{Silent()}));
    auto session = selection->Create("tarn", 1, 0, {-1, -1, -1});
    if (c.want.empty()) {
      ASSERT_TRUE(session) << session.error().Message();
      EXPECT_EQ((*session)->Snapshot().Self, 9);
      (void)(*session)->Close();
    } else {
      ASSERT_FALSE(session);
      EXPECT_EQ(session.error().Message(), c.want);
    }
    EXPECT_THAT(server->Done(), IsEmpty());
  }
}

TEST_F(SelectionTest, AnEmptyAccountHasNothingToSelect) {
  server = std::make_unique<ScriptServer>(std::vector<Script>{join(greeting("0|0"), {Silent()})});
  auto s = gameSelection(server->Address(), "tick", "", 3);
  // An empty roster is valid; the failure comes only when selecting from it.
  ASSERT_TRUE(s);
  auto session = (*s)->Select("");
  ASSERT_FALSE(session);
  EXPECT_EQ(session.error().Message(), "account has no characters");
}

TEST(SelectionKeepAlive, PingsAndReportsAFailedPing) {
  setIOTimeoutForTests(2s);
  ScriptServer server({{ExpectPacket("ping"), ExpectPacket("ping"), Silent()}});
  auto conn = socket::open(server.Address());
  ASSERT_TRUE(conn);
  // Kept to break the connection from outside. The selection owns the socket and frees it after a
  // failed ping, so raw must not be used past that point.
  socket* raw = conn->get();
  auto selection = newSelection(std::move(*conn), {}, "", 5ms);
  EXPECT_TRUE(eventually([&] { return server.Received(0).size() >= wire({"ping", "ping"}).size(); }));
  // The connection dies under the selection: the next ping fails.
  (void)raw->conn().CloseWrite();
  EXPECT_THAT(server.Done(), IsEmpty());
  NameOffer offer = selection->RandomName();
  ASSERT_TRUE(offer.err);
  // The ping's own error comes out first, and just once: the next call gives the closed text.
  EXPECT_NE(offer.err.Message(), closedText);
  EXPECT_FALSE(offer.next);
  EXPECT_EQ(selection->RandomName().err.Message(), closedText);
  EXPECT_TRUE(selection->Close());
  setIOTimeoutForTests(12s);
}

}  // namespace
}  // namespace online
