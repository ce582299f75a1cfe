#include "platform/dataprotection/dataprotection.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/user_dirs.h"

namespace dataprotection {
namespace {

TEST(DataProtection, RoundTripWithAFreshNonceEachTime) {
  testkit::UserDirsOverride home;
  auto a = Protect("hunter2");
  auto b = Protect("hunter2");
  ASSERT_TRUE(a && b) << (a ? b.error().Message() : a.error().Message());
  EXPECT_NE(*a, *b);
  EXPECT_EQ(a->find("hunter2"), std::string::npos);
  auto clear = Unprotect(*a);
  ASSERT_TRUE(clear) << clear.error().Message();
  EXPECT_EQ(clear->View(), "hunter2");
  auto empty = Protect("");
  ASSERT_TRUE(empty);
  auto back = Unprotect(*empty);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->Empty());
}

TEST(DataProtection, RefusesWhatItDidNotSeal) {
  testkit::UserDirsOverride home;
  auto good = Protect("secret");
  ASSERT_TRUE(good);
  std::string flipped = *good;
  flipped.back() ^= 1;
  std::string format = *good;
  format[0] = 2;
  for (const std::string& bad : {std::string(), std::string("secret"), flipped, format, good->substr(0, 20)}) {
    EXPECT_FALSE(Unprotect(bad)) << bad.size();
  }
}

}  // namespace
}  // namespace dataprotection
