#include "platform/net/conn.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/net/listener.h"

namespace net {
namespace {

using namespace std::chrono_literals;

// A connected pair on loopback: the dialled end and the accepted end.
struct pair {
  std::unique_ptr<Listener> listener;
  std::unique_ptr<Conn> client, server;
};

pair connectPair() {
  pair p;
  auto l = Listener::Listen("127.0.0.1:0");
  EXPECT_TRUE(l) << l.error().Message();
  p.listener = std::move(*l);
  auto accepted = std::async(std::launch::async, [&] { return p.listener->Accept(); });
  auto c = Conn::Dial(p.listener->Address(), 2s);
  EXPECT_TRUE(c) << c.error().Message();
  p.client = std::move(*c);
  auto s = accepted.get();
  EXPECT_TRUE(s) << s.error().Message();
  p.server = std::move(*s);
  return p;
}

std::string readSome(Conn& c) {
  char buf[64];
  auto n = c.Read(buf);
  return n ? std::string(buf, *n) : "error: " + n.error().Message();
}

TEST(Conn, CarriesBytesBothWaysAndKnowsItsEnds) {
  auto p = connectPair();
  EXPECT_EQ(p.client->RemoteAddress(), p.listener->Address());
  EXPECT_EQ(p.client->LocalAddress(), p.server->RemoteAddress());
  ASSERT_TRUE(p.client->Write(std::string_view("ping\n\0", 6)));
  EXPECT_EQ(readSome(*p.server), std::string("ping\n\0", 6));
  ASSERT_TRUE(p.server->Write("pong"));
  EXPECT_EQ(readSome(*p.client), "pong");
}

TEST(Conn, DeadlineMovedToNowWakesABlockedReadAndKeepsLaterData) {
  auto p = connectPair();
  auto blocked = std::async(std::launch::async, [&] {
    char buf[8];
    return p.client->Read(buf);
  });
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(blocked.wait_for(0s), std::future_status::timeout) << "read returned without data";
  p.client->SetReadDeadline(std::chrono::steady_clock::now());
  ASSERT_EQ(blocked.wait_for(2s), std::future_status::ready);
  auto r = blocked.get();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrDeadline()));
  EXPECT_TRUE(r.error().Is(base::ErrorKind::DeadlineExceeded));
  EXPECT_NE(r.error().Message().find("i/o timeout"), std::string::npos);

  // The connection stays usable once the deadline is lifted.
  ASSERT_TRUE(p.server->Write("late"));
  p.client->SetReadDeadline(NoDeadline);
  EXPECT_EQ(readSome(*p.client), "late");
}

TEST(Conn, PassedDeadlineFailsReadsAndWrites) {
  auto p = connectPair();
  auto start = std::chrono::steady_clock::now();
  p.client->SetDeadline(start + 100ms);
  char buf[4];
  auto r = p.client->Read(buf);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrDeadline()));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  auto w = p.client->Write("x");
  ASSERT_FALSE(w);
  EXPECT_TRUE(w.error().Is(ErrDeadline()));
}

TEST(Conn, CloseWakesABlockedReadAndRefusesASecondClose) {
  auto p = connectPair();
  auto blocked = std::async(std::launch::async, [&] {
    char buf[8];
    return p.client->Read(buf);
  });
  std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(p.client->Close());
  ASSERT_EQ(blocked.wait_for(2s), std::future_status::ready);
  auto r = blocked.get();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrClosed()));
  auto again = p.client->Close();
  ASSERT_FALSE(again);
  EXPECT_TRUE(again.error().Is(ErrClosed()));
}

TEST(Conn, PeerEndOfStreamReadsAsEOF) {
  auto p = connectPair();
  ASSERT_TRUE(p.server->Write("last"));
  ASSERT_TRUE(p.server->CloseWrite());
  EXPECT_EQ(readSome(*p.client), "last");
  char buf[4];
  auto r = p.client->Read(buf);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrEOF()));
}

TEST(Conn, DialFailures) {
  std::string freed;
  {
    auto l = Listener::Listen("127.0.0.1:0");
    ASSERT_TRUE(l);
    freed = (*l)->Address();
  }
  auto refused = Conn::Dial(freed, 2s);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Message(), "dial tcp " + freed + ": connect: connection refused");

  for (const char* bad : {"127.0.0.1", "127.0.0.1:", "a:b:1", "[::1:1"}) {
    auto r = Conn::Dial(bad, 1s);
    ASSERT_FALSE(r) << bad;
    EXPECT_TRUE(r.error().Message().starts_with(std::string("dial tcp ") + bad + ": address")) << r.error().Message();
  }
}

TEST(Listener, CloseWakesABlockedAccept) {
  auto l = Listener::Listen("127.0.0.1:0");
  ASSERT_TRUE(l);
  auto blocked = std::async(std::launch::async, [&] { return (*l)->Accept(); });
  std::this_thread::sleep_for(20ms);
  (*l)->Close();
  ASSERT_EQ(blocked.wait_for(2s), std::future_status::ready);
  auto r = blocked.get();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(ErrClosed()));
}

}  // namespace
}  // namespace net
