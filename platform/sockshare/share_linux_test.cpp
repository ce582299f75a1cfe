#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/sockshare/share.h"
#include "platform/sockshare/share_test_support.h"

namespace sockshare {
namespace {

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
