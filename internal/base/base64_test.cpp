#include "internal/base/base64.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(Base64, RoundTripsEveryLength) {
  std::string bytes;
  for (int n = 0; n < 40; ++n) {
    const std::string text = EncodeBase64(bytes);
    EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(DecodeBase64(text), bytes) << text;
    Secret s;
    EXPECT_TRUE(DecodeBase64(text, s)) << text;
    EXPECT_EQ(s.View(), bytes);
    bytes += char(n * 37);
  }
  EXPECT_EQ(EncodeBase64("any carnal pleas"), "YW55IGNhcm5hbCBwbGVhcw==");
}

TEST(Base64, RefusesAllButTheOneEncoding) {
  const char* const refused[] = {
      "YQ",        // missing padding
      "YQ=",       // short padding
      "YR==",      // spare bits set
      "YQ==\n",    // a line end
      " YQ==",     // a blank
      "YQ==YQ==",  // data after the padding
      "Y*Q=",      // a foreign character
      "YQ-_",      // the URL alphabet
      "YQ===",     // padding too long
  };
  for (const char* text : refused) {
    EXPECT_FALSE(DecodeBase64(text)) << text;
    Secret s("old");
    EXPECT_FALSE(DecodeBase64(text, s)) << text;
    EXPECT_TRUE(s.Empty()) << text;
  }
}

}  // namespace
}  // namespace base
