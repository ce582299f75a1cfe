// The demo world's sounds as the audio engine finds them: the index read by
// the engine's own reader, every track it names opened by the multimedia
// interpreter; and the writer's errors when a sound tool is missing.
#include "tools/demoworld/sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "internal/base/format.h"
#include "native/sound/index.h"
#include "platform/mci/interpreter.h"
#include "testkit/tempdir.h"
#include "testkit/user_dirs.h"
#include "tools/demoworld/demo_world.h"

// SDL's session-bus connection lives as long as the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

namespace fs = std::filesystem;

bool toolsPresent(std::string* why) {
  for (const char* tool : {"sox", "lame"}) {
    if (auto p = testkit::FindProgram(tool); !p) {
      *why = p.error().Message();
      return false;
    }
  }
  return true;
}

TEST(DemoSounds, EveryTrackTheClientAsksForOpens) {
  std::string why;
  if (!toolsPresent(&why)) GTEST_SKIP() << why;
  testkit::TempDir dir;
  ASSERT_TRUE(demoworld::WriteSounds(dir.path()));

  auto index = sound::readIndex(dir.path() / "sound/maps.txt");
  ASSERT_TRUE(index) << index.error().Message();
  std::set<std::pair<std::string, int64_t>> wanted;
  for (int64_t map : {demoworld::Square, demoworld::Field, demoworld::House}) {
    ASSERT_TRUE(index->contains(map)) << map;
    const sound::tracks& t = index->at(map);
    EXPECT_GT(t.music, 0) << map;
    EXPECT_FALSE(t.battle.empty()) << map;
    wanted.insert({"musics", t.music});
    for (int64_t a : t.ambient) {
      if (a > 0) wanted.insert({"effects", a});
    }
    for (int64_t b : t.battle) wanted.insert({"musics", b});
  }
  // The event sounds of walking, turns, fights, invitations, bank, NPC
  // windows and equipment.
  for (int64_t e : {309, 69, 81, 696, 619, 627, 288}) wanted.insert({"effects", e});

  mci::Interpreter mci;
  int alias = 0;
  for (const auto& [folder, id] : wanted) {
    const fs::path file = dir.path() / "sound" / folder / base::Sprintf("%d.mp3", id);
    EXPECT_EQ(mci.Send(base::Sprintf("open %q type mpegvideo alias t%d", file.string(), alias)), mci::Ok) << file;
    mci.Send(base::Sprintf("close t%d", alias++));
  }
  // Nothing but the tracks is left in the folders.
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
    if (e.is_regular_file()) {
      EXPECT_TRUE(e.path().extension() == ".mp3" || e.path().filename() == "maps.txt") << e.path();
    }
  }
}

TEST(DemoSounds, MissingToolsAreNamed) {
  std::string why;
  if (!toolsPresent(&why)) GTEST_SKIP() << why;
  testkit::TempDir dir;
  // A PATH holding sox alone.
  fs::create_directories(dir.path() / "bin");
  fs::create_symlink(*testkit::FindProgram("sox"), dir.path() / "bin/sox");
  struct testCase {
    std::string path;
    std::string want;
  } cases[] = {
      {"", "sox not found on PATH (scripts/setup installs it)"},
      {(dir.path() / "nothing").string(), "sox not found on PATH (scripts/setup installs it)"},
      {(dir.path() / "bin").string(), "lame not found on PATH (scripts/setup installs it)"},
  };
  for (const testCase& c : cases) {
    testkit::UserDirsOverride env;
    env.Set("PATH", c.path);
    auto got = demoworld::WriteSounds(dir.path() / "art");
    ASSERT_FALSE(got) << c.path;
    EXPECT_NE(got.error().Message().find(c.want), std::string::npos) << got.error().Message();
    EXPECT_FALSE(fs::exists(dir.path() / "art/sound/musics")) << c.path;
  }
}

TEST(DemoSounds, AFailingToolLeavesNothingBehind) {
  std::string why;
  if (!toolsPresent(&why)) GTEST_SKIP() << why;
  testkit::TempDir dir;
  const fs::path out = dir.path() / "x/1.mp3";
  testkit::Note bad;
  bad.wave = "no-such-wave";
  auto got = testkit::WriteMP3(out, {bad});
  ASSERT_FALSE(got);
  EXPECT_NE(got.error().Message().find("sox failed"), std::string::npos) << got.error().Message();
  EXPECT_TRUE(fs::is_empty(out.parent_path()));

  auto none = testkit::WriteMP3(out, {});
  ASSERT_FALSE(none);
  EXPECT_NE(none.error().Message().find("a sound needs a note"), std::string::npos);
}

}  // namespace
