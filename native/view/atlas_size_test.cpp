#include "native/view/atlas_size.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "internal/base/files.h"
#include "testkit/tempdir.h"

namespace view {
namespace {

void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::string read(const std::filesystem::path& p) {
  auto text = base::ReadFile(p);
  return text ? *text : "(none)";
}

// Only a count the program wrote prepares anything; whatever else is in
// the file (or no file at all) prepares nothing.
TEST(AtlasSizes, OnlyAWrittenCountIsRead) {
  const struct {
    const char* text;
    int rows;
  } cases[] = {
      {"432\n", 432},
      {"1\n", 1},
      {"8192\n", 8192},
      {"8193\n", 0},
      {"0\n", 0},
      {"-5\n", 0},
      {"432", 0},
      {"0432\n", 0},
      {" 432\n", 0},
      {"432 \n", 0},
      {"4x2\n", 0},
      {"432\n\n", 0},
      {"\n", 0},
      {"", 0},
      {"99999999999999\n", 0},
      {"1234567890123456\n", 0},
  };
  testkit::TempDir dir;
  const auto file = dir.path() / AtlasSizeFileName;
  EXPECT_EQ(AtlasSizes(file).Last(), 0) << "no file";
  for (const auto& c : cases) {
    write(file, c.text);
    EXPECT_EQ(AtlasSizes(file).Last(), c.rows) << '"' << c.text << '"';
  }
  EXPECT_EQ(AtlasSizes({}).Last(), 0);
}

// A run writes its first atlas's height when the file held another, and
// later only a taller one; the next run reads what was written last.
TEST(AtlasSizes, KeepsTheFirstAndTallerHeights) {
  testkit::TempDir dir;
  const auto file = dir.path() / AtlasSizeFileName;
  write(file, "300\n");
  {
    AtlasSizes run(file);
    ASSERT_TRUE(run.Keep(300));
    write(file, "damaged");  // a run that finds its height kept writes nothing
    ASSERT_TRUE(run.Keep(250));
    EXPECT_EQ(read(file), "damaged") << "a smaller atlas later in the run";
    ASSERT_TRUE(run.Keep(420));
    EXPECT_EQ(read(file), "420\n");
    ASSERT_TRUE(run.Keep(0));
    ASSERT_TRUE(run.Keep(9000));
    EXPECT_EQ(read(file), "420\n") << "no atlas has that many rows";
  }
  {
    AtlasSizes run(file);
    EXPECT_EQ(run.Last(), 420);
    ASSERT_TRUE(run.Keep(200));
    EXPECT_EQ(read(file), "200\n") << "the first atlas of a run, smaller than the last run's";
  }
  std::filesystem::remove(file);
  ASSERT_TRUE(AtlasSizes(file).Keep(128));
  EXPECT_EQ(read(file), "128\n");
  ASSERT_TRUE(AtlasSizes({}).Keep(128)) << "no folder: nothing kept, no error";
}

// The user's folder is made when missing (a first run has none yet); a
// file that cannot be written is an error for the caller to log.
TEST(AtlasSizes, TheFolderIsMadeAndAFileThatCannotBeWrittenIsAnError) {
  testkit::TempDir dir;
  const auto file = dir.path() / "config" / "client" / AtlasSizeFileName;
  ASSERT_TRUE(AtlasSizes(file).Keep(300));
  EXPECT_EQ(read(file), "300\n");
  write(dir.path() / "plain", "a file, not a folder");
  const auto blocked = dir.path() / "plain" / AtlasSizeFileName;
  EXPECT_FALSE(AtlasSizes(blocked).Keep(300));
  EXPECT_FALSE(std::filesystem::exists(blocked));
}

}  // namespace
}  // namespace view
