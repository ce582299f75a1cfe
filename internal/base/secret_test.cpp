#include "internal/base/secret.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace base {
namespace {

TEST(Secret, GrowsTruncatesAndMoves) {
  Secret s;
  EXPECT_TRUE(s.Empty());
  const std::string longer(300, 'x');
  s.Append("pass");
  s.Append(longer);  // moves to a larger place
  EXPECT_EQ(s.View(), "pass" + longer);
  s.Truncate(2);
  EXPECT_EQ(s.View(), "pa");
  Secret moved(std::move(s));
  EXPECT_EQ(moved.View(), "pa");
  EXPECT_TRUE(s.Empty());  // NOLINT: a moved-from secret is empty
  Secret other("zz");
  other = std::move(moved);
  EXPECT_EQ(other.View(), "pa");
  other.Clear();
  EXPECT_TRUE(other.Empty());
}

TEST(Secret, ClearOverwritesTheBytes) {
  Secret s("hunter2");
  const char* at = s.View().data();
  s.Clear();
  // The place stays owned by the buffer, so it can be read after Clear.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(at[i], 0) << i;
}

}  // namespace
}  // namespace base
