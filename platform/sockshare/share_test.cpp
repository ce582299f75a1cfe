#include "platform/sockshare/share.h"

#include <gtest/gtest.h>

#include "platform/sockshare/share_test_support.h"

namespace sockshare {
namespace {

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

}  // namespace
}  // namespace sockshare
