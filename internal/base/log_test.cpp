#include "internal/base/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "internal/base/files.h"
#include "internal/base/regex.h"

namespace base {
namespace {

// Written for both RE2 and the POSIX expressions of death tests.
const char* stamp = "[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";

TEST(Log, LinesGoToTheFileAndBack) {
  std::string path = (std::filesystem::temp_directory_path() / "log_test-XXXXXX").string();
  int fd = ::mkstemp(path.data());
  ASSERT_GE(fd, 0);
  ::close(fd);
  ASSERT_TRUE(WriteFileAtomic(path, "earlier\n"));

  LogToFile(path);
  LogLine("first");
  Logf("keeping current client: %v {} %s", 42, "100%");
  LogToFile("");
  LogLine("to standard error");

  auto text = ReadFile(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(text);
  // Appended, with a date and time in front, braces and percents printed as they are.
  const auto want = Regex::Must(std::string("earlier\n") + stamp + "first\n" + stamp +
                                "keeping current client: 42 \\{\\} 100%\n");
  EXPECT_TRUE(want.FullMatch(*text)) << *text;
}

TEST(Log, CreatesTheFileForTheOwnerOnly) {
  const auto path = std::filesystem::temp_directory_path() / ("log_test-new-" + std::to_string(::getpid()));
  LogToFile(path.string());
  LogLine("created");
  LogToFile("");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::filesystem::remove(path);
}

TEST(Log, UnopenableFileKeepsStandardError) {
  EXPECT_DEATH(
      {
        LogToFile("/dev/null/log");
        LogFatal("still here");
      },
      std::string("cannot log to /dev/null/log: open /dev/null/log: not a directory\n") + stamp + "still here");
}

TEST(Log, FatalExitsWithStatusOne) {
  EXPECT_EXIT(Fatalf("stage %s: %d", "load", 3), ::testing::ExitedWithCode(1),
              std::string("^") + stamp + "stage load: 3\n$");
}

}  // namespace
}  // namespace base
