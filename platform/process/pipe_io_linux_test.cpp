// Whole writes to a pipe, and to one whose reader is gone: an error this
// process lives through, whatever it does with SIGPIPE otherwise.
#include "platform/process/pipe_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace {

TEST(WriteAll, AGoneReaderIsAnError) {
  struct testCase {
    const char* name;
    bool readerGone;
    size_t size;
  } cases[] = {
      {"a reader", false, 1 << 20},  // more than a pipe holds: written in parts
      {"no reader", true, 10},
  };
  // The default action of SIGPIPE ends the process.
  struct sigaction dfl {
  }, old{};
  dfl.sa_handler = SIG_DFL;
  sigaction(SIGPIPE, &dfl, &old);
  for (const testCase& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string got;
    std::thread reader;
    if (c.readerGone) {
      ::close(fds[0]);
    } else {
      reader = std::thread([&] {
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
        ::close(fds[0]);
      });
    }
    const std::string data(c.size, 'x');
    auto r = process::WriteAll(fds[1], data);
    ::close(fds[1]);
    if (reader.joinable()) reader.join();
    EXPECT_EQ(bool(r), !c.readerGone) << c.name;
    if (c.readerGone) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Message(), "write: Broken pipe") << c.name;
    } else {
      EXPECT_EQ(got.size(), data.size()) << c.name;
    }
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "no signal is left for later";
  sigaction(SIGPIPE, &old, nullptr);
}

}  // namespace
