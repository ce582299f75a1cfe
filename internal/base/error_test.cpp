#include "internal/base/error.h"

#include <gtest/gtest.h>

namespace base {
namespace {

Result<int> half(int v) {
  if (v % 2) return Fail("odd");
  return v / 2;
}

Result<int> quarter(int v) {
  TRY_ASSIGN(int h, half(v));
  TRY_WRAP(half(h), "second half");
  return h / 2;
}

TEST(Error, IdentityAndChain) {
  Error sentinel = Error::New("finished smoke test");
  Error copy = sentinel;
  Error same_text = Error::New("finished smoke test");
  EXPECT_EQ(copy, sentinel);
  EXPECT_FALSE(same_text == sentinel);
  Error wrapped = Error::Wrap("frame", Error::Wrap("loop", sentinel));
  EXPECT_EQ(wrapped.Message(), "frame: loop: finished smoke test");
  EXPECT_TRUE(wrapped.Is(sentinel));
  EXPECT_FALSE(wrapped.Is(same_text));
  EXPECT_TRUE(Error().ok());
  EXPECT_FALSE(sentinel.ok());
}

TEST(Error, KindsThroughWrapping) {
  Error dl = Error::New("i/o timeout", ErrorKind::DeadlineExceeded);
  Error e = Error::Wrap("write", dl);
  EXPECT_TRUE(e.Is(ErrorKind::DeadlineExceeded));
  EXPECT_EQ(e.Kind(), ErrorKind::DeadlineExceeded);
  EXPECT_FALSE(e.Is(ErrorKind::Closed));
}

TEST(Error, JoinKeepsEachError) {
  Error a = Error::New("a"), b = Error::New("b", ErrorKind::Closed);
  Error j = Join({a, Error(), b});
  EXPECT_EQ(j.Message(), "a\nb");
  EXPECT_TRUE(j.Is(a));
  EXPECT_TRUE(j.Is(b));
  EXPECT_TRUE(j.Is(ErrorKind::Closed));
  EXPECT_EQ(j.Joined().size(), 2u);
  EXPECT_TRUE(Join({Error(), Error()}).ok());
}

TEST(Try, PropagatesAndWraps) {
  EXPECT_EQ(quarter(8).value(), 2);
  EXPECT_EQ(quarter(3).error().Message(), "odd");
  EXPECT_EQ(quarter(6).error().Message(), "second half: odd");
}

}  // namespace
}  // namespace base
