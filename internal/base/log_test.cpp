#include "internal/base/log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/base/regex.h"

namespace base {
namespace {

const char* stamp = "[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";
// The same for death tests, in what both the POSIX expressions and the
// simple expressions of gtest on Windows read.
const char* deathStamp = "..../../.. ..:..:.. ";

TEST(Log, LinesGoToTheFileAndBack) {
  auto dir = MakeTempDir(std::filesystem::temp_directory_path(), "log_test-");
  ASSERT_TRUE(dir) << dir.error().Message();
  // A name beyond ASCII, as a user's folder may have.
  const std::string path = PathToUTF8(*dir / PathFromUTF8("journal-\xc3\xa9t\xc3\xa9-\xe6\x97\xa5.log"));
  ASSERT_TRUE(WriteFileAtomic(PathFromUTF8(path), "earlier\n"));

  LogToFile(path);
  LogLine("first");
  Logf("keeping current client: %v {} %s", 42, "100%");
  LogToFile("");
  LogLine("to standard error");

  auto text = ReadFile(PathFromUTF8(path));
  std::filesystem::remove_all(*dir);
  ASSERT_TRUE(text);
  // Appended, with a date and time in front, braces and percents printed as they are.
  const auto want =
      Regex::Must(std::string("earlier\n") + stamp + "first\n" + stamp + "keeping current client: 42 \\{\\} 100%\n");
  EXPECT_TRUE(want.FullMatch(*text)) << *text;
}

// Standard error moved under the logger (gtest's capture does it with dup2,
// twice here: moved, put back, moved again) still gets every line.
TEST(Log, LinesFollowAMovedStandardError) {
  for (const char* line : {"first capture", "second capture"}) {
    testing::internal::CaptureStderr();
    LogLine(line);
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Regex::Must(std::string(stamp) + line + "\n").FullMatch(text)) << text;
  }
}

TEST(Log, UnopenableFileKeepsStandardError) {
  EXPECT_DEATH(
      {
        LogToFile("log_test-no-such-folder/log");
        LogFatal("still here");
      },
      std::string("cannot log to log_test-no-such-folder/log: open log_test-no-such-folder/log: no such file or "
                  "directory\n") +
          deathStamp + "still here");
}

TEST(Log, FatalExitsWithStatusOne) {
  EXPECT_EXIT(Fatalf("stage %s: %d", "load", 3), ::testing::ExitedWithCode(1),
              std::string("^") + deathStamp + "stage load: 3\n$");
}

}  // namespace
}  // namespace base
