// The world map's overlays: hints and prisms with their filters and
// tooltips, the conquest subscription, dungeon floors, flags and the
// compass.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "native/worldmap/map_test_support.h"
#include "testkit/png.h"

namespace worldmap {
namespace {

// The columns are category, category name, map, icon and name. Of the nine rows, the first, second
// and last survive; a category outside 1 to 6, a field that is no number or a missing name column
// drops just that row and fails nothing.
TEST(Hints, RowsAreKeptOrSkippedByTheirFields) {
  const std::string data =
      "1\tAteliers\t10\t4\t  Forge  \n"
      "2\tDonjons\t11\t5\tGrotte\tdu\tnord\n"  // the fifth field takes the rest
      "7\tAutres\t12\t5\tNon\n"
      "0\tAutres\t12\t5\tNon\n"
      "x\tAutres\t12\t5\tNon\n"
      "3\tPortails\tmaison\t5\tNon\n"
      "3\tPortails\t12\tx\tNon\n"
      "3\tPortails\t12\t5\n"  // four fields
      "6\tDivers\t-4\t9\t\n";
  auto rows = readHints(data);
  ASSERT_TRUE(rows) << rows.error().Message();
  ASSERT_EQ(rows->size(), 3u);
  // The spaces around the name are trimmed.
  EXPECT_EQ((*rows)[0].name, "Forge");
  EXPECT_EQ((*rows)[0].icon, 4);
  // Tabs after the fourth belong to the name and are kept.
  EXPECT_EQ((*rows)[1].name, "Grotte\tdu\tnord");
  EXPECT_EQ((*rows)[1].categoryName, "Donjons");
  EXPECT_EQ((*rows)[2].map, -4);
  // An empty name column is accepted; only a row without that column is skipped.
  EXPECT_EQ((*rows)[2].name, "");
}

// Each line is an icon number followed by x, y, width and height. Unlike the hint rows, one
// unreadable line here rejects the whole table.
TEST(Hints, BoundsScanOrFailTheWholeTable) {
  auto b = readHintBounds("4 -8 -8 16 16\n5 0 0.5 10 12 extra\n4 1 2 3 4\n");
  ASSERT_TRUE(b) << b.error().Message();
  // Three lines give two entries because icon 4 occurs twice and the later line wins, moving its x
  // from -8 to 1. The trailing word on icon 5's line is ignored.
  EXPECT_EQ(b->size(), 2u);
  EXPECT_EQ(b->at(4).x, 1);
  EXPECT_EQ(b->at(5).y, 0.5);
  // The rejected tables have a line one number short, an icon that is no number, a height that is
  // no number, and a blank line between two good ones.
  for (const char* bad : {"4 -8 -8 16\n", "x 0 0 1 1\n", "4 0 0 1 y\n", "4 0 0 1 1\n\n5 0 0 1 1\n"}) {
    EXPECT_FALSE(readHintBounds(bad)) << bad;
  }
}

// The view line comes first. A room row holds map, dungeon, x, y, floor, icon, name and label, and
// the rooms are keyed by map.
TEST(Dungeons, TheTableReadsItsViewLineAndRooms) {
  dungeonTable t;
  ASSERT_TRUE(
      readDungeons("view\t1\t2\t400\t300\t500\t350\n7\t3\t0\t1\t2\t9\tCave\tEntrée\n7\t3\t4\t5\t0\t0\tCave\t\n", t));
  EXPECT_EQ(t.viewX, 1);
  EXPECT_EQ(t.paperH, 350);
  ASSERT_EQ(t.rooms.size(), 1u);
  EXPECT_EQ(t.rooms.at(7), (dungeonRoom{3, 4, 5, 0, 0, "Cave", ""})) << "a later line replaces";

  // The view line fails when it is absent, has a zero width, uses spaces in place of tabs or lacks
  // a number. A room fails with seven fields instead of eight, or with a coordinate that is no
  // number.
  struct testCase {
    std::string data, error;
  } cases[] = {
      {"", "missing dungeon parchment dimensions"},
      {"view\t0\t0\t0\t300\t400\t300\n", "invalid dungeon parchment dimensions"},
      {"view 0 0 400 300 400 300\n", "invalid dungeon parchment dimensions"},
      {"view\t0\t0\t400\t300\t400\n", "invalid dungeon parchment dimensions"},
      {"view\t0\t0\t400\t300\t400\t300\n7\t3\t0\t1\t2\tCave\tEntrée\n",
       "invalid dungeon room \"7\\t3\\t0\\t1\\t2\\tCave\\tEntrée\""},
      {"view\t0\t0\t400\t300\t400\t300\n7\t3\tx\t1\t2\t0\tCave\tEntrée\n", "invalid syntax"},
  };
  for (const testCase& c : cases) {
    dungeonTable u;
    auto r = readDungeons(c.data, u);
    ASSERT_FALSE(r) << c.data;
    // The expected text is searched for within the message, which may carry more around it.
    EXPECT_NE(r.error().Message().find(c.error), std::string::npos) << r.error().Message();
  }
}

// The default world at zoom 1 centred on the player's map (2, 0): hints
// at (0, 0) (category 1, centre (291, 230)), (1, 0) (category 2, centre
// (331, 230)) and (2, 0) (category 3), each icon 16 x 16 from 8 units left
// of and above its cell's centre.
struct hintRig : mapRig {
  // The pointer is parked away from the three icons, so the first frame is drawn without a
  // marker's tooltip.
  hintRig() {
    state.Map = 10342;
    m.zoom = 1;
    prepare();
    at(700, 400);
    frame();
  }
};

// Filters are checked through the picture itself, by comparing the screen pixel at a marker's
// centre with the middle of its art.
TEST(Hints, MarkersShowByTheirFilterAndTipOnOpaquePixels) {
  hintRig g;
  EXPECT_EQ(g.m.MapFilters(), 0) << "the default filters";
  EXPECT_EQ(g.m.hints.static_, 3u);
  EXPECT_EQ(g.m.hints.categories[2], "Donjons");
  const imaging::Image art1 = testkit::WorldMapIcon(1), art2 = testkit::WorldMapIcon(2);
  imaging::Image pic = g.picture();
  EXPECT_EQ(pic.At(291, 230), art1.At(16, 16)) << "category 1 shows";
  EXPECT_NE(pic.At(331, 230), art2.At(16, 16)) << "category 2 is hidden";

  g.click(626, 28);  // box 2
  g.at(700, 400);
  g.frame();
  pic = g.picture();
  EXPECT_EQ(pic.At(331, 230), art2.At(16, 16));
  // MapFilters gives the difference from the default set. Categories 1 and 3 are bits 0x0A, and
  // with category 2 they become 0x0E, so the value is 0x04; that is also why the untouched filters
  // read 0 above.
  EXPECT_EQ(g.m.MapFilters(), 0x0E ^ 0x0A);

  g.at(291, 230);
  g.frame();
  EXPECT_TRUE(g.drew("0,0 (Atelier du tailleur)"));
  // The corner is 8 left of and 8 above the centre (291, 230). It lies within the icon's box but
  // on a transparent pixel, so the tooltip falls back to the bare cell coordinates.
  g.at(283, 222);  // the icon's transparent corner
  g.frame();
  EXPECT_FALSE(g.drew("0,0 (Atelier du tailleur)"));
  EXPECT_TRUE(g.drew("0, 0"));
}

TEST(Hints, TwoMarkersUnderThePointerGiveTwoLinesInOrder) {
  testkit::WorldMapArt art = testkit::DefaultWorldMap();
  // The new row uses map 10340 like the first hint, so both markers share a cell and one pointer
  // position hits both. The art has to be changed before the rig is built from it.
  art.hints += "1\tAteliers\t10340\t1\tSecond atelier\n";
  mapRig g(art);
  g.state.Map = 10342;
  g.m.zoom = 1;
  g.prepare();
  g.at(291, 230);
  g.frame();
  EXPECT_TRUE(g.drew("0,0 (Atelier du tailleur)"));
  EXPECT_TRUE(g.drew("0,0 (Second atelier)"));
  // The texts are kept in one vector because the two iterators compared below must belong to the
  // same container.
  const std::vector<std::string> t = g.texts();
  EXPECT_LT(std::ranges::find(t, "0,0 (Atelier du tailleur)"), std::ranges::find(t, "0,0 (Second atelier)"));
}

// The prisms are rebuilt from the state on each frame, behind the three fixed hints.
TEST(Hints, PrismsShowAsCategoryFiveWhileItIsShown) {
  hintRig g;
  // Only the first two can show: alignment 3 is not handled and map 99999 has no place. With
  // category 5 on, that makes 3 + 2 = 5 points.
  g.state.Prisms = {{10340, 1}, {10341, 2}, {10342, 3}, {99999, 1}};
  g.frame();
  EXPECT_EQ(g.m.hints.points.size(), 3u) << "category 5 hidden: no prism";
  g.click(677, 28);  // box 5
  g.at(700, 400);
  g.frame();
  ASSERT_EQ(g.m.hints.points.size(), 5u);
  EXPECT_EQ(g.m.hints.points[3].name, "Prisme (alignement 1)");
  EXPECT_EQ(g.m.hints.points[4].name, "Prisme (alignement 2)");
  // Alignment 2 takes the second prism clip, at index 1.
  EXPECT_EQ(g.m.hints.points[4].clip.tile, g.m.hints.prisms[1].tile);
  g.state.Prisms.clear();
  g.frame();
  EXPECT_EQ(g.m.hints.points.size(), 3u) << "the prisms of the last frame go";
}

// Any of these faults must close the window, leave its reason in Message and make the preparation
// fail with the same text.
TEST(Hints, BrokenTablesCloseTheWindowWithTheirError) {
  namespace fs = std::filesystem;
  struct testCase {
    const char* name;
    std::function<void(testkit::WorldMapArt&)> art;
    std::string message;
  } cases[] = {
      {"no bounds", [](testkit::WorldMapArt& a) { a.bounds.clear(); }, "hint-bounds.tsv"},
      {"bad bounds", [](testkit::WorldMapArt& a) { a.bounds += "oops\n"; }, "hint-bounds.tsv:6"},
      {"unknown icon", [](testkit::WorldMapArt& a) { a.hints += "1\tAteliers\t10340\t77\tX\n"; },
       "missing map hint bounds 77"},
      {"no icon picture",
       [](testkit::WorldMapArt& a) {
         // The list leaves out 3, so loading stops at that icon's picture.
         a.icons = {1, 2, 420, 421};
       },
       "icons/3.png"},
      {"no prism icon", [](testkit::WorldMapArt& a) { a.bounds = "1 0 0 1 1\n2 0 0 1 1\n3 0 0 1 1\n"; },
       "missing map hint bounds 420"},
  };
  for (const testCase& c : cases) {
    testkit::WorldMapArt art = testkit::DefaultWorldMap();
    c.art(art);
    mapRig g(art);
    g.prepare();
    EXPECT_FALSE(g.m.Open) << c.name;
    EXPECT_NE(g.m.Message.find(c.message), std::string::npos) << c.name << ": " << g.m.Message;
    ASSERT_FALSE(g.prepared) << c.name << ": the failure ends the atlas build";
    EXPECT_EQ(g.prepared.error().Message(), "world map: " + g.m.Message) << c.name;
  }
  testkit::WorldMapArt art = testkit::DefaultWorldMap();
  // The hint table may be missing, in contrast to the bounds table, whose absence is the first
  // failure above.
  art.hints.clear();
  mapRig g(art);
  g.prepare();
  EXPECT_TRUE(g.m.Open) << "no hints.tsv is no error: " << g.m.Message;
  EXPECT_TRUE(g.m.hints.points.empty());
}

TEST(Hints, TheTooltipBoxStaysOnTheStage) {
  // The box normally starts 16 below the pointer, so 200 gives 216. Near the bottom it is moved
  // up: 400 would give 416 but ends at 370, and nineteen lines at 60 start at 33 instead of 76.
  struct testCase {
    std::string text;
    double px, py;
    double top;
  } cases[] = {
      {"one", 300, 200, 216},
      {"one", 300, 400, 370},
      {"a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\no\np\nq\nr\ns", 300, 60, 33},
  };
  for (const testCase& c : cases) {
    view::Batch b;
    ASSERT_TRUE(b.Pack());
    Screen::mapTip(b, c.text, c.px, c.py);
    // The vertices are read by index below, so there must be at least one before the first y is
    // looked at.
    ASSERT_GE(b.Vertices.size(), size_t(view::VertexFloats));
    EXPECT_FLOAT_EQ(b.Vertices[1], float(c.top)) << c.text;
  }
  view::Batch b;
  ASSERT_TRUE(b.Pack());
  const std::string wide(300, 'W');
  Screen::mapTip(b, wide, 700, 100);
  // The first two vertices are the left and right ends of the box's upper edge, so the difference
  // of their x values is its width.
  const double width = b.Vertices[view::VertexFloats] - b.Vertices[0];
  // Text is drawn at scale 0.85 unless it would then exceed 720, and 14 is added for the margins.
  // A line measuring 1000 is scaled by 0.72 and gets a box 734 wide.
  EXPECT_NEAR(width, 14 + std::min(0.85, 720 / b.Width(wide)) * b.Width(wide), 1e-3);
  EXPECT_LE(b.Vertices[view::VertexFloats], 738.001) << "kept inside the stage";
  // Emptied first, so that the check below sees only what the empty text adds.
  b.Vertices.clear();
  Screen::mapTip(b, "", 100, 100);
  EXPECT_TRUE(b.Vertices.empty());
}

// SyncConquest is meant to be called again and again: it compares what the window needs with what
// is subscribed and sends a request only when the two differ.
TEST(Conquest, TheSubscriptionFollowsTheWindow) {
  Screen m;
  recorder r;
  m.SyncConquest(r);
  EXPECT_TRUE(r.sent.empty()) << "closed and not subscribed";
  m.Open = true;
  m.SyncConquest(r);
  // The second call must send nothing, as the subscription already stands.
  m.SyncConquest(r);
  EXPECT_EQ(r.sent, std::vector<std::string>{"WorldInfos on"});
  // The window is still open, but a dungeon floor has no use for conquest news, so the
  // subscription ends.
  m.dungeonIndex.dungeon.emplace();
  m.SyncConquest(r);
  EXPECT_EQ(r.sent.back(), "WorldInfos off") << "a dungeon floor";
  m.dungeonIndex.dungeon.reset();
  // A refused request must leave subscribed false; otherwise the next call would think the work
  // done and never ask again.
  r.refusal = "hors ligne";
  m.SyncConquest(r);
  EXPECT_EQ(m.Message, "hors ligne");
  EXPECT_FALSE(m.explorer.subscribed);
  r.refusal.clear();
  m.SyncConquest(r);
  EXPECT_TRUE(m.explorer.subscribed) << "asked again the next frame";
  // Once offline, the subscription is simply forgotten and no request to end it goes out.
  r.sets.online = false;
  r.sent.clear();
  m.SyncConquest(r);
  EXPECT_FALSE(m.explorer.subscribed);
  EXPECT_TRUE(r.sent.empty());
}

// A one-floor dungeon over maps 500 to 502 (dungeon 3, floor 0) and one
// room of floor 1.
testkit::WorldMapArt dungeonArt(std::string view = "view\t0\t0\t400\t300\t400\t300\n") {
  // The view line is a parameter so that tests can pass a broken one. Map 503 has the same cell as
  // 500 but lies on floor 1, which catches code that compares cells without floors.
  testkit::WorldMapArt a = testkit::DefaultWorldMap();
  a.dungeons = view +
               "500\t3\t0\t0\t0\t1\tCave\tEntrée\n"
               "501\t3\t1\t0\t0\t0\tCave\t\n"
               "502\t3\t1\t1\t0\t2\tCave\tFond\n"
               "503\t3\t0\t0\t1\t0\tCave d'en bas\tPuits\n";
  return a;
}

TEST(Dungeons, AFloorIsShownOnItsParchmentAtAZoomThatFitsIt) {
  mapRig g(dungeonArt());
  g.state.Map = 500;
  EXPECT_TRUE(g.m.NeedsPack(g.state)) << "no layer yet";
  // Set before the layer is built, because this is the zoom that has to be remembered for the
  // return to the world.
  g.m.zoom = 0.6;
  g.prepare();
  ASSERT_TRUE(g.m.Open) << g.m.Message;
  ASSERT_TRUE(g.m.dungeonIndex.dungeon);
  const dungeonLayer& d = *g.m.dungeonIndex.dungeon;
  EXPECT_EQ(d.tiles.size(), 3u) << "floor 1 is left out";
  EXPECT_EQ(d.worldZoom, 0.6);
  // Box from (0, 0) to (79, 45.5): s = 1, the parchment's view centred on
  // half the box.
  EXPECT_DOUBLE_EQ(d.paper.x, 79 / 2.0 - 200);
  // 45.5 is the lower frame edge of row 1, 1.5 * 23 + 11, and 79 the right frame edge of column 1,
  // 1.5 * 40 + 19. Half the box less half the view gives 22.75 - 150 = -127.25.
  EXPECT_DOUBLE_EQ(d.paper.y, 45.5 / 2.0 - 150);
  EXPECT_DOUBLE_EQ(d.paper.w, 400);
  EXPECT_DOUBLE_EQ(g.m.zoom, 1.0) << "719 / 400 clamped";
  // A floor takes the place of the world, so no region pictures are held meanwhile.
  EXPECT_TRUE(g.m.regions.empty());
  EXPECT_FALSE(g.m.NeedsPack(g.state));
  g.frame();
  EXPECT_TRUE(g.drew("Cave")) << "the floor's name in the toolbar";
  // At zoom 1 a cell is 40 by 23, and the current room (0, 0) is centred at (371, 230), so room
  // (1, 1) is one cell right and one down.
  g.at(371 + 40, 230 + 23);  // room (1, 1)
  g.frame();
  EXPECT_TRUE(g.drew("Fond (1,1)"));
  g.at(371 + 40, 230);  // room (1, 0) has no label
  g.frame();
  EXPECT_FALSE(g.drew("(1,0)"));

  // Another room of the floor keeps the layer and the zoom.
  g.m.zoom = 0.4;
  g.state.Map = 501;
  // Moving to another room asks for a new preparation even on the same floor, which must then
  // update the current room without fitting the zoom again.
  EXPECT_TRUE(g.m.NeedsPack(g.state));
  g.prepare();
  EXPECT_DOUBLE_EQ(g.m.zoom, 0.4);
  EXPECT_EQ(g.m.dungeonIndex.dungeon->current.x, 1);
  // Another floor fits anew, keeping the zoom the player had on the world;
  // leaving restores that.
  g.state.Map = 503;
  g.prepare();
  EXPECT_EQ(g.m.dungeonIndex.dungeon->tiles.size(), 1u);
  // The zoom was 0.4 just before the change of floor. Keeping 0.6 shows that going from floor to
  // floor does not overwrite the remembered world zoom with a floor's zoom.
  EXPECT_DOUBLE_EQ(g.m.dungeonIndex.dungeon->worldZoom, 0.6);
  EXPECT_DOUBLE_EQ(g.m.zoom, 1.0);
  g.state.Map = 10340;
  EXPECT_TRUE(g.m.NeedsPack(g.state));
  g.prepare();
  EXPECT_FALSE(g.m.dungeonIndex.dungeon);
  // Leaving the dungeon puts back the 0.6 and loads the world's regions again.
  EXPECT_DOUBLE_EQ(g.m.zoom, 0.6);
  EXPECT_EQ(g.m.regions.size(), 3u);
}

// The fit is 719 / (paperW * s), held between 0.1 and 1. A width of 400 at scale 3 gives 719 /
// 1200, about 0.599, while 8000 at scale 3 would give about 0.03 and is raised to 0.1.
TEST(Dungeons, TheFittedZoomDividesByTheScaleOnce) {
  struct testCase {
    double paperW, s, zoom;
  } cases[] = {{400, 1, 1.0}, {1000, 1, 0.719}, {400, 3, 719 / 1200.0}, {800, 3, 719 / 2400.0}, {8000, 3, 0.1}};
  for (const testCase& c : cases) EXPECT_DOUBLE_EQ(fittedZoom(c.paperW, c.s), c.zoom) << c.paperW << " " << c.s;

  // A floor 30 cells across with a view 400 wide is placed three times larger.
  testkit::WorldMapArt a = testkit::DefaultWorldMap();
  a.dungeons = "view\t0\t0\t400\t300\t400\t300\n600\t4\t0\t0\t0\t0\tLong\t\n601\t4\t29\t0\t0\t0\tLong\t\n";
  mapRig g(a);
  g.state.Map = 600;
  g.prepare();
  ASSERT_TRUE(g.m.dungeonIndex.dungeon) << g.m.Message;
  // Column 29 has its right frame edge at 29.5 * 40 + 19 = 1199, so s is 2.9975.
  const double s = (29.5 * 40 + 19) / 400;
  EXPECT_DOUBLE_EQ(g.m.dungeonIndex.dungeon->paper.w, 400 * s);
  // The stored paper width of 1199 already contains s, so the zoom is 719 / 1199, about 0.6;
  // dividing by s again would show the floor about three times too small.
  EXPECT_DOUBLE_EQ(g.m.zoom, 719 / (400 * s));
}

TEST(Dungeons, BrokenDungeonTablesAndArtCloseTheWindow) {
  struct testCase {
    const char* name;
    testkit::WorldMapArt art;
    // This hook runs when the rig has written its art to disk but before anything is loaded, which
    // allows a file to be deleted in between.
    std::function<void(const std::filesystem::path&)> after;
    std::string message;
  } cases[] = {
      {"a view of size 0", dungeonArt("view\t0\t0\t0\t300\t400\t300\n"), nullptr, "invalid dungeon parchment"},
      {"a room of seven fields",
       [] {
         testkit::WorldMapArt a = dungeonArt();
         a.dungeons += "9\t1\t1\t1\t1\t1\tseven\n";
         return a;
       }(),
       nullptr, "invalid dungeon room"},
      {"no parchment", dungeonArt(),
       [](const std::filesystem::path& d) { std::filesystem::remove(d / "DungeonParchment.png"); },
       "DungeonParchment.png"},
      {"an icon without bounds",
       [] {
         testkit::WorldMapArt a = dungeonArt();
         // The room is on the same floor as map 500, so its icon belongs to the layer being built
         // and the lack of bounds for 66 matters.
         a.dungeons += "504\t3\t2\t2\t0\t66\tCave\t\n";
         return a;
       }(),
       nullptr, "missing map hint bounds 66"},
  };
  for (testCase& c : cases) {
    // Each case gets its own rig, so no loaded table or picture carries over.
    mapRig g(c.art);
    if (c.after) c.after(g.tree.ArtDir() / "worldmap");
    g.state.Map = 500;
    g.prepare();
    EXPECT_FALSE(g.m.Open) << c.name;
    EXPECT_NE(g.m.Message.find(c.message), std::string::npos) << c.name << ": " << g.m.Message;
    ASSERT_FALSE(g.prepared) << c.name << ": the failure ends the atlas build";
    EXPECT_EQ(g.prepared.error().Message(), "world map: " + g.m.Message) << c.name;
    // Back on a world map with the window reopened by hand, the parchment and the room icons are
    // no longer needed. The dungeon table itself is read for world maps too, so only its faults
    // come back.
    g.state.Map = 10340;
    g.m.Open = true;
    g.m.Message.clear();
    g.prepare();
    if (std::string(c.name) == "a view of size 0" || std::string(c.name) == "a room of seven fields") {
      EXPECT_FALSE(g.m.Open) << c.name << ": the table is read again and still fails";
    } else {
      EXPECT_TRUE(g.m.Open) << c.name << ": " << g.m.Message;
    }
  }
}

// Pixels are sampled to prove the order of the layers: parchment, frame, highlight, icon and
// finally the pin.
TEST(Dungeons, TheFloorDrawsFramesIconsTheCurrentRoomAndThePin) {
  mapRig g(dungeonArt());
  g.state.Map = 502;
  g.prepare();
  ASSERT_TRUE(g.m.dungeonIndex.dungeon) << g.m.Message;
  g.at(700, 400);
  g.frame();
  // Centred on room (1, 1) at zoom 1: ox = 371 - 60, oy = 230 - 34.5.
  const double ox = 311, oy = 195.5;
  imaging::Image pic = g.picture();
  const imaging::RGBA parchment{196, 170, 120, 255}, frame{90, 60, 30, 255};
  EXPECT_EQ(pic.At(int(ox) - 30, int(oy) + 80), parchment);
  // The frame starts 19.2 left of the room's centre, so a point 18 left of it falls on the frame's
  // line.
  EXPECT_EQ(pic.At(int(ox + 20 - 18), int(oy + 11.5)), frame) << "room (0, 0)'s frame edge";
  EXPECT_EQ(pic.At(int(ox + 20), int(oy + 11.5)), testkit::WorldMapIcon(1).At(16, 16)) << "its icon";
  // The current room's frame under the red highlight.
  const imaging::RGBA here = pic.At(int(ox + 40 + 3), int(oy + 23 + 3));
  // The highlight adds its red of 128 in full and lets 127/255 of the pixel beneath through: 128 +
  // 44 = 172 for red, and 29 for green, which comes from the frame alone.
  EXPECT_NEAR(here.R, 128 + 90 * 127 / 255, 2);
  EXPECT_NEAR(here.G, 60 * 127 / 255, 2);

  // Key 16 has to be down during the click for the pin to be set.
  g.in.Keys.Add(16);
  // 45 right of the origin is in column 1, which spans 40 to 80, and 15 down is in row 0, which
  // spans 0 to 23.
  g.click(ox + 45, oy + 15);  // room (1, 0)
  g.in.Keys.Remove(16);
  ASSERT_TRUE(g.m.dungeonIndex.pin);
  EXPECT_EQ(g.m.dungeonIndex.pin->x, 1);
  // The pin remembers its dungeon along with its cell, because a cell alone would match rooms of
  // other floors.
  EXPECT_EQ(g.m.dungeonIndex.pinFloor.id, 3);
  EXPECT_TRUE(g.m.marks.empty()) << "the pin is no flag";
  g.at(700, 400);
  g.frame();
  pic = g.picture();
  // The flag's cloth (200, 40, 200) tinted (70, 255, 255).
  EXPECT_TRUE(std::abs(pic.At(int(ox + 60 + 5), int(oy + 11.5 - 30)).R - 55) <= 1);
  g.in.Keys.Add(16);
  // The same cell is clicked again with the key held, and the pin toggles off.
  g.click(ox + 45, oy + 15);
  EXPECT_FALSE(g.m.dungeonIndex.pin) << "a click on the pinned cell removes it";
}

// The loop plants five flags, so the one at x = 1 has to go; toggling x = 3 afterwards lifts a
// flag from the middle and keeps the order of the rest.
TEST(Flags, FourFlagsAtMostAndTheOldestGoesFirst) {
  Screen m;
  for (int64_t x = 1; x <= 5; ++x) m.toggleMark({0, x, 0});
  EXPECT_EQ(m.marks, (std::vector<location>{{0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}}));
  m.toggleMark({0, 3, 0});
  EXPECT_EQ(m.marks, (std::vector<location>{{0, 2, 0}, {0, 4, 0}, {0, 5, 0}}));
  // Map 10 lies at cell (0, 0) of world 2. The quest flag must take only the world from it and
  // keep its own cell (4, 0).
  m.places = std::map<int64_t, location>{{10, {2, 0, 0}}};
  m.MarkQuest(10, 4, 0);
  m.MarkQuest(11, 9, 9);  // no place
  // Calling toggleMark directly would remove the flag here.
  m.MarkQuest(10, 4, 0);  // already flagged: left in place
  EXPECT_EQ(m.marks, (std::vector<location>{{0, 2, 0}, {0, 4, 0}, {0, 5, 0}, {2, 4, 0}}));
}

TEST(Flags, FlagsTheDestinationAndThePlayerInTheirTints) {
  mapRig g;
  g.prepare();
  g.state.Compass = {true, 3, 2};
  // The second flag belongs to world 1 and must be neither drawn nor named while world 0 is shown.
  g.m.marks = {{0, 5, 2}, {1, 6, 2}};
  g.at(700, 400);
  g.frame();
  const imaging::Image pic = g.picture();
  // Cloth pixel (5, 5) of each flag box (left (x + 0.5) cellW + 360, top (y + 0.5) cellH + 187.25).
  auto cloth = [&](int64_t x, int64_t y) {
    // Cells are 20 by 11.5 here. For cell (3, 2) this samples x = 70 + 360 + 5 = 435 and y = 28.75
    // + 187.25 + 5 = 221.
    return pic.At(int((double(x) + 0.5) * 20 + 360 + 5), int((double(y) + 0.5) * 11.5 + 187.25 + 5));
  };
  // Each colour is the cloth's (200, 40, 200) multiplied by the flag's tint. The own position is
  // tinted white and so shows the cloth unchanged.
  EXPECT_EQ(cloth(3, 2), (imaging::RGBA{200, 40, 35, 255})) << "destination";
  EXPECT_EQ(cloth(5, 2), (imaging::RGBA{55, 40, 200, 255})) << "flag";
  EXPECT_EQ(cloth(0, 0), (imaging::RGBA{200, 40, 200, 255})) << "own position";
  // This comes to (475, 220), just inside the upper left corner of the flag's box at cell (5, 2).
  g.at(int((5 + 0.5) * 20 + 365), int((2 + 0.5) * 11.5 + 192));
  g.frame();
  EXPECT_TRUE(g.drew("[5,2]  Drapeau"));
  EXPECT_FALSE(g.drew("[6,2]  Drapeau")) << "another world's flag is not drawn";
}

// Distance is the sum of both differences, and y grows southwards. (3, 1) lies 18.4 degrees off
// east, under half an octant of 22.5, and stays E; (-1, -2) lies 26.6 degrees off north and
// becomes NO. Equal points give no direction.
TEST(Compass, BearingRoundsHalvesAwayFromZero) {
  struct testCase {
    int64_t dx, dy, distance;
    std::string octant;
  } cases[] = {{3, 1, 4, "E"},  {3, 3, 6, "SE"},  {-1, -2, 3, "NO"}, {-4, 0, 4, "O"}, {0, 5, 5, "S"},
               {0, -1, 1, "N"}, {2, -2, 4, "NE"}, {-2, 2, 4, "SO"},  {0, 0, 0, ""}};
  for (const testCase& c : cases) {
    const bearingTo b = bearing({0, 10, 10}, {0, 10 + c.dx, 10 + c.dy});
    EXPECT_EQ(b.distance, c.distance) << c.dx << "," << c.dy;
    EXPECT_EQ(b.octant, c.octant) << c.dx << "," << c.dy;
  }
}

// A state on map 1 at (0, 0) of world 0 with the given compass and party.
struct compassCase {
  Screen m;
  online::State s;
  // Map 2 is in the player's world at distance 3 + 1 = 4 and map 3 is in another world. Self is 7,
  // so a member with that id is the player.
  compassCase() {
    m.places = std::map<int64_t, location>{{1, {0, 0, 0}}, {2, {0, 3, 1}}, {3, {1, 0, 0}}};
    s.Map = 1;
    s.Self = 7;
  }
};

// The first line holds the first target's cell, then comes one line per target: a followed member,
// the destination, and the flags with the newest first. Flags show their cell only beside other
// targets, a single step uses the singular, and a member whose map has no place gets no cell line.
TEST(Compass, TargetsAndTheirTooltip) {
  struct testCase {
    const char* name;
    std::function<void(compassCase&)> setup;
    std::vector<std::string> tip;
  } cases[] = {
      {"nothing", nullptr, {}},
      {"destination and two flags",
       [](compassCase& c) {
         c.s.Compass = {true, 3, 1};
         c.m.marks = {{0, 0, 2}, {0, -1, 0}};
       },
       {"3, 1", "Destination · 4 cartes E", "Drapeau [-1, 0] · 1 carte O", "Drapeau [0, 2] · 2 cartes S"}},
      {"on the spot",
       [](compassCase& c) {
         c.m.marks = {{0, 0, 0}};
       },
       {"0, 0", "Drapeau · sur place"}},
      {"another world",
       [](compassCase& c) {
         c.m.marks = {{1, 4, 4}};
       },
       {"4, 4", "Drapeau · autre région"}},
      {"a followed member first",
       [](compassCase& c) {
         c.s.Party.Members = {{.ID = 7, .Map = 1, .Name = "Moi"}, {.ID = 8, .Map = 2, .Name = "Aya"}};
         c.s.Party.Following = 8;
         c.m.marks = {{0, 0, 1}};
       },
       {"3, 1", "Aya · 4 cartes E", "Drapeau [0, 1] · 1 carte S"}},
      {"a followed member nowhere",
       [](compassCase& c) {
         c.s.Party.Members = {{.ID = 8, .Map = 99, .Name = "Aya"}};
         c.s.Party.Following = 8;
       },
       {"Aya · position inconnue"}},
  };
  for (const testCase& c : cases) {
    compassCase k;
    // The first case has no setup, and calling an empty std::function would throw.
    if (c.setup) c.setup(k);
    EXPECT_EQ(k.m.CompassTip(k.s), c.tip) << c.name;
  }
}

// Once a pin stands on the current floor, distances are measured between room cells and the flags
// of the world are left out.
TEST(Compass, OnAPinnedFloorThePinIsTheOnlyOtherTarget) {
  compassCase k;
  // Rooms 51 and 52 share cell (5, 2) but lie on different floors, so only the floor can tell them
  // apart.
  k.m.dungeonIndex.rooms = std::map<int64_t, dungeonRoom>{
      {50, {3, 2, 2, 0, 0, "Cave", ""}}, {51, {3, 5, 2, 0, 0, "Cave", ""}}, {52, {3, 5, 2, 1, 0, "Cave", ""}}};
  k.m.dungeonIndex.pin = location{0, 4, 2};
  k.m.dungeonIndex.pinFloor = {3, 0, 0, 0, 0, "Cave", ""};
  // Map 50 also has a place in the world. The origin must still be its room's cell (2, 2) and not
  // (9, 9).
  k.m.places->insert({50, {0, 9, 9}});
  k.s.Map = 50;
  k.m.marks = {{0, 1, 1}};
  k.s.Party.Members = {{.ID = 8, .Map = 51, .Name = "Aya"}};
  k.s.Party.Following = 8;
  const std::vector<compassTarget> t = k.m.compassTargets(k.m.compassOrigin(k.s), k.s);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(location(t[0]), (location{0, 5, 2})) << "the member's room";
  EXPECT_EQ(t[1].name, "Drapeau");
  EXPECT_EQ(location(t[1]), (location{0, 4, 2}));
  EXPECT_EQ(k.m.compassOrigin(k.s), (location{0, 2, 2}));
  k.s.Party.Members[0].Map = 52;  // another floor
  // The member's cell is known, yet on another floor it says nothing about the direction, so the
  // target counts as unknown.
  EXPECT_TRUE(k.m.compassTargets(k.m.compassOrigin(k.s), k.s)[0].unknown);
}

TEST(Compass, TheNeedleSwingsInFiftyMillisecondSteps) {
  compassDial d;
  base::Time t0(1, 1'000'000'000);
  EXPECT_DOUBLE_EQ(d.rotate(0, t0, 1.0), 1.0) << "the first use jumps";
  const double pi = std::numbers::pi;
  // From 1.0 to the direction 1.0 - 2 pi + 0.5: the short way is +0.5.
  const double to = 1.5 - 2 * pi;
  const double first = d.rotate(0, t0, to);
  // The shown angle 1.0 is rewritten one turn lower as to - 0.5, which looks the same but leaves
  // only 0.5 to go. The first step then adds one degree; without the rewrite the needle would
  // swing almost a full turn.
  EXPECT_NEAR(first, to + (-0.5 + pi / 180), 1e-12) << "one step at once, the displayed angle kept";
  EXPECT_DOUBLE_EQ(d.rotate(0, t0.Add(std::chrono::milliseconds(49)), to), first) << "no step before 50 ms";
  double shown = first;
  // 399 steps of 50 ms, nearly 20 seconds, give the swing time to die out.
  for (int k = 1; k < 400; ++k) shown = d.rotate(0, t0.Add(std::chrono::milliseconds(50 * k)), to);
  // The comparison is exact because the dial has to land on the target and stop, not creep towards
  // it.
  EXPECT_DOUBLE_EQ(shown, to) << "settles on the target";
  EXPECT_EQ(d.speed, 0);
  // The first argument tells whose needle this is. A change from 0 to 8 drops the swing and shows
  // the new direction at once.
  EXPECT_DOUBLE_EQ(d.rotate(8, t0.Add(std::chrono::seconds(30)), 0.25), 0.25) << "another member jumps";
}

// A failed compass must not take the map down with it: Prepare still succeeds on the same batch,
// and the drawing calls just return false.
TEST(Compass, WithoutItsPicturesThePreparationFailsAndNothingIsDrawn) {
  testkit::WorldMapArt art = testkit::DefaultWorldMap();
  art.compass = false;
  mapRig g(art);
  g.m.Open = false;
  // A flag gives the compass something to point at, so a missing target cannot be the reason that
  // nothing is drawn.
  g.m.marks = {{0, 3, 0}};
  g.batch = view::Batch{};
  const auto prepared = g.m.PrepareCompass(g.batch, g.tree.ArtDir());
  ASSERT_FALSE(prepared);
  EXPECT_NE(prepared.error().Message().find("UI_BannerCompassBack"), std::string::npos) << prepared.error().Message();
  ASSERT_TRUE(g.m.Prepare(g.batch, g.tree.ArtDir(), g.cat, g.state));
  ASSERT_TRUE(g.batch.Pack());
  EXPECT_FALSE(g.m.DrawCompass(g.batch, g.clock.Now(), 0, 0, 1, g.state, g.r));
  EXPECT_FALSE(g.m.DrawIdleCompass(g.batch, 0, 0, 1));
  EXPECT_TRUE(g.batch.Vertices.empty());
}

TEST(Compass, TheDialPointsAtTheFirstTarget) {
  mapRig g;
  g.m.Open = false;
  // The compass pictures have to join the batch before Pack, so the test starts from an empty one.
  g.batch = view::Batch{};
  ASSERT_TRUE(g.m.PrepareCompass(g.batch, g.tree.ArtDir()));
  ASSERT_TRUE(g.m.Prepare(g.batch, g.tree.ArtDir(), g.cat, g.state));
  ASSERT_TRUE(g.batch.Pack());
  EXPECT_FALSE(g.m.DrawCompass(g.batch, g.clock.Now(), 0, 0, 1, g.state, g.r)) << "no target";
  g.m.marks = {{0, 0, 3}};  // due south
  g.batch.Vertices.clear();
  ASSERT_TRUE(g.m.DrawCompass(g.batch, g.clock.Now(), 0, 0, 1, g.state, g.r));
  // One quad for the back and one for the needle, in that order; the needle's vertices therefore
  // begin after the first quad.
  ASSERT_EQ(g.batch.Vertices.size(), size_t(2 * view::QuadVertices * view::VertexFloats));
  // The needle quad turned a quarter clockwise: its first corner (top-left
  // of a 100 x 100 box) now lies at the top right.
  const float* needle = g.batch.Vertices.data() + view::QuadVertices * view::VertexFloats;
  // The dial's centre is (417, 70.5). A quarter turn carries the corner at (-50, -50) from the
  // centre to (+50, -50).
  EXPECT_NEAR(needle[0], 417 + 50, 1e-3);
  EXPECT_NEAR(needle[1], 70.5 - 50, 1e-3);
  // Combat hides the dial and clears its last tick, so the needle jumps to its direction
  // afterwards instead of swinging from an old one.
  g.state.combat().Active = true;
  EXPECT_FALSE(g.m.DrawCompass(g.batch, g.clock.Now(), 0, 0, 1, g.state, g.r));
  EXPECT_TRUE(g.m.followDial.tick.IsZero()) << "the dial restarts";
}

}  // namespace
}  // namespace worldmap
