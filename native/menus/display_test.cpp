/*
 * Checks the display preferences through real files in a temporary folder, and the encoder,
 * decoder and byte conversions on their own. The reading tests write a text, load it, and compare
 * both the record and the log, so a silent fallback to the defaults is told apart from a logged
 * rejection. The store tests take a DisplayStore through Open and then Sync calls, and look at the
 * disk, the log and Pending between the steps. A fake clock moves the retry pause, so no test
 * waits in real time.
 */
#include "native/menus/display.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace menus {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, with the log beside the configuration folder, so that log()
// shows what this test caused and nothing else.
class DisplayTest : public testing::Test {
 protected:
  void SetUp() override { base::LogToFile(dir_.file("log.txt")); }
  // GoogleTest runs TearDown before the fixture's members are destroyed, so the log file is let go
  // before dir_ goes.
  void TearDown() override { base::LogToFile(""); }
  std::string log() const { return base::ReadFile(dir_.file("log.txt")).value_or(""); }
  // The path lies under a config folder that does not exist when a test begins, so a test that
  // creates nothing starts from a missing file.
  fs::path file() const { return DisplayFile(dir_.path() / "config"); }
  void write(const std::string& text) {
    fs::create_directories(file().parent_path());
    std::ofstream(file()) << text;
  }
  std::string read() const { return base::ReadFile(file()).value_or("<none>"); }
  std::vector<std::string> folder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(file().parent_path()))
      names.push_back(base::PathToUTF8(e.path().filename()));
    // The directory iterator gives names in no specified order.
    std::sort(names.begin(), names.end());
    return names;
  }
  testkit::TempDir dir_;
};

TEST_F(DisplayTest, ReadsGoodFiles) {
  struct Case {
    const char* name;
    std::string text;
    // Turns a default record into the expected one, so a case states just the members that differ
    // and the comparison still covers the rest.
    std::function<void(DisplayPrefs&)> want;
  };
  const std::vector<Case> cases = {
      {"only the grid", R"({"grid":true})", [](DisplayPrefs& p) { p.grid = true; }},
      {"empty object", "{}", [](DisplayPrefs&) {}},
      {"unknown members ignored", R"({"zoom":3,"general":{"Other":"x","Timestamp":true}})",
       [](DisplayPrefs& p) { p.general.Timestamp = true; }},
      {"null keeps defaults", R"({"grid":null,"general":{"BarSize":null},"bindings":[null,83]})",
       [](DisplayPrefs& p) { p.bindings[1] = 83; }},
      {"short arrays leave the rest", R"({"bindings":[89],"muted_channels":[true,false,true]})",
       [](DisplayPrefs& p) {
         // One binding is given: index 0 becomes 89 and the others stay 0. Of the three channels
         // the middle one is given as false, which equals its default.
         p.bindings[0] = 89;
         p.mutedChannels[0] = p.mutedChannels[2] = true;
       }},
      {"long arrays are cut",
       R"({"muted_channels":[false,false,false,false,false,false,false,true,true,true],
           "bindings":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,90,91,92]})",
       [](DisplayPrefs& p) {
         // Ten channels are given for eight places, so the true at index 7 is kept and those at 8
         // and 9 are dropped. The bindings keep index 25, the last one, and drop 91 and 92.
         p.mutedChannels[7] = true;
         p.bindings[25] = 90;
       }},
      {"every kind of member",
       R"({"screen":{"Quality":"best","TipsSeen":255,"Style":7,"Creatures":-4,"ActorZoom":8},
           "heart":2,"map_filters":126,"combat_scenery":200,"banner_illustration":"clock",
           "opaque_combat_scenery":true,"hide_timeline":true})",
       [](DisplayPrefs& p) {
         p.screen.Quality = "best";
         p.screen.TipsSeen = 255;
         p.screen.Style = 7;
         p.screen.Creatures = -4;
         p.screen.ActorZoom = 8;
         p.heart = 2;
         p.mapFilters = 126;
         // Decoding keeps the scenery byte as it stands, 200 included, unlike heart, where a 3
         // rejects the file. Turning the byte into a mode is left to SceneryMode.
         p.combatScenery = 200;
         p.bannerIllustration = "clock";
         p.opaqueCombatScenery = true;
         p.hideTimeline = true;
       }},
      {"white space around", " \n{\"chat_expanded\":true}\n\n", [](DisplayPrefs& p) { p.chatExpanded = true; }},
  };
  for (const Case& c : cases) {
    write(c.text);
    DisplayPrefs want;
    c.want(want);
    const LoadedDisplay got = LoadDisplay(file());
    EXPECT_FALSE(got.rejected) << c.name;
    EXPECT_EQ(got.prefs, want) << c.name;
  }
  // The log gathers over the whole loop, so one check at the end covers each case.
  EXPECT_EQ(log(), "");
}

TEST_F(DisplayTest, RejectsTheWholeFileForOneBadMember) {
  struct Case {
    std::string text;
    // The start of the message after the fixed prefix. A nested member is named after its object,
    // and for broken JSON the library's text is matched just up to the kind of error, without its
    // number and position.
    std::string reason;
  };
  const std::vector<Case> cases = {
      {R"({"grid":true,"heart":3})", "unknown heart mode"},
      {R"({"heart":-1})", "unknown heart mode"},
      {R"({"banner_illustration":"Clock"})", "unknown banner illustration"},
      {R"({"map_filters":256})", "map_filters: out of range"},
      {R"({"map_filters":-1})", "map_filters: out of range"},
      {R"({"combat_scenery":1.0})", "combat_scenery: not an integer"},
      {R"({"general":{"BarSize":5e0}})", "general: BarSize: not an integer"},
      {R"({"general":{"BarSize":18446744073709551615}})", "general: BarSize: out of range"},
      {R"({"screen":{"TipsSeen":300}})", "screen: TipsSeen: out of range"},
      {R"({"screen":{"Quality":1}})", "screen: Quality: not a string"},
      {R"({"grid":"yes"})", "grid: not a boolean"},
      {R"({"general":true})", "general: not an object"},
      {R"({"bindings":{"0":67}})", "bindings: not an array"},
      {R"({"bindings":[67.5]})", "bindings: not an integer"},
      {R"({"muted_channels":[1]})", "muted_channels: not a boolean"},
      {"[]", "not a JSON object"},
      {"null", "not a JSON object"},
      {R"({"grid":true} x)", "[json.exception.parse_error"},
      {R"({"grid":true}{})", "[json.exception.parse_error"},
      {"", "[json.exception.parse_error"},
  };
  for (const Case& c : cases) {
    write(c.text);
    // A fresh log for each case; the logger lets go of the file first, as
    // Windows removes no file that is open.
    base::LogToFile("");
    fs::remove(dir_.path() / "log.txt");
    base::LogToFile(dir_.file("log.txt"));
    const LoadedDisplay got = LoadDisplay(file());
    EXPECT_TRUE(got.rejected) << c.text;
    // The first case shows the rule best: its grid is valid and comes before the bad heart, yet it
    // must come back false, as nothing is kept from a rejected file.
    EXPECT_EQ(got.prefs, DisplayPrefs{}) << c.text;
    EXPECT_NE(log().find("display preferences ignored: " + c.reason), std::string::npos) << c.text << "\n" << log();
  }
}

TEST_F(DisplayTest, MissingFileIsTheFirstRunSilently) {
  const LoadedDisplay got = LoadDisplay(file());
  EXPECT_FALSE(got.rejected);
  EXPECT_EQ(got.prefs, DisplayPrefs{});
  // 0 XOR 0x0A is 0b1010, so a stored default of 0 shows two categories rather than none.
  EXPECT_EQ(MapFiltersShown(got.prefs.mapFilters), (1 << 1) | (1 << 3)) << "categories 1 and 3";
  EXPECT_EQ(log(), "");
}

TEST(DisplayFormat, WritesTheGoldenLine) {
  DisplayPrefs p;
  // The full text fixes the member order, the lack of spaces and the closing newline.
  // hide_timeline and banner_illustration are left out at their defaults and appear after
  // combat_scenery once they are set, as the second half checks.
  EXPECT_EQ(EncodeDisplay(p),
            R"({"general":{"ShowPath":false,"Transparency":false,"MapInfos":false,"AutoHideSmileys":false,)"
            R"("HideFollowers":false,"HideSpriteInfos":false,"SpriteMove":false,"HideBuff":false,)"
            R"("AdvancedLineOfSight":false,"NoReminders":false,"SkipCraftConfirmation":false,"HideTips":false,)"
            R"("MovableBar":false,"HideSpellBar":false,"BarSize":0,"SkipDropConfirmation":false,)"
            R"("HideFutureSpells":false,"Timestamp":false,"DiceDamage":false,"DisableShortcuts":false,)"
            R"("DisableFilter":false,"DisableTalkingItems":false,"AutoEndTurn":false},)"
            R"("screen":{"HidePoints":false,"HideChatEffects":false,"HideTurn":false,"HideAura":false,)"
            R"("HideTips":false,"Creatures":0,"Style":0,"Quality":"","TipsSeen":0,"TranslucentScenery":false,)"
            R"("ActorZoom":0},"bindings":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
            R"("hide_character_preview":false,"grid":false,"chat_expanded":false,"heart":0,)"
            R"("muted_channels":[false,false,false,false,false,false,false,false],"map_filters":0,)"
            R"("big_store_sell_filter":false,"fight_group_auto_lock":false,"combat_scenery":0})"
            "\n");
  p.hideTimeline = true;
  p.bannerIllustration = "map";
  p.opaqueCombatScenery = true;
  const std::string line = EncodeDisplay(p);
  EXPECT_NE(line.find(R"("combat_scenery":0,"hide_timeline":true,"banner_illustration":"map"})"), std::string::npos)
      << line;
  EXPECT_EQ(line.find("opaque"), std::string::npos) << "the older form is never written";
}

// opaqueCombatScenery stays false here: the encoder drops it, so a true would not come back and
// the records would differ.
TEST(DisplayFormat, RoundTrips) {
  DisplayPrefs p;
  p.general.AutoEndTurn = p.general.Timestamp = true;
  p.general.BarSize = 7;
  p.screen.Quality = "medium";
  p.screen.TipsSeen = 3;
  p.screen.ActorZoom = 4;
  p.bindings[7] = 72;
  p.mutedChannels[5] = true;
  p.heart = 1;
  p.mapFilters = 200;
  p.combatScenery = 2;
  p.hideTimeline = true;
  p.bannerIllustration = "compass";
  auto back = DecodeDisplay(EncodeDisplay(p));
  ASSERT_TRUE(back) << back.error().Message();
  EXPECT_EQ(*back, p);
}

TEST(DisplayFormat, NormalisesThroughTheOwners) {
  struct Case {
    uint8_t stored;
    bool opaque;
    int mode;
  };
  // A stored 0 lets the older flag choose mode 1, while a stored 2 wins over the flag. A value
  // without a mode, here 7, falls back to 0.
  for (const Case& c : std::vector<Case>{{0, false, 0}, {0, true, 1}, {2, true, 2}, {7, false, 0}, {1, false, 1}}) {
    DisplayPrefs p;
    p.combatScenery = c.stored;
    p.opaqueCombatScenery = c.opaque;
    EXPECT_EQ(SceneryMode(p), c.mode) << int(c.stored) << " " << c.opaque;
  }
  // Bit i stands for hint category i; the byte is stored XOR 0x0A.
  EXPECT_EQ(MapFiltersShown(0), 0b0001010);
  // 10 XOR 10 is 0, 2 XOR 10 is 8 (bit 3), and 126 XOR 10 is 116 (bits 2, 4, 5 and 6).
  EXPECT_EQ(MapFiltersShown(10), 0);
  EXPECT_EQ(MapFiltersShown(2), 0b0001000);
  EXPECT_EQ(MapFiltersShown(126), 0b1110100);
  // 0x81 XOR 0x0A is 0x8B; without bits 0 and 7 that leaves 0x0A, the same as for a stored 0.
  EXPECT_EQ(MapFiltersShown(0x81), MapFiltersShown(0)) << "bits 0 and 7 carry nothing";
  // Steps of 2 below 128 keep bits 0 and 7 clear, so each set of the six categories is tried once,
  // 64 in all.
  for (int shown = 0; shown < 128; shown += 2) EXPECT_EQ(MapFiltersShown(MapFiltersStored(uint8_t(shown))), shown);
}

TEST_F(DisplayTest, SavesPrivatelyAndOnlyOnChange) {
  DisplayStore store;
  EXPECT_EQ(store.Open(file()), DisplayPrefs{});
  base::FakeClock clock;
  // A missing file leaves saved at the defaults, so syncing the defaults finds no difference.
  store.Sync(DisplayPrefs{}, clock.Now());
  EXPECT_FALSE(fs::exists(file())) << "nothing is written until a preference changes";
  DisplayPrefs p;
  p.grid = true;
  store.Sync(p, clock.Now());
  EXPECT_EQ(read(), EncodeDisplay(p));
  EXPECT_TRUE(testkit::OwnerOnly(file()));
  EXPECT_TRUE(testkit::OwnerOnly(file().parent_path()));
  // The same snapshot again touches nothing.
  fs::remove(file());
  // Sync compares with saved in memory and not with the disk, so the removed file stays gone; its
  // return would reveal a needless write.
  store.Sync(p, clock.Now());
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_EQ(log(), "");
}

TEST_F(DisplayTest, KeepsARejectedFileBesideTheFirstWrite) {
  write(R"({"grid":true,"heart":3})");
  DisplayStore store;
  EXPECT_EQ(store.Open(file()), DisplayPrefs{});
  base::FakeClock clock;
  // A rejected file also leaves saved at the defaults, so this sync has nothing to write and the
  // text on disk survives.
  store.Sync(DisplayPrefs{}, clock.Now());
  EXPECT_EQ(read(), R"({"grid":true,"heart":3})") << "untouched until the player changes something";
  DisplayPrefs p;
  p.chatExpanded = true;
  store.Sync(p, clock.Now());
  EXPECT_EQ(read(), EncodeDisplay(p));
  EXPECT_EQ(base::ReadFile(file().string() + ".bad").value_or(""), R"({"grid":true,"heart":3})");
  EXPECT_TRUE(testkit::OwnerOnly(base::PathFromUTF8(base::PathToUTF8(file()) + ".bad")));
  EXPECT_NE(log().find("kept as " + file().string() + ".bad"), std::string::npos) << log();
  // Only the first write keeps it: a later one leaves the copy alone.
  p.grid = true;
  store.Sync(p, clock.Now());
  // A second copy would hold the record written just before, and the rejected text would be lost.
  EXPECT_EQ(base::ReadFile(file().string() + ".bad").value_or(""), R"({"grid":true,"heart":3})");
}

TEST_F(DisplayTest, RetriesAFailedWriteAndLogsOncePerChange) {
  // A regular file where the folder should be: no folder, whoever runs the test.
  fs::create_directories(dir_.path() / "config");
  std::ofstream(file().parent_path()) << "in the way";
  DisplayStore store;
  store.Open(file());
  base::FakeClock clock;
  DisplayPrefs p;
  p.grid = true;
  store.Sync(p, clock.Now());
  EXPECT_TRUE(store.Pending());
  EXPECT_EQ(store.saved, DisplayPrefs{}) << "saved holds what the file holds";
  // The write failed at 0 s. At 9 s the pause of 10 s still holds; at 11 s the sync tries and
  // fails again, but for the same change, so the log gains no line.
  clock.Advance(std::chrono::seconds(9));
  store.Sync(p, clock.Now());
  clock.Advance(std::chrono::seconds(2));
  store.Sync(p, clock.Now());
  const auto lines = [&] {
    const std::string l = log();
    return std::count(l.begin(), l.end(), '\n');
  };
  // The reading at start-up logs once where the system tells a path through
  // a file from a missing one (POSIX: not a directory; Windows answers
  // "path not found", a first run), the failed write once.
  std::error_code through;
  fs::status(file(), through);
  const std::ptrdiff_t readLogged = through && through != std::errc::no_such_file_or_directory ? 1 : 0;
  EXPECT_EQ(lines(), readLogged + 1) << log();
  EXPECT_NE(log().find("display preferences: mkdir"), std::string::npos) << log();
  p.heart = 2;
  // Still at 11 s: the new heart makes this a different snapshot, which skips the pause, and its
  // failure starts the pause anew.
  store.Sync(p, clock.Now());
  EXPECT_EQ(lines(), readLogged + 2) << "another change is tried at once and logged";
  // The obstacle goes: the next retry after the pause writes.
  fs::remove(file().parent_path());
  clock.Advance(std::chrono::seconds(1));
  // Now at 12 s, one second after the last failure, so the write waits although the obstacle is
  // gone.
  store.Sync(p, clock.Now());
  EXPECT_TRUE(store.Pending()) << "too soon after the failure";
  store.Sync(p, clock.Now(), true);
  EXPECT_FALSE(store.Pending()) << "the last sync of the run always tries";
  EXPECT_EQ(read(), EncodeDisplay(p));
  EXPECT_EQ(store.saved, p);
}

TEST_F(DisplayTest, AFailedRenameLeavesNoTemporaryFile) {
  // A folder where the file should be: the rename fails after the write.
  fs::create_directories(file());
  DisplayStore store;
  store.Open(file());
  DisplayPrefs p;
  p.grid = true;
  store.Sync(p, base::FakeClock().Now());
  EXPECT_TRUE(store.Pending());
  // The one entry is the obstructing folder itself; a display-*.tmp beside it would mean that the
  // failed save had left its file behind.
  EXPECT_EQ(folder(), std::vector<std::string>{"display.json"});
  EXPECT_NE(log().find("display preferences: "), std::string::npos);
}

TEST_F(DisplayTest, NoPathMeansNoPersistence) {
  DisplayStore store;
  DisplayPrefs p;
  p.grid = true;
  // With an empty path even the final sync makes no attempt, so nothing can fail, wait for a retry
  // or be logged.
  store.Sync(p, base::FakeClock().Now(), true);
  EXPECT_FALSE(store.Pending());
  EXPECT_EQ(log(), "");
}

}  // namespace
}  // namespace menus
