/*
 * Runs start-up on a temporary runtime folder and checks what it loads, which error it ends with
 * and what it leaves behind. Most tests call startUp directly with parsed options and look at the
 * record or the message. The smoke test also runs the window loop and reads the last picture back,
 * and the program tests start the executable to see its exit status and error output. Tests that
 * break the data do so after the folder is made and before start-up, which reads it by relative
 * paths.
 */
#include "cmd/native/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "cmd/native/game.h"
#include "cmd/native/run_end.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_walk.h"
#include "cmd/native/world_test_support.h"
#include "native/fightui/fight_screen.h"
#include "native/vulkan/readback.h"
#include "testkit/sql_writer.h"
#include "testkit/system_files.h"
#include "native/vulkan/test_window.h"

namespace {

namespace fs = std::filesystem;
using nativetest::parseOptions;
using nativetest::runtimeFolder;

// The error of a start-up on the default runtime folder.
std::string startError(const std::vector<std::string>& args) {
  options opt = parseOptions(args);
  // Declared before the steps, so it is destroyed after them: the armed steps hold a plain pointer
  // to the game record and need it alive when they run.
  started st;
  shutdownSteps steps;
  auto r = startUp(opt, steps, st);
  return r ? "" : r.error().Message();
}

// The updater's rules fail before any data is read, but the rules on -login, -user and -smoke are
// checked after the game data has loaded, so those cases need a complete folder. A character name
// or -create-egidor without -user is no error: both are read only when connecting as a user.
TEST(StartUp, OptionRules) {
  runtimeFolder rt;
  const std::string key = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
  struct testCase {
    std::vector<std::string> args;
    std::string password;
    std::string want;
  } cases[] = {
      {{"-login", "-smoke"}, "", "login requires an interactive session without -user"},
      {{"-login", "-user", "ana"}, "pw", "login requires an interactive session without -user"},
      {{"-user", "ana", "-smoke"}, "pw", "smoke test is offline only"},
      {{"-user", "ana"}, "", "set BRENLO_PASSWORD for localhost login"},
      {{"-updates", "http://127.0.0.1:1/updates"}, "", "set both -updates and a valid -update-key"},
      {{"-update-key", key}, "", "set both -updates and a valid -update-key"},
      {{"-updates", "http://127.0.0.1:1/updates", "-update-key", "not a key"},
       "",
       "set both -updates and a valid -update-key"},
      {{"-character", "Rivu", "-create-egidor"}, "", ""},
      {{"-smoke", "-updates", "http://127.0.0.1:1/updates", "-update-key", "not a key"}, "", ""},
  };
  for (const testCase& c : cases) {
    // Set for every case, since start-up takes the password out of the environment. An empty value
    // counts as no password.
    rt.user().Set("BRENLO_PASSWORD", c.password);
    EXPECT_EQ(startError(c.args), c.want) << c.args.front();
  }
}

// A cell is parsed in 64 bits and only then brought into the range of an int: 2147483647 still
// fits and is kept, one more gives -1. The value -5 fits too and passes unchanged, so startCell
// does not check that the map has such a cell. Numbers beyond 64 bits fail at parsing.
TEST(Options, MapAndCellAreSigned64BitNumbers) {
  constexpr int64_t lowest = std::numeric_limits<int64_t>::min(), highest = std::numeric_limits<int64_t>::max();
  struct testCase {
    std::string arg;
    bool parses;
    int64_t cell;
    int startsAt;  // the game's cell number for it
  } cases[] = {
      {"-cell=320", true, 320, 320},
      {"-cell=-5", true, -5, -5},
      {"-cell=2147483647", true, 2147483647, 2147483647},
      {"-cell=2147483648", true, 2147483648, -1},
      {"-cell=4294967616", true, 4294967616, -1},  // 320 when cut to 32 bits
      {"-cell=-9223372036854775808", true, lowest, -1},
      {"-cell=9223372036854775807", true, highest, -1},
      {"-cell=9223372036854775808", false, 0, 0},
      {"-cell=1e3", false, 0, 0},
  };
  for (const testCase& c : cases) {
    // Fresh options and flags for each case, so a value from the case before cannot pass for a
    // parsed one.
    options opt;
    base::FlagSet flags("native");
    registerOptions(flags, opt);
    std::string out;
    const bool ok = flags.Parse({c.arg}, &out) == base::FlagSet::Outcome::Ok;
    ASSERT_EQ(ok, c.parses) << c.arg;
    if (!ok) continue;
    EXPECT_EQ(opt.cell, c.cell) << c.arg;
    EXPECT_EQ(startCell(opt), c.startsAt) << c.arg;
  }
  options opt;
  base::FlagSet flags("native");
  registerOptions(flags, opt);
  std::string out;
  ASSERT_EQ(flags.Parse({"-map", "4294977636"}, &out), base::FlagSet::Outcome::Ok);
  EXPECT_EQ(opt.map, 4294977636) << "10340 + 2^32 names another map";
}

TEST(StartUp, OfflineWithoutOptions) {
  runtimeFolder rt;
  options opt = parseOptions({});
  started st;
  shutdownSteps steps;
  ASSERT_TRUE(startUp(opt, steps, st));
  ASSERT_TRUE(st.g);
  // Without update options there is no updater, and without -user or -login there is no session,
  // so the callback draws the offline world.
  EXPECT_FALSE(st.u);
  EXPECT_FALSE(st.g->session);
  EXPECT_EQ(st.g->scene.maps, (std::vector<int64_t>{10340, 10341, 10342}));
  EXPECT_EQ(st.g->fight.Selected, -1);
  EXPECT_EQ(st.g->walk.dir, 1);
  EXPECT_EQ(st.g->cat.Spells.at(4), "Flèche");
  EXPECT_EQ(st.g->scene.exits.at(10340).at(28), (travel::Exit{10341, 15}));
}

TEST(StartUp, UpdaterMakesItsPrivateFolder) {
  runtimeFolder rt;
  // A direct start: no release named, none installed.
  rt.user().Set("BRENLO_GENERATION", "");
  rt.user().Set("BRENLO_HANDOFF", "0");
  options opt = parseOptions({"-updates", "http://127.0.0.1:1/updates", "-update-key",
                              "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=", "-update-dir", "private/updates"});
  started st;
  shutdownSteps steps;
  ASSERT_TRUE(startUp(opt, steps, st));
  ASSERT_TRUE(st.u);
  EXPECT_EQ(st.u->generation, "");
  EXPECT_FALSE(st.u->restoring);
  // Start-up removes both variables altogether; an empty value would not give a null pointer here.
  EXPECT_EQ(std::getenv("BRENLO_GENERATION"), nullptr);
  EXPECT_EQ(std::getenv("BRENLO_HANDOFF"), nullptr);
  EXPECT_TRUE(testkit::OwnerOnly("private/updates"));
}

TEST(StartUp, RequiredFilesNameThemselves) {
  struct testCase {
    std::string remove;
    std::string want;
  } cases[] = {
      {"sql/donnees/05_sorts.sql", "sql/donnees/05_sorts.sql"},
      {"sql/donnees/01_zones.sql", "sql/donnees/01_zones.sql"},
      {"sql/donnees/09_declencheurs.sql", "sql/donnees/09_declencheurs.sql"},
      {"outils/native-cache/interactive/skills.tsv", "interactive/skills.tsv"},
  };
  for (const testCase& c : cases) {
    // A new folder for each case, so exactly one file is missing and the error can only be about
    // that one.
    runtimeFolder rt;
    fs::remove(c.remove);
    const std::string err = startError({});
    // In the system's separators: the files are named as they were opened.
    EXPECT_NE(err.find(fs::path(c.want).make_preferred().string()), std::string::npos) << err;
  }
}

// Here the files can be read but hold too little: a dump without a single exit, a race table with
// one race, and a client folder without maps. Each must stop start-up with its own message.
TEST(StartUp, DataThatCannotRunTheGame) {
  {
    runtimeFolder rt;
    testkit::SqlDump().Line("-- nothing").Write("sql/donnees/09_declencheurs.sql");
    EXPECT_EQ(startError({}),
              fs::path("sql/donnees/09_declencheurs.sql").make_preferred().string() + ": no unconditional exits");
  }
  {
    runtimeFolder rt;
    testkit::SqlDump().Row("PLAYER_RACE", {1, "Égidor", 10}).Write("sql/donnees/03_races.sql");
    EXPECT_EQ(startError({}), "incomplete combat data");
  }
  {
    runtimeFolder rt;
    for (const auto& e : fs::directory_iterator("outils/Brenlo-1.29.1/data/maps")) fs::remove(e.path());
    EXPECT_EQ(startError({}), "no matching local maps");
  }
}

TEST(Shutdown, StepsRunOnceLastArmedFirst) {
  std::vector<int> order;
  {
    shutdownSteps steps;
    // Each step captures its own k by value, so the order shows which step ran. The second Run and
    // the end of the scope must add nothing to the three entries.
    for (int k = 1; k <= 3; ++k) steps.Arm([&order, k] { order.push_back(k); });
    steps.Run();
    steps.Run();
  }
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(ExitStatus, OnlyOtherErrorsFail) {
  EXPECT_EQ(exitStatus({}), 0);
  EXPECT_EQ(exitStatus(base::Fail(FinishedSmokeTest())), 0);
  // The smoke test's end is still recognised when another error wraps it, so context added on the
  // way up does not turn success into status 1.
  EXPECT_EQ(exitStatus(base::FailWrap("frame", FinishedSmokeTest())), 0);
  EXPECT_EQ(exitStatus(base::Fail("no matching local maps")), 1);
}

// Counts the pixels of a frame whose colour is near the runtime's grass.
int grassPixels(const vulkan::Frame& f) {
  // Four bytes a pixel, of which the fourth is ignored. Green must exceed 110, red by more than 30
  // and blue by more than 40: (90, 130, 60) counts, (100, 130, 60) does not, as 130 is not above
  // 130.
  int n = 0;
  for (size_t i = 0; i + 3 < f.pixels.size(); i += 4) {
    const int r = f.pixels[i], g = f.pixels[i + 1], b = f.pixels[i + 2];
    if (g > 110 && g > r + 30 && g > b + 40) ++n;
  }
  return n;
}

TEST(Smoke, SixFramesOfTheOfflineMap) {
  runtimeFolder rt;
  options opt = parseOptions({"-smoke"});
  started st;
  shutdownSteps steps;
  ASSERT_TRUE(startUp(opt, steps, st));
  vulkan::Frame shot;
  bool reading = false;
  auto r = window::Run(windowTitle, windowWidth, windowHeight,
                       [&](window::Handle h, const window::Input& in) -> base::Result<> {
                         auto res = st.callback(h, in);
                         // Readback is switched on after the first frame that has a renderer and
                         // is in place for the later ones. The picture is taken on the frame whose
                         // callback returns an error, the last before the loop ends.
                         if (st.g->renderer && !reading) {
                           vulkan::enableReadback(st.g->renderer->backend());
                           reading = true;
                         } else if (!res && st.g->renderer) {
                           shot = vulkan::readback(st.g->renderer->backend());
                         }
                         return res;
                       });
  // The loop ends through an error even when all went well, so a failed result is expected and the
  // next line tells which error it was.
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(FinishedSmokeTest())) << r.error().Message();
  EXPECT_EQ(st.g->framesDrawn, 6);
  EXPECT_EQ(st.g->scene.world->ID, 10340);
  EXPECT_EQ(st.g->walk.pos, 320);
  ASSERT_EQ(shot.width, uint32_t(windowWidth));
  ASSERT_EQ(shot.height, uint32_t(windowHeight));
  // At least a quarter of the 1200 x 900 picture, 270000 pixels, must look like grass; a blank or
  // black frame would not pass.
  EXPECT_GT(grassPixels(shot), int(windowWidth * windowHeight / 4));
}

// Status 2 stands for arguments that do not parse, 1 for a start-up that fails after parsing, and
// 0 for help and a finished smoke test.
TEST(Program, ExitStatuses) {
  runtimeFolder rt;
  auto help = nativetest::runProgram({"-h"}, rt.root());
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.stderrText.find("offline starting map"), std::string::npos);
  auto bad = nativetest::runProgram({"-map", "ten"}, rt.root());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.stderrText.find("release URL ending in /updates"), std::string::npos);
  auto unknown = nativetest::runProgram({"-nosuch"}, rt.root());
  EXPECT_EQ(unknown.status, 2);
  // This cell parses but is too large for an int, so the game starts from -1 and must still get
  // through its frames.
  auto farCell = nativetest::runProgram({"-smoke", "-cell=2147483648"}, rt.root());
  EXPECT_EQ(farCell.status, 0) << farCell.stderrText;
  auto beyond = nativetest::runProgram({"-cell=9223372036854775808"}, rt.root());
  EXPECT_EQ(beyond.status, 2);
  auto rule = nativetest::runProgram({"-login", "-smoke"}, rt.root());
  EXPECT_EQ(rule.status, 1);
  EXPECT_NE(rule.stderrText.find("login requires an interactive session without -user"), std::string::npos);
  auto smoke = nativetest::runProgram({"-smoke"}, rt.root());
  EXPECT_EQ(smoke.status, 0) << smoke.stderrText;
  // Removed only after the same command has succeeded in this folder, so the failure below comes
  // from this file alone.
  fs::remove("sql/donnees/06_objets.sql");
  auto missing = nativetest::runProgram({"-smoke"}, rt.root());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.stderrText.find(fs::path("sql/donnees/06_objets.sql").make_preferred().string()), std::string::npos)
      << missing.stderrText;
}

}  // namespace
