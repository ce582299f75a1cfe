#include "platform/sockshare/share.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/net/listener.h"

namespace sockshare {
namespace {

// A connected pair on loopback: the client end and the server's end.
struct pair {
  std::unique_ptr<net::Listener> listener = *net::Listener::Listen("127.0.0.1:0");
  std::unique_ptr<net::Conn> client = *net::Conn::Dial(listener->Address(), std::chrono::seconds(2));
  std::unique_ptr<net::Conn> server = *listener->Accept();
};

std::string readSome(net::Conn& c) {
  char buf[64];
  c.SetReadDeadline(std::chrono::steady_clock::now() + std::chrono::seconds(2));
  auto n = c.Read(buf);
  return n ? std::string(buf, *n) : "error: " + n.error().Message();
}

TEST(SockShare, TakenSocketLeavesTheConnection) {
  pair p;
  auto handle = Take(*p.client);
  ASSERT_TRUE(handle) << handle.error().Message();
  EXPECT_FALSE(p.client->Write("lost")) << "the old object no longer reaches the peer";
  // Closing the old object ends nothing: the stream lives on in the handle.
  ASSERT_TRUE(p.client->Close());
  p.client.reset();
  auto rebuilt = Connect(*handle);
  ASSERT_TRUE(rebuilt);
  Release(*handle);
  ASSERT_TRUE((*rebuilt)->Write("still here"));
  EXPECT_EQ(readSome(*p.server), "still here");
  ASSERT_TRUE(p.server->Write("back"));
  EXPECT_EQ(readSome(**rebuilt), "back");
}

TEST(SockShare, OfferedOverTheChannel) {
  pair p;
  auto ch = NewChannel();
  ASSERT_TRUE(ch);
  auto [name, value] = ChildVariable(*ch);
  setenv(name.c_str(), value.c_str(), 1);
  Attach(getpid(), ch->Parent);

  EXPECT_FALSE(Offer(3, getpid() + 100000)) << "no channel to that process";
  auto handle = Take(*p.client);
  ASSERT_TRUE(handle);
  // A stale offer on the channel is skipped; the named one is taken.
  int stale = dup(*handle);
  ASSERT_TRUE(Offer(stale, getpid()));
  Release(stale);
  auto info = Offer(*handle, getpid());
  ASSERT_TRUE(info) << info.error().Message();
  Release(*handle);
  auto opened = Open(*info, std::chrono::seconds(2));
  ASSERT_TRUE(opened) << opened.error().Message();
  auto conn = Connect(*opened);
  Release(*opened);
  ASSERT_TRUE(conn);
  ASSERT_TRUE((*conn)->Write("over the channel"));
  EXPECT_EQ(readSome(*p.server), "over the channel");

  auto none = Open(*info, std::chrono::milliseconds(50));
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().Message().find("not offered"), std::string::npos);
  ::close(ch->Child);
  unsetenv(name.c_str());
}

}  // namespace
}  // namespace sockshare
