// A test program that crashes: it reads through a null pointer. Under
// scripts/wine-test its run must be reported as failed.
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

TEST(WineTestCheck, NullReadCrashesTheProgram) {
  // A variable that is never set: the compiler cannot know the pointer is
  // null, so the read happens at run time.
  const char* unset = std::getenv("BRENLO_WINE_TEST_CHECK_UNSET");
  const volatile char* p = unset;
  EXPECT_EQ(*p, 0);
}

}  // namespace
