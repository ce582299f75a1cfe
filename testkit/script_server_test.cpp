// The scripted server's steps that wait for a kind of packet and go on the
// way it chooses, and its silent end, played against a bare connection.
#include "testkit/script_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "native/online/session_test_support.h"
#include "platform/net/conn.h"

namespace testkit {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::unique_ptr<net::Conn> dial(ScriptServer& server) {
  auto c = net::Conn::Dial(server.Address(), 5s);
  EXPECT_TRUE(c) << c.error().Message();
  return c ? std::move(*c) : nullptr;
}

void send(net::Conn& c, const std::string& text) { ASSERT_TRUE(c.Write(text + std::string("\n\0", 2))); }

// Everything the server sends until it ends the stream.
std::string readAll(net::Conn& c) {
  std::string out;
  char buf[256];
  c.SetReadDeadline(std::chrono::steady_clock::now() + 5s);
  for (;;) {
    auto n = c.Read(buf);
    if (!n || *n == 0) return out;
    out.append(buf, *n);
  }
}

// A branch whose steps answer with the packet's text after the prefix.
Branch echo(const std::string& prefix) {
  return {prefix, [prefix](const std::string& packet) {
            return Script{SendRaw(prefix + "=" + packet.substr(prefix.size()) + ";")};
          }};
}

TEST(ScriptServerChoose, PassesOverOtherPacketsAndPlaysTheBranchOfTheFirstThatMatches) {
  std::atomic<int> calls = 0;
  ScriptServer server({{
      Choose({echo("AS"), echo("AA")}),
      Call([&] { ++calls; }),
      // The first matching branch wins; "" takes any packet.
      Choose({echo("A"), echo("AS")}),
      Await(""),
      SendRaw("next;"),
      Close(),
  }});
  auto c = dial(server);
  ASSERT_TRUE(c);
  // Packets of no branch, one with a line feed inside, then the choice.
  for (const char* p : {"ping", "user\n#1pw", "AA Bob|2|1", "AS7", "stray"}) send(*c, p);
  EXPECT_EQ(readAll(*c), "AA= Bob|2|1;A=S7;next;");
  EXPECT_EQ(calls, 1);
  c.reset();
  EXPECT_THAT(server.Done(), IsEmpty());
}

TEST(ScriptServerChoose, AStreamThatEndsBeforeAChoiceFailsTheScript) {
  ScriptServer server({{Await("GI"), SendRaw("never")}});
  auto c = dial(server);
  ASSERT_TRUE(c);
  send(*c, "GC1");
  ASSERT_TRUE(c->CloseWrite());
  EXPECT_EQ(readAll(*c), "");
  c.reset();
  const std::vector<std::string> failures = server.Done();
  EXPECT_THAT(failures, ElementsAre(HasSubstr("no packet chosen")));
  EXPECT_EQ(server.Received(0), std::string("GC1\n\0", 5));
}

// The step limit bounds a wait for a packet that never comes.
TEST(ScriptServerChoose, TheStepLimitEndsAWaitForAPacket) {
  ScriptServer server({{Await("GI")}}, 200ms);
  auto c = dial(server);
  ASSERT_TRUE(c);
  EXPECT_EQ(readAll(*c), "");
  EXPECT_THAT(server.Done(), ElementsAre(HasSubstr("no packet chosen")));
}

// A silent end holds the connection for as long as the client keeps it,
// however long past the step limit: a client that idles in the world before
// it acts again (a hand-over to a new release, say) still finds its server.
TEST(ScriptServerSilent, HoldsTheConnectionUntilTheClientEndsIt) {
  struct testCase {
    const char* name;
    Script script;
  } cases[] = {
      {"silent from the start", {Silent()}},
      {"silent after a packet came", {ExpectPacket("GC1"), Silent()}},
  };
  for (const testCase& tc : cases) {
    ScriptServer server({tc.script}, 200ms);
    auto c = dial(server);
    ASSERT_TRUE(c) << tc.name;
    send(*c, "GC1");
    // Well past the step limit of every step the script played.
    std::this_thread::sleep_for(1s);
    send(*c, "SX");
    const std::string both("GC1\n\0SX\n\0", 9);
    EXPECT_TRUE(online::eventually([&] { return server.Received(0) == both; }))
        << tc.name << ": the server got " << testing::PrintToString(server.Received(0));
    char byte = 0;
    c->SetReadDeadline(std::chrono::steady_clock::now() + 100ms);
    auto n = c->Read(std::span<char>(&byte, 1));
    ASSERT_FALSE(n) << tc.name << ": a silent script sent a byte";
    EXPECT_TRUE(n.error().Is(base::ErrorKind::DeadlineExceeded))
        << tc.name << ": the server ended the stream (" << n.error().Message() << ")";
    c.reset();
    EXPECT_THAT(server.Done(), IsEmpty()) << tc.name;
  }
}

}  // namespace
}  // namespace testkit
