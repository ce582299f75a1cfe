// The hand-over child's side: the length-prefixed session record read from
// its standard input, refused when its length is out of range or the
// stream ends early, and otherwise restored by the online module.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "cmd/native/signin.h"
#include "internal/base/format.h"

namespace {

std::string length(uint32_t n) {
  return std::string{char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
}

TEST(RestoreGame, TheRecordIsReadWholeBeforeItIsRestored) {
  struct testCase {
    const char* name;
    std::string input;
    std::string err;
  } cases[] = {
      {"nothing", "", "unexpected end of input"},
      {"a short length", "\x01\x00", "unexpected end of input"},
      {"length 0", length(0), "invalid session length"},
      {"length past 64 MiB", length(67'108'865), "invalid session length"},
      {"a short record", length(10) + "abc", "unexpected end of input"},
      {"a record that is none", length(4) + "junk", "decode session record"},
  };
  for (const testCase& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread writer([&] {
      (void)!::write(fds[1], c.input.data(), c.input.size());
      ::close(fds[1]);
    });
    auto s = restoreGame(fds[0]);
    writer.join();
    ::close(fds[0]);
    ASSERT_FALSE(s) << c.name;
    EXPECT_NE(s.error().Message().find(c.err), std::string::npos) << c.name << ": " << s.error().Message();
  }
}

}  // namespace
