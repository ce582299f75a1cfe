// Whole writes to a pipe, and to one whose reader is gone; copies that no
// child inherits.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/process/pipe_io.h"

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
  for (const testCase& c : cases) {
    int fds[2];
    ASSERT_EQ(_pipe(fds, 4096, _O_BINARY | _O_NOINHERIT), 0);
    std::string got;
    std::thread reader;
    if (c.readerGone) {
      _close(fds[0]);
    } else {
      // The pipe is made with 4096 bytes and the data is 1048576, so WriteAll can finish only
      // while this thread keeps draining.
      reader = std::thread([&] {
        char buf[4096];
        for (int n; (n = _read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
        _close(fds[0]);
      });
    }
    const std::string data(c.size, 'x');
    auto r = process::WriteAll(fds[1], data);
    // Must come before the join: the reader's loop ends only when the last write end is closed.
    _close(fds[1]);
    if (reader.joinable()) reader.join();
    EXPECT_EQ(bool(r), !c.readerGone) << c.name;
    if (c.readerGone) {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error().Message(), "write: Broken pipe") << c.name;
    } else {
      EXPECT_EQ(got.size(), data.size()) << c.name;
    }
  }
}

// The pipe starts out inheritable, so a clear flag on the copy is Dup's own doing and not carried
// over from the source.
TEST(Dup, TheCopyWritesToTheSamePipeAndIsNotInherited) {
  int fds[2];
  ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);  // inheritable, as _pipe makes them by default
  auto copy = process::Dup(fds[1]);
  ASSERT_TRUE(copy) << copy.error().Message();
  DWORD flags = 0;
  ASSERT_TRUE(GetHandleInformation(reinterpret_cast<HANDLE>(_get_osfhandle(*copy)), &flags));
  EXPECT_EQ(flags & HANDLE_FLAG_INHERIT, 0u);
  // With the original gone, the text can only travel through the copy. Once that is closed too,
  // the read loop below meets the end of the pipe; a write end left open would block it.
  _close(fds[1]);
  ASSERT_TRUE(process::WriteAll(*copy, "via the copy\n"));
  process::Close(*copy);
  std::string got;
  char buf[64];
  for (int n; (n = _read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, size_t(n));
  _close(fds[0]);
  EXPECT_EQ(got, "via the copy\n");
}

}  // namespace
