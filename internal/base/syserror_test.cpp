/*
 * Pins the exact text ErrnoText gives for known errno values and for a number the system has no
 * text for.
 */
#include "internal/base/syserror.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace base {
namespace {

TEST(ErrnoText, LowerCaseSystemText) {
  struct Case {
    int err;
    const char* want;
  };
  const Case cases[] = {
      {ENOENT, "no such file or directory"},
      {EACCES, "permission denied"},
      {ECONNREFUSED, "connection refused"},
      {99999, "unknown error 99999"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrnoText(c.err), c.want) << c.err;
}

}  // namespace
}  // namespace base
