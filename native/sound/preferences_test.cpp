/*
 * Exercises the preferences file from both ends, loading and saving, and then the level arithmetic
 * that needs no file. The fixture sends the log to a file in its own temporary folder, so a test
 * can check both the preferences returned and whether anything was logged. Loading never reports
 * an error to its caller, which makes the log the way to tell a tolerated file from a refused one.
 */
#include "native/sound/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/log.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace sound {
namespace {

Preferences enabled() {
  Preferences p;
  p.Enabled = true;
  return p;
}

// TearDown runs before dir_ is destroyed, so the log is pointed elsewhere while the folder still
// exists.
class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override { base::LogToFile(dir_.file("log.txt")); }
  void TearDown() override { base::LogToFile(""); }
  // A log that cannot be read counts as empty, so the checks for silence also pass when no log
  // file was created.
  std::string log() const { return base::ReadFile(dir_.file("log.txt")).value_or(""); }
  Preferences loadText(const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(dir_.file("audio.json")) << text;
    return loadPreferences(dir_.file("audio.json"));
  }
  testkit::TempDir dir_;
};

TEST_F(PreferencesTest, LoadsLeniently) {
  struct Case {
    std::string text;
    Preferences want;
  };
  // Enabled stays false here because the matching text does not name it.
  Preferences clamped;
  clamped.Music = 100;
  clamped.Ambience = 0;
  clamped.Effects = 42;
  Preferences folded = enabled();
  folded.MuteMusic = true;
  folded.GuildMessage = true;
  // A null leaves music at its default of 100, an unknown key is ignored whatever its value, and
  // the last of two equal keys wins.
  const std::vector<Case> cases = {
      {R"({"enabled":true})", enabled()},
      {R"({"music":250,"ambience":-5,"effects":42})", clamped},
      {R"({"Enabled":true,"MUTE_MUSIC":true,"Guild_Message":true,"unknown":[1,"x"]})", folded},
      {R"({"enabled":true,"music":null})", enabled()},
      {R"({"enabled":false,"enabled":true})", enabled()},
      {"null", Preferences{}},
      {" {} ", Preferences{}},
  };
  for (const Case& c : cases) EXPECT_EQ(loadText(c.text), c.want) << c.text;
  EXPECT_EQ(log(), "");
}

TEST_F(PreferencesTest, MalformedFilesFallBackToDefaults) {
  // 50.0 and 1e2 are whole in value, but the parser stores them as floating point, so they are
  // refused like 50.5. 18446744073709551615 fits an unsigned 64-bit integer but not a signed one.
  // Where a valid "enabled" comes first, the result must still be the plain defaults: nothing is
  // kept from a file that fails later.
  const std::vector<std::string> cases = {
      R"({"enabled":true,"music":50.5})",
      R"({"enabled":true,"music":50.0})",
      R"({"enabled":true,"music":1e2})",
      R"({"enabled":true,"music":"50"})",
      R"({"enabled":1})",
      R"({"enabled":true,"effects":18446744073709551615})",
      R"({"enabled":true)",
      R"({"enabled":true} trailing)",
      R"([true])",
      "",
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(loadText(text), Preferences{}) << text;
  }
  // Every bad file says why in the log.
  size_t lines = 0;
  // Each search starts one past the previous match, so every prefix is counted once.
  for (size_t at = 0; (at = log().find("audio preferences: ", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, cases.size());
}

TEST_F(PreferencesTest, MissingFileIsSilent) {
  EXPECT_EQ(loadPreferences(dir_.file("none/audio.json")), Preferences{});
  EXPECT_EQ(log(), "");
}

TEST_F(PreferencesTest, SavesOneLineAndReadsItBack) {
  // Neither folder above the file exists yet, so the first save has to create them.
  const std::filesystem::path path = dir_.path() / "conf" / "brenlo-native" / "audio.json";
  ASSERT_TRUE(savePreferences(path, Preferences{}).has_value());
  EXPECT_EQ(base::ReadFile(path).value(),
            "{\"enabled\":false,\"music\":100,\"ambience\":100,\"effects\":100,\"mute_music\":false,"
            "\"mute_ambience\":false,\"mute_effects\":false,\"guild_message\":false,\"mute_turn\":false}\n");
  EXPECT_TRUE(testkit::OwnerOnly(path.parent_path()));

  Preferences p = enabled();
  p.Music = 37;
  p.Ambience = 0;
  p.MuteEffects = p.MuteTurn = true;
  ASSERT_TRUE(savePreferences(path, p).has_value());
  EXPECT_EQ(loadPreferences(path), p);
  // The second save replaced the first file and left no temporary or kept copy beside it.
  EXPECT_EQ(base::ListDir(path.parent_path()).value(), std::vector<std::string>{"audio.json"});
}

TEST_F(PreferencesTest, FailedSaveLeavesNothingBehind) {
  // A folder in the file's place cannot be replaced by the rename.
  const std::filesystem::path target = dir_.path() / "audio.json";
  std::filesystem::create_directories(target / "inside");
  EXPECT_FALSE(savePreferences(target, enabled()).has_value());
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
  std::vector<std::string> names = base::ListDir(dir_.path()).value();
  // log.txt belongs to the fixture; a leftover from the failed write would show up as a third
  // name.
  EXPECT_EQ(names, (std::vector<std::string>{"audio.json", "log.txt"}));
}

TEST(PreferencesLevelTest, ChannelLevels) {
  struct Case {
    const char* name;
    Preferences p;
    std::vector<int64_t> levels;  // channels 0 to 6
  };
  Preferences set = enabled();
  set.Music = 37;
  set.Ambience = 50;
  set.Effects = 80;
  Preferences muted = set;
  muted.MuteMusic = muted.MuteAmbience = muted.MuteEffects = true;
  Preferences musicOnly = set;
  musicOnly.MuteAmbience = musicOnly.MuteEffects = true;
  // The levels stay set, so the zeros expected for this case come from Enabled alone.
  Preferences off = set;
  off.Enabled = false;
  const std::vector<Case> cases = {
      {"levels", set, {37, 50, 50, 80, 80, 80, 80}},
      {"all muted", muted, {0, 0, 0, 0, 0, 0, 0}},
      {"music only", musicOnly, {37, 0, 0, 0, 0, 0, 0}},
      {"disabled", off, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    for (int ch = 0; ch < 7; ++ch) EXPECT_EQ(c.p.level(ch), c.levels[ch]) << c.name << " channel " << ch;

  Preferences wild = set;
  // One level lies below the range and one above it, while Effects at 80 must pass through
  // unchanged, as must the flags.
  wild.Music = -3;
  wild.Ambience = 101;
  wild.MuteTurn = true;
  const Preferences n = wild.normalized();
  EXPECT_EQ(n.Music, 0);
  EXPECT_EQ(n.Ambience, 100);
  EXPECT_EQ(n.Effects, 80);
  EXPECT_TRUE(n.MuteTurn && n.Enabled);
}

}  // namespace
}  // namespace sound
