/*
 * Runs the client without a server, one whole frame at a time, and reads the game record
 * afterwards to see what the frame did. Most tests build an offlineWorld, which writes a runtime
 * folder, starts the client on it and puts a fake clock in the record, then send input through
 * frame, click or press. Time moves only when a test advances that clock, so walks and sounds fall
 * due at chosen moments. A map is loaded by the first frame, so tests that click or read the scene
 * run one frame before they do so. Damage to the folder is done after start-up and before the
 * frame that reads the file. The last test needs no window and calls the fight reset on a bare
 * game record.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "cmd/native/map_load.h"
#include "cmd/native/run_end.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "native/social/contacts.h"
#include "native/world/actor_zoom.h"
#include "native/fightui/fight_screen.h"
#include "native/world/auto_turn.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/startup.h"
#include "cmd/native/world_test_support.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "native/board/board_test_support.h"
#include "native/hud/layout.h"
#include "native/motion/timing.h"
#include "native/vulkan/test_window.h"
#include "native/worldmap/world_map.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace {

using namespace std::chrono_literals;

// The offline client started on a runtime folder, driven frame by frame
// on fake time in a real window.
class offlineWorld {
 public:
  // The runtime r is turned into a folder before start-up runs in the body, and args are the
  // command line's options. A constructor cannot use the ASSERT macros, so a failed start-up is
  // thrown and fails the test with its message.
  explicit offlineWorld(const testkit::Runtime& r = nativetest::openRuntime(), std::vector<std::string> args = {})
      : rt_(r) {
    options opt = nativetest::parseOptions(args);
    auto ok = startUp(opt, steps_, st_);
    if (!ok) throw std::runtime_error(ok.error().Message());
    // Set after startUp, so that the record reads the test's clock from the first frame on.
    // Without it, Advance would have no effect on the walk.
    g().clock = &clock;
  }
  game& g() { return *st_.g; }
  // The size is forced to that of the test window, whatever the caller put in the input; pixel
  // positions in the tests count on 1200 by 900.
  base::Result<> frame(window::Input in = {}) {
    in.Width = 1200;
    in.Height = 900;
    return g().frame(window::Handle{win_.window()}, in);
  }
  // A click on the cell's foot point, or a little lower where the menu's
  // top bar covers it (the exits of the top row at the right).
  base::Result<> click(int cell) {
    // The foot point comes from the present camera, so the click still hits the cell after a zoom
    // or a pan. It dereferences the scene's world, so a map must be loaded first.
    const view::Point p = g().camera.feet(*g().scene.world, cell);
    window::Input in;
    in.X = int64_t(p.X);
    // A foot point at height 12 is clicked at 27 instead; one at 300 is left alone.
    in.Y = std::max(int64_t(p.Y), int64_t(27));
    in.Clicked = true;
    return frame(in);
  }
  // The key is in the input of this one frame only, so two calls are two separate presses.
  base::Result<> press(int64_t key) {
    window::Input in;
    in.Pressed.Add(key);
    return frame(in);
  }
  std::filesystem::path root() const { return rt_.root(); }

  base::FakeClock clock;

 private:
  // The order of the members matters: they are destroyed from the last to the first, so the
  // started game goes before the window and the folder, and the clock it points to goes after them
  // all.
  nativetest::runtimeFolder rt_;
  vulkan::testWindow win_{1200, 900};
  started st_;
  shutdownSteps steps_;
};

// Without options the run starts on map 10340 at cell 320. The loaded map's number must stand both
// in the scene and in the state, since other steps read it from either.
TEST(WorldFrame, FirstFrameLoadsTheStartingMap) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(w.g().scene.world->ID, 10340);
  EXPECT_EQ(w.g().state.Map, 10340);
  EXPECT_EQ(w.g().walk.pos, 320);
  EXPECT_EQ(w.g().framesDrawn, 1);
  EXPECT_EQ(w.g().camera.zoom, 1);
  EXPECT_TRUE(w.g().renderer);
}

TEST(WorldFrame, StartCellFallsBackToTheFirstWalkableCell) {
  testkit::Runtime r = nativetest::openRuntime();
  // Cells 0 to 4 are blocked, which makes 5 the first cell that can be walked on.
  for (int k = 0; k < 5; ++k) {
    r.maps[0].cells[size_t(k)].Walkable = false;
    r.maps[0].cells[size_t(k)].Movement = 0;
  }
  r.maps[0].cells[0].Active = false;
  // Cell 320 is free and is kept. Cell 2 exists but is blocked, 9999 lies past the end of the map
  // and -3 before its start; these three all give 5.
  struct testCase {
    std::string cell;
    int want;
  } cases[] = {{"320", 320}, {"2", 5}, {"9999", 5}, {"-3", 5}};
  for (const testCase& c : cases) {
    // The start cell is used when the first map loads, so each case needs a client of its own.
    offlineWorld w(r, {"-cell", c.cell});
    ASSERT_TRUE(w.frame());
    EXPECT_EQ(w.g().walk.pos, c.want) << c.cell;
  }
}

TEST(WorldFrame, ArrowKeysCycleTheLocalMaps) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  // The list runs 10340, 10341, 10342 and wraps at both ends: key 37 goes back, from 10340 round
  // to 10342, and key 39 goes forward, from 10342 round to 10340.
  const std::pair<int64_t, int64_t> keys[] = {{37, 10342}, {37, 10341}, {39, 10342}, {39, 10340}, {39, 10341}};
  for (auto [key, want] : keys) {
    ASSERT_TRUE(w.press(key));
    EXPECT_EQ(w.g().scene.world->ID, want) << key;
  }
  // The last press left the client on 10341. With both keys in one frame only the step back
  // counts: the result is 10340, not 10342, and not 10341 as two opposite steps would give.
  window::Input both;
  both.Pressed.Add(37);
  both.Pressed.Add(39);
  ASSERT_TRUE(w.frame(both));
  EXPECT_EQ(w.g().scene.world->ID, 10340);
}

TEST(WorldFrame, ArrowFromAMapMissingFromTheList) {
  offlineWorld w(nativetest::openRuntime(), {"-map", "10341"});
  ASSERT_TRUE(w.frame());
  // The current map 10341 is taken out of the list, so it has no neighbour there. Going forward
  // must then land on the first entry.
  w.g().scene.maps = {10340, 10342};
  ASSERT_TRUE(w.press(39));
  EXPECT_EQ(w.g().scene.world->ID, 10340);
}

TEST(WorldFrame, ClickWalksAtTheStepTiming) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  ASSERT_TRUE(w.click(323));
  // The route holds the cells still to be entered, without the one the player stands on. The click
  // alone does not move the player, as no time has passed.
  EXPECT_EQ(w.g().walk.route, (std::vector<int>{321, 322, 323}));
  EXPECT_EQ(w.g().walk.pos, 320);
  // A late frame takes every step that is due at once.
  w.clock.Advance(10s);
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(w.g().walk.pos, 323);
  EXPECT_TRUE(w.g().walk.route.empty());
}

TEST(WorldFrame, StepsFollowTheClock) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  const maps::Map& m = *w.g().scene.world;
  // The duration is asked of the motion code rather than written as a number, so the test checks
  // the moment of the step and not its length.
  const base::Duration first = motion::ExplorationStep(m, 320, 321, false);
  ASSERT_TRUE(w.click(322));
  // One nanosecond before the step is due the player is still on 320; at exactly the due time the
  // step is taken, so the limit itself counts as due.
  w.clock.Advance(first - 1ns);
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(w.g().walk.pos, 320);
  w.clock.Advance(1ns);
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(w.g().walk.pos, 321);
}

TEST(WorldFrame, WalkingOntoAnExitLoadsItsMap) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  // Cell 28 is an exit of map 10340 that leads to cell 15 of map 10341.
  ASSERT_TRUE(w.click(28));
  ASSERT_FALSE(w.g().walk.route.empty());
  EXPECT_EQ(w.g().walk.route.back(), 28);
  // Thirty seconds cover the whole walk, so a single frame takes the remaining steps, reaches the
  // exit and loads the next map. The route must be empty afterwards, because its cell numbers
  // belong to the map that was left.
  w.clock.Advance(30s);
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(w.g().scene.world->ID, 10341);
  EXPECT_EQ(w.g().walk.pos, 15);
  EXPECT_TRUE(w.g().walk.route.empty());
}

using nativetest::countOf;
using nativetest::truncateMap;

TEST(WorldFrame, ExitToADamagedMapKeepsTheCurrentMap) {
  testkit::TempDir logs;
  const std::string logFile = logs.file("log.txt");
  offlineWorld w;
  // The file is cut short after start-up; the current map 10340 stays whole, so only the exit's
  // target fails to load.
  ASSERT_GT(truncateMap(w.root(), 10341), 0);
  ASSERT_TRUE(w.frame());
  base::LogToFile(logFile);
  ASSERT_TRUE(w.click(28));
  w.clock.Advance(30s);
  auto walked = w.frame();
  // The player still stands on the exit cell during these frames. The load must not be tried again
  // on each of them, which the single line counted in the log below shows.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(w.frame());
  base::LogToFile("");
  ASSERT_TRUE(walked) << walked.error().Message();
  EXPECT_EQ(w.g().scene.world->ID, 10340);
  EXPECT_EQ(w.g().walk.pos, 28);
  EXPECT_NE(w.g().message.find("map 10341: "), std::string::npos) << w.g().message;
  auto text = base::ReadFile(logFile);
  ASSERT_TRUE(text);
  EXPECT_EQ(countOf(*text, "map 10341: "), 1u) << *text;

  ASSERT_TRUE(w.click(320)) << "the player goes on";
  EXPECT_FALSE(w.g().walk.route.empty());
}

// Unlike a damaged map behind an exit, a damaged first map leaves no current map to stay on, so
// the error is returned by the frame.
TEST(WorldFrame, DamagedStartingMapEndsTheRun) {
  testkit::Runtime r = nativetest::openRuntime();
  offlineWorld w(r);
  ASSERT_GT(truncateMap(w.root(), 10340), 0);
  EXPECT_FALSE(w.frame());
}

TEST(WorldFrame, ClickOffTheMapDoesNothing) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  window::Input in;
  in.X = 600;
  // The last pixel row of the 900 high window, where no map cell is found; hover is then -1.
  in.Y = 899;
  in.Clicked = true;
  ASSERT_TRUE(w.frame(in));
  EXPECT_EQ(w.g().walk.hover, -1);
  EXPECT_TRUE(w.g().walk.route.empty());
}

TEST(WorldFrame, KeysWheelAndPan) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  window::Input in;
  // The zoom is held between 1 and 4, so 40 notches stop at 4 and, further down, 100 notches back
  // stop at 1.
  in.Wheel = 40;
  ASSERT_TRUE(w.frame(in));
  EXPECT_EQ(w.g().camera.zoom, 4);
  in.Wheel = -3;
  ASSERT_TRUE(w.frame(in));
  // Each notch is a factor of 1.12: three notches back from 4 give 4 / 1.404928, about 2.847.
  EXPECT_NEAR(w.g().camera.zoom, 4 / std::pow(1.12, 3), 1e-9);
  in.Wheel = -100;
  ASSERT_TRUE(w.frame(in));
  EXPECT_EQ(w.g().camera.zoom, 1);

  in = {};
  in.Wheel = 10;
  ASSERT_TRUE(w.frame(in));
  in = {};
  // The first frame with the right button down only fixes where the drag begins. The second moves
  // the pan by the pointer's way since then: 480 - 500 = -20 and 390 - 400 = -10, in pixels and
  // not divided by the zoom.
  in.Right = true;
  in.X = 500;
  in.Y = 400;
  ASSERT_TRUE(w.frame(in));
  in.X = 480;
  in.Y = 390;
  ASSERT_TRUE(w.frame(in));
  EXPECT_EQ(w.g().camera.panX, -20);
  EXPECT_EQ(w.g().camera.panY, -10);
  // Key 82 puts back both the zoom and the pan.
  ASSERT_TRUE(w.press(82));
  EXPECT_EQ(w.g().camera.zoom, 1);
  EXPECT_EQ(w.g().camera.panX, 0);
  EXPECT_EQ(w.g().camera.panY, 0);

  ASSERT_TRUE(w.press(71));
  EXPECT_TRUE(w.g().camera.grid);
  // Key 84 is a switch, and its message names the state after the press: on, then off again.
  ASSERT_TRUE(w.press(84));
  EXPECT_EQ(w.g().message, "Décor transparent hors combat : oui");
  ASSERT_TRUE(w.press(84));
  EXPECT_EQ(w.g().message, "Décor transparent hors combat : non");
}

TEST(WorldFrame, SmokeRunEndsAfterTheSixthSubmittedFrame) {
  offlineWorld w(nativetest::openRuntime(), {"-smoke"});
  // Five frames succeed and the sixth returns an error. That error is the marker of a finished
  // smoke run, so callers must tell it from a real failure with Is.
  for (int k = 1; k < 6; ++k) ASSERT_TRUE(w.frame()) << k;
  auto r = w.frame();
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().Is(FinishedSmokeTest()));
}

TEST(WorldFrame, MissingSceneryIsCountedNotFatal) {
  offlineWorld w;
  // One picture is removed before the first frame packs the atlas. The frame still succeeds, and
  // the loss shows in the counter and the status line.
  std::filesystem::remove(w.root() / "outils/native-cache/o/10.png");
  ASSERT_TRUE(w.frame());
  EXPECT_EQ(w.g().loader.missingScenery, 1);
  EXPECT_EQ(w.g().message, "1 missing sprites");
}

TEST(Repack, SameMapKeepsTheFixedRows) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  const size_t sprites = w.g().scene.sprites.size();
  const view::TileRef first = w.g().scene.sprites.front().tile;
  // The sprites keep references to tiles in the atlas. A rebuild for the same map must leave those
  // tiles where they are, and must neither add sprites nor drop any.
  ASSERT_TRUE(w.g().loader.repack(window::Handle{}));
  EXPECT_EQ(w.g().scene.sprites.size(), sprites);
  EXPECT_EQ(w.g().scene.sprites.front().tile, first);
  EXPECT_GT(w.g().batch.PinnedRows(), 0);
}

TEST(Repack, AFightReadsTheToolTableOnce) {
  testkit::Runtime r = nativetest::openRuntime();
  r.tools.clear();
  offlineWorld w(r);
  ASSERT_TRUE(w.frame()) << "exploring works without the tool table";
  EXPECT_FALSE(w.g().looks.toolAnimations);
  // Recognises only the failure to read the tool table, by the path in the message, which is
  // written with the platform's own separators. Other outcomes of repack do not matter to this
  // test.
  const auto toolError = [](const base::Result<>& packed) {
    const std::string table = std::filesystem::path("battleart/tools.tsv").make_preferred().string();
    return !packed && packed.error().Message().find(table) != std::string::npos;
  };

  // An active fight is what makes repack ask for the table; the frame before it did without.
  w.g().state.combat().Active = true;
  EXPECT_TRUE(toolError(w.g().loader.repack(window::Handle{})));
  // A failed read leaves the table unset, so the next repack tries again and finds the file
  // written below.
  EXPECT_FALSE(w.g().looks.toolAnimations);

  const std::filesystem::path table = testkit::FixtureTree(w.root()).WriteArt(
      "battleart/tools.tsv", testkit::ToolTable({{testkit::RuntimePickaxe, 18}, {77, 12}}));
  EXPECT_FALSE(toolError(w.g().loader.repack(window::Handle{})));
  ASSERT_TRUE(w.g().looks.toolAnimations);
  EXPECT_EQ(*w.g().looks.toolAnimations, (std::map<int64_t, int64_t>{{testkit::RuntimePickaxe, 18}, {77, 12}}));

  // Kept for the life of the record: a later fight does not read it again.
  std::filesystem::remove(table);
  EXPECT_FALSE(toolError(w.g().loader.repack(window::Handle{})));
  EXPECT_EQ(w.g().looks.toolAnimation(77), 12);
}

// A fight whose cast wants spell art: the next frame loads it into the
// atlas; art that cannot be read ends that frame.
TEST(Repack, SpellArtIsLoadedOnceAFightWantsIt) {
  struct artCase {
    const char* frames;
    bool readable;
  };
  // The second text has a letter where the first has a number, so the line cannot be parsed,
  // although the picture itself is present.
  for (const artCase c : {artCase{"a.png 0 0 0 10\n", true}, artCase{"a.png x 0 0 10\n", false}}) {
    offlineWorld w;
    testkit::FixtureTree tree(w.root());
    tree.WriteArt("vfx/9/frames.txt", c.frames);
    tree.WritePNG("outils/native-cache/vfx/9/a.png", testkit::SolidImage(4, 4, {255, 255, 255, 255}));
    w.g().state.combat().Active = true;
    ASSERT_TRUE(w.frame());
    // The cast's sprite 9 is what ties it to the art folder vfx/9 written above.
    w.g().state.Events = {
        {.Seq = 1, .Kind = "cast", .Actor = 1, .Cell = 2, .Sprite = 9, .Action = 300, .Animation = 0, .EffectArg = 10}};
    ASSERT_TRUE(w.g().effects.Needs(w.g().state)) << c.frames;
    const base::Result<> next = w.frame();
    if (!c.readable) {
      ASSERT_FALSE(next) << c.frames;
      EXPECT_TRUE(next.error().Message().starts_with("bad spell frame in ")) << next.error().Message();
      continue;
    }
    ASSERT_TRUE(next) << c.frames;
    // Once loaded, the art is no longer asked for, so later frames with the same event do not
    // rebuild the atlas for it.
    EXPECT_FALSE(w.g().effects.Needs(w.g().state)) << c.frames;
  }
}

// Replaces the grass picture by one wider than any atlas.
void oversizeGrass(const std::filesystem::path& root) {
  testkit::FixtureTree tree(root);
  // At 8193 pixels the picture is one wider than the limit of 8192, so it cannot fit whatever is
  // done to the actors.
  tree.WritePNG("outils/native-cache/g/1.png", testkit::SolidImage(8193, 2, {0, 200, 0, 255}));
}

TEST(Repack, OverflowHalvesTheActorZoom) {
  testkit::TempDir logs;
  const std::string logFile = logs.file("log.txt");
  offlineWorld w;
  oversizeGrass(w.root());
  // Starting from 8, the loader tries 8, 4, 2 and 1, then once more without the actors. The grass
  // is too wide in all these attempts, so the whole chain runs and the error comes out at the end.
  w.g().looks.cache.zoom->Set(8);
  base::LogToFile(logFile);
  // The result is kept and checked after the second LogToFile call, since a failing ASSERT in
  // between would leave the test early.
  auto r = w.frame();
  base::LogToFile("");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message(), "map artwork exceeds 8192px atlas");
  EXPECT_EQ(w.g().looks.cache.zoom->Get(), 1);
  EXPECT_EQ(w.g().message, "map artwork exceeds 8192px atlas");
  auto text = base::ReadFile(logFile);
  ASSERT_TRUE(text);
  for (const char* line :
       {"actor zoom x8: map artwork exceeds 8192px atlas", "actor zoom x4: map artwork exceeds 8192px atlas",
        "actor zoom x2: map artwork exceeds 8192px atlas",
        "actors left out of the atlas: map artwork exceeds 8192px atlas"}) {
    EXPECT_NE(text->find(line), std::string::npos) << line;
  }
  // The failure at zoom 1 has no zoom line of its own: there is nothing left to halve, and it is
  // logged as the actors being left out.
  EXPECT_EQ(text->find("actor zoom x1"), std::string::npos);
}

TEST(Repack, LogCountsTheActorSkins) {
  testkit::TempDir logs;
  const std::string logFile = logs.file("log.txt");
  offlineWorld w;
  base::LogToFile(logFile);
  auto r = w.frame();
  base::LogToFile("");
  ASSERT_TRUE(r);
  ASSERT_FALSE(w.g().looks.skins.empty());
  auto text = base::ReadFile(logFile);
  ASSERT_TRUE(text);
  // The comma belongs to the searched text: a count of 1 would otherwise also be found in a logged
  // 12.
  EXPECT_NE(text->find(base::Sprintf("graphics %d,", int64_t(w.g().looks.skins.size()))), std::string::npos) << *text;
}

TEST(WorldFrame, MapChangeForgetsTheGatheringSounds) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  // A sound of the old map still waiting for its moment.
  w.g().gatherAudio.queue = {{.id = 5, .at = w.clock.Now().Add(10s)}};
  ASSERT_TRUE(w.press(39));
  ASSERT_EQ(w.g().scene.world->ID, 10341);
  EXPECT_TRUE(w.g().gatherAudio.queue.empty());
}

TEST(WorldFrame, PointerPreviewsThePathAndClicksFollowIt) {
  testkit::Runtime r = nativetest::openRuntime();
  // Cell 326 is blocked before the folder is written, to have a target that no path reaches.
  maps::Cell& blocked = r.maps[0].cells[326];
  blocked.Walkable = false;
  blocked.Movement = 0;
  offlineWorld w(r);
  ASSERT_TRUE(w.frame());
  const view::Point p = w.g().camera.feet(*w.g().scene.world, 323);
  window::Input in;
  in.X = int64_t(p.X);
  in.Y = int64_t(p.Y);
  ASSERT_TRUE(w.frame(in));
  EXPECT_EQ(w.g().walk.hover, 323);
  // The preview begins with the player's own cell 320, while the route made by a click begins with
  // the next one, 321.
  EXPECT_EQ(w.g().walk.preview.path, (std::vector<int>{320, 321, 322, 323}));
  EXPECT_TRUE(w.g().walk.route.empty()) << "hovering does not walk";

  ASSERT_TRUE(w.click(326));
  EXPECT_EQ(w.g().message, "Chemin inaccessible");
  EXPECT_TRUE(w.g().walk.route.empty());

  ASSERT_TRUE(w.click(323));
  // No time passes between the two clicks, so the first walk is still under way and its route must
  // stay as it was, ending at 323.
  ASSERT_TRUE(w.click(324));
  EXPECT_EQ(w.g().walk.route, (std::vector<int>{321, 322, 323})) << "a click during an offline walk does nothing";
}

TEST(WorldFrame, TheMapKeyOpensTheWorldMap) {
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  ASSERT_TRUE(w.press(77));
  ASSERT_TRUE(w.g().atlasMap.Open);
  // The key must be handled before the atlas is rebuilt in the same frame, or the window would be
  // drawn once without its regions.
  EXPECT_EQ(w.g().atlasMap.regions.size(), 3u) << "the same frame rebuilt the atlas";
  EXPECT_FALSE(w.g().atlasMap.NeedsPack(w.g().state));
  ASSERT_TRUE(w.press(77));
  EXPECT_FALSE(w.g().atlasMap.Open);
}

// The world map's art and tables are the extraction's: when the window
// cannot be made from them, the frame that opens it ends the run (status
// 1) with the reason.
TEST(WorldFrame, BrokenWorldMapArtEndsTheFrameThatOpensTheMap) {
  // The two functions act at different times: withRuntime changes the description before the
  // folder is written, and may be null, while breakIt damages the finished folder.
  struct testCase {
    const char* name;
    std::function<void(testkit::Runtime&)> withRuntime;
    std::function<void(const std::filesystem::path&)> breakIt;  // the world map's art folder
    bool walkFirst;                                             // to the next field, which lies in world 2
    std::string message;
  } cases[] = {
      {"no hint bounds", nullptr,
       [](const std::filesystem::path& d) { std::filesystem::remove(d / "hint-bounds.tsv"); }, false,
       "hint-bounds.tsv"},
      {"a broken dungeon table", nullptr,
       [](const std::filesystem::path& d) { testkit::WriteFile(d / "dungeons.tsv", "view\t0\n"); }, false,
       "invalid dungeon parchment dimensions"},
      {"a world without region images", [](testkit::Runtime& r) { r.worldMap.places[1].world = 2; },
       [](const std::filesystem::path& d) { testkit::WriteFile(d / "2/notes.txt", "no region\n"); }, true,
       "no regions in world 2"},
  };
  for (const testCase& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::Runtime r = nativetest::openRuntime();
    if (c.withRuntime) c.withRuntime(r);
    offlineWorld w(r);
    c.breakIt(w.root() / "outils/native-cache/worldmap");
    // The first frame succeeds despite the damage, because the world map's art is not needed until
    // the window opens.
    ASSERT_TRUE(w.frame());
    // Key 39 leads to map 10341, which this case has placed in world 2, so opening the map looks
    // for that world's regions.
    if (c.walkFirst) {
      ASSERT_TRUE(w.press(39));
      ASSERT_EQ(w.g().scene.world->ID, 10341);
    }
    const base::Result<> opened = w.press(77);
    ASSERT_FALSE(opened);
    EXPECT_TRUE(opened.error().Message().starts_with("world map: ")) << opened.error().Message();
    EXPECT_NE(opened.error().Message().find(c.message), std::string::npos) << opened.error().Message();
    EXPECT_EQ(exitStatus(opened), 1);
  }
}

// A click on each banner tab, as the player makes it: the window it names
// opens and stays open on the next frames; a second click on a character
// window's tab closes it; the tabs without a window say so.
TEST(WorldFrame, EachBannerTabOpensItsWindow) {
  struct testCase {
    int tab;
    const char* kind;  // the character window open after the click
    bool map, contacts;
    const char* message;
  } cases[] = {
      {0, "stats", false, false, ""}, {1, "spells", false, false, ""},
      {2, "items", false, false, ""}, {3, "quests", false, false, ""},
      {4, "", true, false, ""},       {6, "", false, false, "Guilde : indisponible"},
      {7, "jobs", false, false, ""},  {8, "", false, false, "Alignement : indisponible"},
      {5, "", false, true, ""},  // last: the contacts window keeps the banner's clicks
  };
  // One client serves all the cases, so each must leave its window closed for the next; tab 5
  // cannot, and therefore comes last.
  offlineWorld w;
  ASSERT_TRUE(w.frame());
  const ui::Stage at = ui::StageFor(1200, 900);
  // A frame with the pointer on the tab, clicked or not.
  auto onTab = [&](int tab, bool click) {
    // Tabs are 29.25 wide from 474 on, and the half aims at the middle: tab 0 at 488.625, tab 4 at
    // 605.625. PixelOf turns these stage positions into window pixels.
    const view::Point p = hud::PixelOf(at, 474 + 29.25 * (tab + 0.5), 25);
    window::Input in;
    in.X = int64_t(p.X);
    in.Y = int64_t(p.Y);
    in.Clicked = click;
    return w.frame(in);
  };
  auto clickTab = [&](int tab) { return onTab(tab, true); };
  auto idle = [&](int tab) { return onTab(tab, false); };
  for (const testCase& c : cases) {
    SCOPED_TRACE("tab " + std::to_string(c.tab));
    // The status line outlives a case; the text of tab 6 would otherwise still be there for tab 7,
    // which expects none.
    w.g().message.clear();
    ASSERT_TRUE(clickTab(c.tab));
    // The pointer rests on the tab without a click, which must neither close the window nor open
    // it anew.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(idle(c.tab));
    EXPECT_EQ(w.g().ui.panel.Kind, c.kind);
    EXPECT_EQ(w.g().atlasMap.Open, c.map);
    EXPECT_EQ(w.g().social.Open, c.contacts);
    EXPECT_EQ(w.g().message, c.message);
    // Tabs 5, 6 and 8 stop here: two open no window, and the contacts window is not closed by this
    // route.
    if (std::string_view(c.kind).empty() && !c.map) continue;
    // The same tab again closes what it opened.
    ASSERT_TRUE(clickTab(c.tab));
    ASSERT_TRUE(idle(c.tab));
    EXPECT_EQ(w.g().ui.panel.Kind, "");
    EXPECT_FALSE(w.g().atlasMap.Open);
  }
}

// The HUD's art and data that the extraction writes: without any of them
// the first frame's atlas build ends, and the run with it (status 1).
TEST(WorldFrame, MissingHUDArtOrNPCDataEndsTheFirstFrame) {
  // Here withRuntime is called without a test for null, so each case needs one, even if it does
  // nothing. A removed file is taken away only after start-up has succeeded.
  struct testCase {
    const char* name;
    std::function<void(testkit::Runtime&)> withRuntime;
    const char* removed;  // relative to the runtime folder, or null
    std::string text;     // the error begins with it
  } cases[] = {
      {"the compass pictures", [](testkit::Runtime& r) { r.worldMap.compass = false; }, nullptr,
       "banner compass (rerun the extraction): open "},
      {"the NPC dialog texts", [](testkit::Runtime&) {}, "outils/native-cache/npc/dialog.tsv", "open "},
      {"the NPC dump", [](testkit::Runtime&) {}, "sql/donnees/07_pnj.sql", "open "},
  };
  for (const testCase& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::Runtime r = nativetest::openRuntime();
    c.withRuntime(r);
    offlineWorld w(r);
    if (c.removed) {
      ASSERT_TRUE(std::filesystem::remove(w.root() / c.removed));
    }
    const base::Result<> first = w.frame();
    ASSERT_FALSE(first);
    EXPECT_TRUE(first.error().Message().starts_with(c.text)) << first.error().Message();
    if (c.removed) {
      // Two of the cases expect no more than the word open at the start, so the name of the
      // removed file is looked for as well.
      EXPECT_NE(first.error().Message().find(std::filesystem::path(c.removed).filename().string()), std::string::npos)
          << first.error().Message();
    }
    EXPECT_EQ(exitStatus(first), 1);
  }
}

// A fight that starts or ends, as the world frame's session step finds it,
// starts the fight records afresh: the automatic end of turn and the spell
// chosen in the own turn, online, are dropped.
TEST(WorldFrame, NewFightStartsWithAnEmptyRecord) {
  // The server is declared before the game that points to it, so it is destroyed after it. Setting
  // fightServer gives the reset the online case.
  online::Offline server;
  game g;
  g.fightServer = &server;
  g.state = board::ownTurn(300);
  // These three values stand for what an earlier fight left behind; each differs from its reset
  // value, so the checks below cannot pass by chance.
  g.fight.Selected = 4;
  g.turn.done = 1;
  g.turn.since = base::FakeClock().Now();
  g.combatChanged();
  EXPECT_EQ(g.turn.done, 0);
  EXPECT_TRUE(g.turn.since.IsZero());
  // A selection of -1 means that no spell is chosen; 0 is not used for this.
  EXPECT_EQ(g.fight.Selected, -1);
}

}  // namespace
