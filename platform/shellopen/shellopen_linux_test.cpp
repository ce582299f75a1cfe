#include "platform/shellopen/shellopen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "testkit/opener.h"

namespace shellopen {
namespace {

using namespace std::chrono_literals;

TEST(Open, HandsTheAddressAsOneArgument) {
  testkit::FakeOpener opener;
  // Blanks and a quote would split or break a command line; here they stay
  // one argument.
  const std::string link = "https://example.org/a?b=1&c=$(x)'";
  ASSERT_TRUE(Open(link));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{link});
}

TEST(Open, RefusesOtherAddresses) {
  testkit::FakeOpener opener;
  for (std::string_view link : {"file:///etc/passwd", "-x", "javascript:alert(1)", "", "http"}) {
    EXPECT_FALSE(Open(link)) << link;
  }
  EXPECT_FALSE(Open(std::string_view("http://a\0b", 10)));
  EXPECT_TRUE(opener.Opened(1, 200ms).empty());
}

}  // namespace
}  // namespace shellopen
