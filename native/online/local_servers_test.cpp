// Connect and CreateEgidor reach the fixed local ports 4444 and 5555: these
// tests relay them to scripted servers, so the test program runs under a
// lock on those ports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "native/online/realm.h"
#include "native/online/selection_test_support.h"
#include "native/online/session_test_support.h"
#include "testkit/port_relay.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using namespace testkit;
using testing::IsEmpty;

using relay = testkit::PortRelay;

// One login connection from greeting to ticket. Server 1 is listed with state 1 and flag 1, which
// makes it available, so the client must ask for it with "AX1". The address before the ";" is not
// used; the relays decide where the game connection goes.
Script loginServer() {
  return {Send("HCab"),      ExpectPacket("1.29.1"), ExpectPacket("user\n#1OHPP"),
          Send("AH1;1;0;1"), ExpectPacket("AX1"),    Send("AYK10.9.8.7:5555;tick")};
}

class LocalServers : public testing::Test {
 protected:
  // The timeout is set through a free function and outlives the fixture, so TearDown puts 12
  // seconds back for later tests.
  void SetUp() override { setIOTimeoutForTests(2s); }
  void TearDown() override { setIOTimeoutForTests(12s); }
};

TEST_F(LocalServers, CreateEgidorCreatesOnAnEmptyAccount) {
  ScriptServer login({loginServer()});
  // The character list starts empty, so the client has to create Rivu before it can select; the
  // new list then names the character with id 9.
  ScriptServer game(
      {join(join(greeting("0|0"), {ExpectPacket("AARivu|1|0|-1|-1|-1"), Send("AAK"), Send("ALK0|1|9;Rivu;1;10")}),
            join(entering("9", "Rivu"), {Silent()}))});
  relay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  // Checked before the client starts: without the relays it would talk to whatever holds the
  // ports.
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "") << "another program holds a fixed port";
  auto session = CreateEgidor("user", "pw", "Rivu");
  ASSERT_TRUE(session) << session.error().Message();
  EXPECT_EQ((*session)->Snapshot().Self, 9);
  (void)(*session)->Close();
  EXPECT_THAT(login.Done(), IsEmpty());
  EXPECT_THAT(game.Done(), IsEmpty());
}

TEST_F(LocalServers, ConnectSelectsTheNamedCharacter) {
  ScriptServer login({loginServer()});
  // Ilse is second in the list, so picking the first character would give 7 instead of the
  // expected 8.
  ScriptServer game({join(greeting("0|2|7;Tarn;12|8;Ilse;25"), join(entering("8", "Ilse"), {Silent()}))});
  relay toLogin("127.0.0.1:4444", login.Address()), toGame("127.0.0.1:5555", game.Address());
  ASSERT_EQ(toLogin.Error() + toGame.Error(), "") << "another program holds a fixed port";
  auto session = Connect("user", "pw", "Ilse");
  ASSERT_TRUE(session) << session.error().Message();
  EXPECT_EQ((*session)->Snapshot().Self, 8);
  (void)(*session)->Close();
  EXPECT_THAT(login.Done(), IsEmpty());
  EXPECT_THAT(game.Done(), IsEmpty());
}

}  // namespace
}  // namespace online
