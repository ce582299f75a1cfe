/*
 * Runs a socket against a ScriptServer that plays a list of steps, and checks packet framing,
 * exchanges, refusals, deadlines and the buffer limit. A socket test builds its server first and
 * then opens the connection through connect; where it also checks the server's side, it resets the
 * socket before it asks Done. The time-out that the fixture shortens belongs to the whole process,
 * so these tests must not run beside others in the same process. The last test needs no connection
 * and compares refusal with a table of packets.
 */
#include "native/online/socket.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "native/online/refusals.h"
#include "testkit/script_server.h"

namespace online {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

// Shortens the connection time-outs so deadline tests run quickly.
class SocketTest : public testing::Test {
 protected:
  // Has to run before open, which turns the time-out into the deadline of the new connection.
  void SetUp() override { setIOTimeoutForTests(2s); }
  // Puts the normal value back even after a test that chose its own, such as 200ms.
  void TearDown() override { setIOTimeoutForTests(12s); }

  // Returns null when open fails. EXPECT is used because ASSERT cannot leave a function that
  // returns a value, so callers test the pointer before using it.
  std::unique_ptr<socket> connect(testkit::ScriptServer& server) {
    auto s = socket::open(server.Address());
    EXPECT_TRUE(s) << s.error().Message();
    return s ? std::move(*s) : nullptr;
  }
};

TEST_F(SocketTest, IncomingPacketsEndAtEachNul) {
  // The explicit lengths keep the NULs inside the literals, which would otherwise end at the first
  // one. The five bytes of the first step hold an empty packet and "AB\n", so a line feed before
  // the NUL stays in the text. "split packet" ends only with the "packet" and NUL of the last
  // step.
  testkit::ScriptServer server({{
      testkit::SendRaw(std::string("\0AB\n\0", 5)),
      testkit::HalfSend("split packet"),
      testkit::Wait(30ms),
      testkit::SendRaw(std::string("packet\0a\rb\0", 11)),
  }});
  auto s = connect(server);
  ASSERT_TRUE(s);
  for (std::string want : {"", "AB\n", "split packet", "a\rb"}) {
    auto p = s->read();
    ASSERT_TRUE(p) << p.error().Message();
    EXPECT_EQ(*p, want);
  }
  s.reset();
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(SocketTest, SendWritesTheTextWithLineFeedAndNul) {
  testkit::ScriptServer server({{testkit::Expect(std::string("ping\n\0", 6))}});
  auto s = connect(server);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->send("ping"));
  s.reset();
  EXPECT_THAT(server.Done(), IsEmpty());
  EXPECT_EQ(server.Received(0), std::string("ping\n\0", 6));
}

TEST_F(SocketTest, ExchangeSkipsOtherAnswersAndShowsThemToTheObserver) {
  // "ASK|8|" differs from the awaited "ASK|7|" and is skipped, as is "cC+i". The third packet is
  // the prefix and nothing more, so the exchange succeeds with an empty rest, and the observer
  // does not see it.
  testkit::ScriptServer server({{
      testkit::ExpectPacket("AS7"),
      testkit::Send("ASK|8|someone else"),
      testkit::Send("cC+i"),
      testkit::Send("ASK|7|"),
  }});
  auto s = connect(server);
  ASSERT_TRUE(s);
  std::vector<std::string> seen;
  auto rest = s->exchangeObserved("AS7", "ASK|7|", [&](const std::string& p) { seen.push_back(p); });
  ASSERT_TRUE(rest) << rest.error().Message();
  EXPECT_EQ(*rest, "");
  EXPECT_THAT(seen, testing::ElementsAre("ASK|8|someone else", "cC+i"));
  s.reset();
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(SocketTest, ARefusalEndsTheExchangeAfterTheObserverSawIt) {
  testkit::ScriptServer server({{testkit::Send("AlEb"), testkit::Send("HCnever read")}});
  auto s = connect(server);
  ASSERT_TRUE(s);
  std::vector<std::string> seen;
  // The empty request sends nothing, so the exchange only waits.
  auto r = s->exchangeObserved("", "HC", [&](const std::string& p) { seen.push_back(p); });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "compte banni (AlEb)");
  EXPECT_THAT(seen, testing::ElementsAre("AlEb"));
  // The awaited prefix wins over the refusal test.
  auto next = s->exchange("", "HC");
  // The refusal ended one exchange and not the connection: the packet behind it is still there for
  // the next call.
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, "never read");
}

TEST_F(SocketTest, ReadErrorsAreWrappedWithTheAwaitedPrefix) {
  // The server closes before any NUL, so what arrived is not given out as a packet although it
  // begins with HC.
  testkit::ScriptServer server({{testkit::HalfSend("HCabcdef"), testkit::Close()}});
  auto s = connect(server);
  ASSERT_TRUE(s);
  auto r = s->exchange("", "HC");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "waiting for HC: EOF");
  EXPECT_TRUE(r.error().Is(net::ErrEOF()));
}

TEST_F(SocketTest, TheDeadlineOfOpenEndsASilentWait) {
  setIOTimeoutForTests(200ms);
  testkit::ScriptServer server({{testkit::Silent()}});
  // Taken before the connection opens, so the deadline of open cannot fall earlier than start +
  // 200ms.
  auto start = std::chrono::steady_clock::now();
  auto s = connect(server);
  ASSERT_TRUE(s);
  auto r = s->exchange("", "HC");
  ASSERT_FALSE(r);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_TRUE(r.error().Is(net::ErrDeadline()));
  EXPECT_TRUE(r.error().Message().starts_with("waiting for HC: read tcp ")) << r.error().Message();
  EXPECT_TRUE(r.error().Message().ends_with(": i/o timeout"));
  s.reset();
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST_F(SocketTest, OpenFailsAtANonListeningAddress) {
  std::string freed;
  {
    // The server lives only in this block; afterwards nothing listens at the address it had.
    testkit::ScriptServer gone({});
    freed = gone.Address();
  }
  auto s = socket::open(freed);
  ASSERT_FALSE(s);
  EXPECT_EQ(s.error().Message(), "dial tcp " + freed + ": connect: connection refused");
}

TEST_F(SocketTest, APacketLargerThanTheBufferFailsTheReader) {
  // The x's alone fill the buffer with no NUL among them, so the end of the packet cannot be
  // found.
  testkit::ScriptServer server({{testkit::SendRaw(std::string(packetBufferSize, 'x')), testkit::Send("y")}});
  auto s = connect(server);
  ASSERT_TRUE(s);
  auto r = s->read();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(errBufferFull()));
}

TEST_F(SocketTest, APacketFillingAllButOneByteOfTheBufferReads) {
  // The longest text that fits, as the NUL takes the last byte. The short packets around it show
  // that neighbours in the stream are neither lost nor joined to it.
  std::string big(packetBufferSize - 1, 'x');
  testkit::ScriptServer server({{testkit::Send("a"), testkit::Send(big), testkit::Send("b")}});
  auto s = connect(server);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->read().value_or("?"), "a");
  auto r = s->read();
  ASSERT_TRUE(r) << r.error().Message();
  EXPECT_EQ(r->size(), big.size());
  EXPECT_EQ(s->read().value_or("?"), "b");
}

TEST_F(SocketTest, ADeadlineSetToNowHandsOverTheUnfinishedPacket) {
  testkit::ScriptServer server({{
      testkit::SendRaw(std::string("done\0hal", 8)),
      testkit::Wait(300ms),
      testkit::SendRaw(std::string("f\0", 2)),
  }});
  auto s = connect(server);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->read().value_or("?"), "done");
  // Wakes the blocked reader after about 100ms, before the server sends the missing "f" at about
  // 300ms.
  std::thread waker([&] {
    std::this_thread::sleep_for(100ms);
    s->conn().SetReadDeadline(std::chrono::steady_clock::now());
  });
  std::string partial;
  auto r = s->reader->next(&partial);
  // Joined before the assertions, because an ASSERT that returned with the thread still joinable
  // would end the program.
  waker.join();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(net::ErrDeadline()));
  EXPECT_EQ(partial, "hal");

  // The old deadline has passed and would fail the next read at once, so it is cleared first. The
  // new reader starts with "hal", and the late "f" and NUL complete "half".
  s->conn().SetDeadline(net::NoDeadline);
  s->reader = std::make_unique<packetReader>(s->conn(), partial);
  EXPECT_EQ(s->read().value_or("?"), "half");
}

TEST(Refusals, EveryCodeOfTheTable) {
  struct {
    std::string packet, text;
    bool creation;
  } cases[] = {
      {"AAE", "création de personnage refusée (AAE)", true},
      {"AAEa", "nom de personnage déjà utilisé (AAEa)", true},
      {"AAEf", "nombre maximal de personnages atteint (AAEf)", true},
      {"AAEn", "nom de personnage invalide (AAEn)", true},
      {"AlEa", "connexion déjà en cours (AlEa)", false},
      {"AlEb", "compte banni (AlEb)", false},
      {"AlEc", "compte déjà connecté au serveur de jeu (AlEc)", false},
      {"AlEf", "identifiant ou mot de passe incorrect (AlEf)", false},
      {"AlEv", "version incompatible (AlEv)", false},
      {"AlEv1.29.2", "version incompatible (AlEv)", false},
      {"AlEf2", "server rejected session (AlE)", false},
      {"AlE", "server rejected session (AlE)", false},
      {"AxEd", "server rejected session (AxE)", false},
      {"AXEf", "server rejected session (AXE)", false},
      {"ATE", "server rejected session (ATE)", false},
      {"AAEx", "server rejected session (AAE)", false},
      {"ASE", "server rejected session (ASE)", false},
      {"GCE", "server rejected session (GCE)", false},
  };
  for (const auto& c : cases) {
    // Text after the code is ignored for AlEv but not for AlEf: "AlEf2" falls back to the general
    // message with its first three letters. That fallback does not count as a rejected creation,
    // even for "AAEx".
    auto e = refusal(c.packet);
    ASSERT_TRUE(e) << c.packet;
    EXPECT_EQ(e->Message(), c.text) << c.packet;
    EXPECT_EQ(e->Is(creationRejected()), c.creation) << c.packet;
  }
  // Letter case counts, and an E in third place is not enough, as "AHE" shows.
  for (std::string_view none : {"", "ALEf", "alEf", "AE", "HC", "AYK", "AHE"}) {
    EXPECT_FALSE(refusal(none)) << none;
  }
}

}  // namespace
}  // namespace online
