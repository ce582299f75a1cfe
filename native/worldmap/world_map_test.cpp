/*
 * Drives the map's Screen with a scripted pointer, keys and clock, and checks the view, texts,
 * pixels and requests that result. Most tests build a mapRig, call prepare to load the regions and
 * pack the atlas, and then draw frames, because Screen reads its input and changes its view while
 * drawing. Requests end up as text in g.r.sent, so no session is needed, and g.picture turns the
 * batch into an image for the colour checks. Other tests call the rules of a bare Screen directly.
 * Most coordinates rely on the starting view: zoom 0.5, cells of 20 by 11.5, and map (0, 0) with
 * its corner at stage (361, 224.25).
 */
#include "native/worldmap/world_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "native/worldmap/map_test_support.h"
#include "testkit/screen_frame.h"

namespace worldmap {
namespace {

// The first vertex of each quad whose tile is t.
std::vector<const float*> quadsOf(const view::Batch& b, const view::TileRef& t) {
  // The pointers look into b.Vertices, so they hold until the next frame refills it.
  std::vector<const float*> out;
  // Vertices carry texture coordinates as fractions of the atlas, so the tile's pixel rectangle is
  // divided by the atlas size before comparing.
  const float u0 = float(t->rect.Min.X) / float(b.Atlas.Width());
  for (size_t i = 0; i < b.Vertices.size(); i += view::QuadVertices * view::VertexFloats) {
    const float* v = b.Vertices.data() + i;
    // A cut quad starts at or after the tile's left edge; the width of
    // every region tile keeps them apart.
    const float u1 = float(t->rect.Max.X) / float(b.Atlas.Width());
    const float v0 = float(t->rect.Min.Y) / float(b.Atlas.Height());
    const float v1 = float(t->rect.Max.Y) / float(b.Atlas.Height());
    // v[2] and v[3] are the texture coordinates of the quad's first corner. The third vertex is
    // the opposite corner, whose u must also stay inside the tile. The small slack absorbs float
    // rounding.
    if (v[2] >= u0 - 1e-6f && v[2] <= u1 + 1e-6f && v[3] >= v0 - 1e-6f && v[3] <= v1 + 1e-6f &&
        v[2 * view::VertexFloats + 2] <= u1 + 1e-6f) {
      out.push_back(v);
    }
  }
  return out;
}

// Blending rounds, so each channel may differ by the tolerance. Alpha is not compared.
bool near(imaging::RGBA a, imaging::RGBA b, int tolerance) {
  return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance && std::abs(a.B - b.B) <= tolerance;
}

TEST(WorldMap, OpeningAsksForAnAtlasWithTheRegionsOfTheFocusWorld) {
  testkit::WorldMapArt art = testkit::DefaultWorldMap();
  // Map 20000 lies in world 3 at (4, 4), away from the default maps. It gives the test a map whose
  // regions the first build does not load.
  art.places.push_back({20000, 3, 4, 4});
  mapRig g(art);
  g.m.Open = false;
  EXPECT_FALSE(g.m.NeedsPack(g.state)) << "closed";
  g.m.Open = true;
  EXPECT_TRUE(g.m.NeedsPack(g.state)) << "no region loaded";
  g.prepare();
  EXPECT_TRUE(g.m.Message.empty()) << g.m.Message;
  ASSERT_EQ(g.m.regions.size(), 3u) << "notes.txt is no region";
  // Regions are ordered by x and then by y: (-1, -1), (-1, 0), then the one at x 0. Other tests
  // pick regions[1] by that order.
  EXPECT_EQ(g.m.regions[0].x, -1);
  EXPECT_EQ(g.m.regions[0].y, -1);
  EXPECT_EQ(g.m.regions[2].x, 0);
  EXPECT_FALSE(g.m.NeedsPack(g.state));
  g.state.Map = 10342;
  EXPECT_FALSE(g.m.NeedsPack(g.state)) << "the same world";
  // What counts is the world of the current map: 10342 shares the loaded one, 20000 does not.
  g.state.Map = 20000;
  EXPECT_TRUE(g.m.NeedsPack(g.state)) << "another world";

  // A rebuild made while closed drops the regions.
  g.m.Open = false;
  g.prepare();
  EXPECT_TRUE(g.m.regions.empty());
}

TEST(WorldMap, AFolderItCannotUseClosesTheWindowAndTheBuildGoesOn) {
  namespace fs = std::filesystem;
  struct testCase {
    const char* name;
    // art edits the description before the rig writes it to disk. after works on the written
    // files, for faults the description cannot express, such as a missing or broken picture.
    std::function<void(testkit::WorldMapArt&)> art;
    std::function<void(const fs::path&)> after;
    std::string message;
  } cases[] = {
      {"no region images",
       [](testkit::WorldMapArt& a) {
         // The place and the art both name world 5, so its folder is there but holds no region.
         a.places = {{10340, 5, 0, 0}}, a.world = 5, a.regions = {};
       },
       nullptr, "no regions in world 5"},
      {"no world folder",
       [](testkit::WorldMapArt& a) {
         // Only the place moves to world 6. The art keeps its own world, so the folder looked for
         // does not exist.
         a.places = {{10340, 6, 0, 0}};
       },
       nullptr, "worldmap/6"},
      {"short toolbar", [](testkit::WorldMapArt& a) { a.controlsHeight = 127; }, nullptr, "invalid map toolbar"},
      {"no areas", [](testkit::WorldMapArt& a) { a.areas.clear(); }, nullptr, "areas.tsv"},
      {"bad mask", [](testkit::WorldMapArt& a) { a.areas = "mask\t0\t1\tleft\t0\t1\t1\n"; }, nullptr, "areas.tsv:1"},
      {"no frame", nullptr, [](const fs::path& d) { fs::remove(d / "UI_MapExplorer.png"); }, "UI_MapExplorer.png"},
      {"broken flag", nullptr,
       [](const fs::path& d) { testkit::WriteFile(d / "UI_MapExplorerFlag.png", "not a picture"); },
       "UI_MapExplorerFlag.png"},
      {"no places", nullptr, [](const fs::path& d) { fs::remove(d / "regions.txt"); }, "regions.txt"},
  };
  for (const testCase& c : cases) {
    testkit::WorldMapArt art = testkit::DefaultWorldMap();
    if (c.art) c.art(art);
    mapRig g(art);
    const fs::path dir = g.tree.ArtDir() / "worldmap";
    if (c.after) c.after(dir);
    g.prepare();
    // Closing is what stops a rebuild loop: a window left open with no regions would keep
    // NeedsPack true and fail again on each build.
    EXPECT_FALSE(g.m.Open) << c.name;
    // A path in the message is in the system's separators.
    const std::string part = fs::path(c.message).make_preferred().string();
    EXPECT_NE(g.m.Message.find(part), std::string::npos) << c.name << ": " << g.m.Message;
    // ASSERT rather than EXPECT, since the next line reads the error, which exists only after a
    // failure.
    ASSERT_FALSE(g.prepared) << c.name << ": the failure ends the atlas build";
    EXPECT_EQ(g.prepared.error().Message(), "world map: " + g.m.Message) << c.name;
    EXPECT_FALSE(g.m.NeedsPack(g.state)) << c.name << ": no rebuild loop";
  }
}

TEST(WorldMap, OpeningAgainTriesAgain) {
  testkit::WorldMapArt art = testkit::DefaultWorldMap();
  art.areas.clear();
  mapRig g(art);
  g.prepare();
  ASSERT_FALSE(g.m.Open);
  // The good files replace the bad ones in the same tree, so the same Screen must read them afresh
  // and keep nothing from the failed load.
  testkit::WriteWorldMap(g.tree, testkit::DefaultWorldMap());
  g.m.Message.clear();
  // The failure closed the window, and the folder is not read again until it is reopened.
  g.m.Open = true;
  g.prepare();
  EXPECT_TRUE(g.m.Open) << g.m.Message;
  EXPECT_EQ(g.m.regions.size(), 3u);
}

TEST(WorldMap, AMissingPlacesFileIsIgnoredWhileClosed) {
  mapRig g;
  // The same missing file closes an open window with an error. Closed, the map has no use for it
  // and the atlas build must succeed.
  std::filesystem::remove(g.tree.ArtDir() / "worldmap/regions.txt");
  g.m.Open = false;
  g.prepare();
  EXPECT_TRUE(g.prepared) << g.prepared.error().Message();
  EXPECT_TRUE(g.m.Message.empty()) << g.m.Message;
}

TEST(WorldMap, ThePointedMapNamesItsCell) {
  // Zoom 0.5 centred on (0, 0): cells of 20 x 11.5, map (0, 0) covers
  // [361, 381) x [224.25, 235.75).
  struct testCase {
    // Cells are found by rounding down, not towards zero: x 360 is 1 left of the corner and gives
    // -1, and y 224 is a quarter unit above it and also gives -1. The last two points sit on the
    // viewport's right and bottom edges, which are already outside. At (380, 200) the pointer is
    // on the player's own flag, whose text replaces the cell's.
    double px, py;
    std::string tip;
  } cases[] = {{371, 240, "0, 1"},   {361, 225, "0, 0"},   {360, 225, "-1, 0"},
               {365, 235, "0, 0"},   {381, 236, "1, 1"},   {365, 224, "0, -1"},
               {20, 60, "-18, -15"}, {723, 409, "18, 16"}, {380, 200, "[0,0]  Ta position"},
               {724, 300, ""},       {400, 410, ""}};
  for (const testCase& c : cases) {
    mapRig g;
    g.prepare();
    g.at(c.px, c.py);
    g.frame();
    EXPECT_EQ(g.m.zoom, 0.5) << "zoom 0 becomes 0.5";
    // An empty tip means that no text is expected, so drew is not asked about it.
    const bool tipped = !c.tip.empty() && g.drew(c.tip);
    EXPECT_EQ(tipped, !c.tip.empty()) << c.px << "," << c.py;
    if (c.tip.empty()) {
      EXPECT_FALSE(g.drew("Région")) << "no area outside the viewport";
    }
  }
}

TEST(WorldMap, TheAreaNameShowsUnderThePointer) {
  mapRig g;
  g.prepare();
  g.at(371, 230);
  g.frame();
  EXPECT_TRUE(g.drew("Région"));
  EXPECT_TRUE(g.drew("Village")) << "a sub-name with // is left out";
  // One cell to the right, on map (1, 0), another area begins.
  g.at(391, 230);
  g.frame();
  EXPECT_TRUE(g.drew("Champs (Lisière)"));
}

TEST(WorldMap, EscapeAndTheCloseBoxClose) {
  mapRig g;
  g.prepare();
  g.press(27);
  EXPECT_FALSE(g.m.Open);
  g.m.Open = true;
  g.frame();
  g.click(720, 30);
  EXPECT_FALSE(g.m.Open);
  // The frame that handles the closing click draws nothing, so the map does not linger for one
  // more frame.
  EXPECT_TRUE(g.batch.Vertices.empty());
}

TEST(WorldMap, DraggingArrowsAndBordersPanTheView) {
  mapRig g;
  g.prepare();
  g.at(400, 200);
  g.frame();
  // The button goes down on a frame of its own, which fixes where the drag starts. The move is
  // measured from there.
  g.in.Left = true;
  g.frame();
  // The pointer moves by 40 and 23, which is 40 / 20 = 2 and 23 / 11.5 = 2 cells. The ground
  // follows the pointer, so the centre goes the other way, to -2.
  g.at(440, 223);
  g.frame();
  EXPECT_DOUBLE_EQ(g.m.cx, -2) << "40 units at 20 a cell";
  EXPECT_DOUBLE_EQ(g.m.cy, -2);
  g.in.Left = false;
  g.frame();
  EXPECT_FALSE(g.m.dragging);

  // Each arrow press moves the centre by one map: two to the right bring -2 back to 0, one down
  // brings -2 to -1.
  g.press(39);
  g.press(39);
  g.press(40);
  EXPECT_DOUBLE_EQ(g.m.cx, 0);
  EXPECT_DOUBLE_EQ(g.m.cy, -1);

  struct testCase {
    // dx and dy are the expected steps in maps. The points near the top left corner move both ways
    // at once, and the last one, inside the view, moves nothing.
    double px, py, dx, dy;
  } borders[] = {{5, 100, -1, -1}, {371, 420, 0, 1}, {735, 230, 1, 0}, {100, 45, -1, -1}, {371, 230, 0, 0}};
  for (const testCase& c : borders) {
    // Each click starts from where the last one left the view, so the change is checked, not the
    // position.
    const double x = g.m.cx, y = g.m.cy;
    g.click(c.px, c.py);
    EXPECT_DOUBLE_EQ(g.m.cx - x, c.dx) << c.px << "," << c.py;
    EXPECT_DOUBLE_EQ(g.m.cy - y, c.dy) << c.px << "," << c.py;
  }
  g.click(40, 20);  // zoom-in mode
  const double x = g.m.cx;
  g.click(5, 100);
  EXPECT_DOUBLE_EQ(g.m.cx, x) << "the borders scroll in move mode only";
}

TEST(WorldMap, TheWheelAndTheZoomModesStepByAHundredthAndAHalf) {
  mapRig g;
  g.prepare();
  g.at(371, 230);
  // Three notches in one frame still make one step of 0.05.
  g.in.Wheel = 3;
  g.frame();
  EXPECT_NEAR(g.m.zoom, 0.55, 1e-9) << "one step whatever the wheel";
  g.click(40, 20);
  EXPECT_EQ(g.m.explorer.mode, 1);
  g.click(371, 230);
  EXPECT_NEAR(g.m.zoom, 0.60, 1e-9);
  // Zoom-out mode: two clicks of 0.05 bring 0.60 back to 0.50.
  g.click(70, 20);
  g.click(371, 230);
  g.click(371, 230);
  EXPECT_NEAR(g.m.zoom, 0.50, 1e-9);
  // 0.12 - 0.05 would be 0.07, under the lowest zoom, so the result stops at 0.1.
  g.m.zoom = 0.12;
  g.click(371, 230);
  EXPECT_DOUBLE_EQ(g.m.zoom, 0.1) << "clamped";
  // With Shift held the click is taken as a flag before the zoom mode sees it. The single mark
  // also shows that the earlier zoom clicks planted none.
  g.in.Keys.Add(16);
  g.click(371, 230);
  EXPECT_DOUBLE_EQ(g.m.zoom, 0.1) << "Shift-click plants a flag instead";
  EXPECT_EQ(g.m.marks.size(), 1u);
}

TEST(WorldMap, TheSliderPicksOneOfEightLevels) {
  struct testCase {
    // The bar runs from x 208 to 259 over levels 0 to 7, and level n means zoom 0.1 + 0.9 * n / 7.
    // So x 221 is level 2, about 0.357. A press at 260 misses the bar and leaves 0.5.
    std::vector<double> xs;  // pressed at the first, dragged through the others
    double zoom;
  } cases[] = {{{259}, 1.0},      {{208}, 0.1},      {{221}, 0.1 + 0.9 * 2 / 7},
               {{210, 100}, 0.1}, {{210, 700}, 1.0}, {{260}, 0.5}};
  for (const testCase& c : cases) {
    mapRig g;
    g.prepare();
    g.frame();
    g.at(c.xs[0], 20);
    g.in.Left = true;
    g.in.Clicked = true;
    g.frame();
    for (size_t i = 1; i < c.xs.size(); ++i) {
      // y 300 is far below the bar: once begun, the slide follows x wherever the pointer goes, and
      // stops at the end levels.
      g.at(c.xs[i], 300);
      g.frame();
    }
    EXPECT_NEAR(g.m.zoom, c.zoom, 1e-9) << c.xs.back();
    g.in.Left = false;
    g.frame();
    EXPECT_FALSE(g.m.explorer.sliding);
  }

  struct levelCase {
    // Zoom 0.5 falls between levels: 0.4 / 0.9 * 7 = 3.1 gives 3. The exact values for levels 3
    // and 6 must give back their own level, even if floating-point division lands just below the
    // whole number.
    double zoom;
    int64_t level;
  } levels[] = {{0.1, 0}, {0.5, 3}, {1.0, 7}, {0.1 + 0.9 * 3 / 7, 3}, {0.1 + 0.9 * 6 / 7, 6}};
  for (const levelCase& c : levels) {
    Screen m;
    m.zoom = c.zoom;
    EXPECT_EQ(m.sliderLevel(), c.level) << c.zoom;
  }
}

TEST(WorldMap, TheCentringButtonComesBackToTheCurrentMap) {
  mapRig g;
  g.prepare();
  g.frame();
  // Two presses of the left arrow take the view off the current map, so the button has something
  // to undo.
  g.press(37);
  g.press(37);
  g.click(130, 20);
  EXPECT_DOUBLE_EQ(g.m.cx, 0);
  EXPECT_FALSE(g.batch.Vertices.empty());

  // The current map in another world: nothing this frame, then a rebuild.
  testkit::WorldMapArt art = testkit::DefaultWorldMap();
  art.places.push_back({20000, 3, 4, 4});
  mapRig h(art);
  h.prepare();
  h.frame();
  h.state.Map = 20000;
  // With lastID already equal to the new map, the frame sees no change of map and does not
  // recentre by itself. What follows then comes from the button.
  h.m.lastID = 20000;  // as if the view had followed on its own
  h.click(130, 20);
  // The loaded regions belong to the old world, so drawing them around the new place would be
  // wrong.
  EXPECT_TRUE(h.batch.Vertices.empty());
  EXPECT_TRUE(h.m.NeedsPack(h.state));
}

TEST(WorldMap, ADoubleClickOnOneMapStartsTheAutopilot) {
  struct testCase {
    const char* name;
    // gap is in milliseconds and must stay under 400, and the second click may be at most 5 units
    // from the first. x 377 is still on map (0, 0), which ends at 381, so that case fails on
    // distance alone.
    int64_t gap;
    double secondX, secondY;
    std::function<void(mapRig&)> setup;
    bool autopilot;
  } cases[] = {
      {"399 ms apart", 399, 371, 230, nullptr, true},
      {"400 ms apart", 400, 371, 230, nullptr, false},
      {"another map", 100, 391, 230, nullptr, false},
      {"moved 6 units", 100, 377, 230, nullptr, false},
      {"moved 5 units", 100, 376, 230, nullptr, true},
      {"Shift held", 100, 371, 230, [](mapRig& g) { g.in.Keys.Add(16); }, false},
      {"Ctrl held", 100, 371, 230, [](mapRig& g) { g.in.Keys.Add(17); }, false},
      {"flag mode", 100, 371, 230, [](mapRig& g) { g.m.explorer.mode = 3; }, false},
      {"waypoint open", 100, 371, 230, [](mapRig& g) { g.state.Portail.Open = true; }, false},
      {"in a fight", 100, 371, 230, [](mapRig& g) { g.state.combat().Active = true; }, false},
      {"offline", 100, 371, 230, [](mapRig& g) { g.r.sets.online = false; }, false},
  };
  for (const testCase& c : cases) {
    mapRig g;
    g.prepare();
    // The setup comes after prepare and before the first click, so it holds for both clicks.
    if (c.setup) c.setup(g);
    g.click(371, 230);
    g.wait(c.gap);
    g.click(c.secondX, c.secondY);
    const bool sent = std::ranges::count(g.r.sent, std::string("Autopilot 0,0")) == 1;
    EXPECT_EQ(sent, c.autopilot) << c.name;
    EXPECT_EQ(g.m.Open, !c.autopilot) << c.name << ": the window closes on success";
  }
}

TEST(WorldMap, ARefusedAutopilotLeavesItsTextAndTheWindowOpen) {
  mapRig g;
  g.prepare();
  // The recorder now answers the autopilot request with this text. The map must show it as its
  // message and stay open, where a success would close it.
  g.r.refusal = "Autopilotage indisponible";
  g.click(371, 230);
  g.wait(50);
  g.click(371, 230);
  EXPECT_TRUE(g.m.Open);
  EXPECT_EQ(g.m.Message, "Autopilotage indisponible");
}

TEST(WorldMap, ARegionAcrossTheViewportEdgeIsCutThereAndShowsTheSamePart) {
  mapRig g;
  g.prepare();
  // A first frame centres the view on the current map. Setting cx before it would be overwritten.
  g.frame();
  // Ten maps at 20 units shift the ground 200 to the left, so map (0, 0) now starts at 361 - 200 =
  // 161, where this region ends.
  g.m.cx = 10;  // region (-1, 0) spans stage x -139 to 161
  g.at(371, 230);
  g.frame();
  const region& left = g.m.regions[1];
  ASSERT_EQ(left.x, -1);
  ASSERT_EQ(left.y, 0);
  const std::vector<const float*> quads = quadsOf(g.batch, left.t);
  ASSERT_FALSE(quads.empty());
  const float* v = quads.front();
  const double aw = g.batch.Atlas.Width(), u0 = left.t->rect.Min.X / aw, u1 = left.t->rect.Max.X / aw;
  EXPECT_FLOAT_EQ(v[0], 18);
  // The viewport starts at x 18, so (18 + 139) / 300 = 0.52 of the region is cut off. The texture
  // must start at the same fraction, or the picture would be squeezed instead of cut.
  EXPECT_NEAR(v[2], u0 + (18 - -139.0) / 300 * (u1 - u0), 1e-6);
  EXPECT_FLOAT_EQ(v[2 * view::VertexFloats], 161);
  EXPECT_NEAR(v[2 * view::VertexFloats + 2], u1, 1e-6);

  const imaging::Image pic = g.picture();
  EXPECT_EQ(pic.At(17, 240), (imaging::RGBA{184, 177, 143, 255})) << "the border stays";
  // Stage x 20 shows picture column (20.5 + 139) / 300 of 600.
  const int column = int((20.5 + 139) / 300 * 600);
  EXPECT_NEAR(pic.At(20, 240).R, column * 255 / 599, 2);
}

TEST(WorldMap, AQuadStartingAtTheViewportEdgeIsNotDrawn) {
  view::Batch b;
  auto img = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 2, 2));
  ASSERT_TRUE(img);
  view::TileRef t = b.Add(img->Freeze(), 0, 0);
  // The tile has no place in the atlas until Pack has run.
  ASSERT_TRUE(b.Pack());
  struct testCase {
    // The viewport runs from x 18 to 724 and from y 50 to 410. A quad that merely touches an edge,
    // such as x 8 with width 10, leaves no area and adds no vertices. One unit further in, at x 9
    // or 723, it is drawn.
    double x, y, w, h;
    bool drawn;
  } cases[] = {{724, 100, 10, 10, false}, {8, 100, 10, 10, false},  {100, 410, 10, 10, false},
               {100, 40, 10, 10, false},  {723, 100, 10, 10, true}, {9, 100, 10, 10, true}};
  for (const testCase& c : cases) {
    b.Vertices.clear();
    Screen::cropTint(b, t, 255, 255, 255, 255, c.x, c.y, c.w, c.h);
    EXPECT_EQ(!b.Vertices.empty(), c.drawn) << c.x << "," << c.y;
  }
}

TEST(WorldMap, TheAreaMaskTintsTheWholeAreaUnderThePointer) {
  mapRig g;
  g.prepare();
  g.frame();
  g.at(700, 400);  // map (17, 15): no area
  g.frame();
  // This picture, taken with no area under the pointer, is the ground colour that the tinted one
  // is compared with.
  const imaging::Image plain = g.picture();
  g.at(391, 230);  // map (1, 0), area 2 from map x 1 to 2
  g.frame();
  const imaging::Image masked = g.picture();
  // x 385 is on map 1 and 415 on map 2. The pointer is on map 1, so the tint at 415 shows that the
  // whole area is covered.
  for (int x : {385, 415}) {
    const imaging::RGBA p = plain.At(x, 230), q = masked.At(x, 230);
    // This is the colour (255, 255, 155) laid over the ground at 51 / 255, a fifth of full
    // strength: it adds 51, 51 and 31, and the ground keeps 204 / 255.
    const imaging::RGBA want{uint8_t(51 + p.R * 204 / 255), uint8_t(51 + p.G * 204 / 255),
                             uint8_t(31 + p.B * 204 / 255), 255};
    EXPECT_TRUE(near(q, want, 2)) << x << ": " << int(q.R) << "," << int(q.G) << "," << int(q.B) << " for "
                                  << int(want.R) << "," << int(want.G) << "," << int(want.B);
  }
  EXPECT_EQ(masked.At(371, 230), plain.At(371, 230)) << "map (0, 0) is another area";
  // x 425 lies on map 3, just right of the area's last map, which ends at 421.
  EXPECT_EQ(masked.At(425, 230), plain.At(425, 230)) << "past the mask";
}

TEST(WorldMap, TheGridBoxDrawsLinesOnTheCellEdges) {
  mapRig g;
  g.prepare();
  // The box toggles: this click turns the grid on, and the same click at the end turns it off.
  g.click(592, 28);
  EXPECT_TRUE(g.m.grid);
  g.at(700, 400);
  g.frame();
  const imaging::Image pic = g.picture();
  const imaging::RGBA line{184, 177, 143, 255};
  // ox = 361, oy = 224.25: lines at x 21, 41, ..., 361 and y 51.75, ...
  for (int x : {21, 361, 701}) EXPECT_EQ(pic.At(x, 300), line) << x;
  EXPECT_NE(pic.At(371, 300), line);
  // The edge at y 224.25 colours pixel row 224. The next one is at 235.75, so row 230 between them
  // stays free, and x 500 is just short of the vertical line at 501.
  EXPECT_EQ(pic.At(500, 224), line);
  EXPECT_NE(pic.At(500, 230), line);
  g.click(592, 28);
  EXPECT_FALSE(g.m.grid);
}

TEST(WorldMap, TheCurrentMapAndTheFocusAreHighlighted) {
  mapRig g;
  g.prepare();
  // With 10341 as the current map, the cell of (0, 0) has no highlight yet, which gives the colour
  // to compare with.
  g.state.Map = 10341;
  g.frame();
  // The frame above moved the view to 10341. It is put back so that the same pixel shows the same
  // ground in each picture.
  g.m.cx = g.m.cy = 0;
  g.at(700, 400);
  g.frame();
  const imaging::Image before = g.picture();
  g.state.Map = 10340;
  g.m.lastID = 10340;
  g.frame();
  const imaging::Image current = g.picture();
  // Left of the own flag, which stands on the current map.
  const imaging::RGBA p = before.At(365, 233);
  // Half-strength red over the ground: 128 is added to red, and each channel keeps 127 / 255 of
  // what was there.
  EXPECT_TRUE(near(
      current.At(365, 233),
      (imaging::RGBA{uint8_t(128 + p.R * 127 / 255), uint8_t(p.G * 127 / 255), uint8_t(p.B * 127 / 255), 255}), 2));

  // A located waypoint destination is the focus, in blue.
  g.state.Portail.Open = true;
  g.m.travel.located = 10342;
  // lastID follows the focus, not the player's map: State.Map is still 10340 here. Without this
  // the view would move to 10342 and the pixel would show other ground.
  g.m.lastID = 10342;
  g.frame();
  const imaging::Image focus = g.picture();
  // Beside the hint icon of that map.
  const imaging::RGBA f = current.At(403, 233);
  EXPECT_TRUE(near(
      focus.At(403, 233),
      (imaging::RGBA{uint8_t(f.R * 127 / 255), uint8_t(f.G * 127 / 255), uint8_t(128 + f.B * 127 / 255), 255}), 2));
}

// A party of the player (7) and others on the default maps.
void party(online::State& s, std::vector<std::pair<int64_t, int64_t>> members) {
  // Members are appended, so call this once for each State. The player is put first, on map 10340.
  s.Self = 7;
  s.Party.Members.push_back({.ID = 7, .Map = 10340, .Name = "Moi"});
  for (auto [id, map] : members) s.Party.Members.push_back({.ID = id, .Map = map, .Name = "M" + std::to_string(id)});
}

TEST(WorldMap, PartyMembersShowAsBlueFlags) {
  mapRig g;
  g.prepare();
  // Map 30000 is not among the default places, so member 10 has no spot on the map.
  party(g.state, {{8, 10341}, {9, 10341}, {10, 30000}});
  g.frame();
  g.at(700, 400);
  g.frame();
  const imaging::Image pic = g.picture();
  // The flag of map (1, 0) stands at (390, 193).
  const imaging::Image art = groupFlag(testkit::WorldMapFlag());
  for (int y = 0; y < 38; ++y) {
    for (int x = 0; x < 28; ++x) {
      const imaging::RGBA a = art.At(x, y);
      // Partly transparent pixels mix with the ground and would not equal the art.
      if (a.A == 255) {
        EXPECT_EQ(pic.At(390 + x, 193 + y), a) << x << "," << y;
      }
    }
  }
  // A fixed colour, since the loop alone would also pass if groupFlag changed nothing.
  EXPECT_EQ(pic.At(395, 200), (imaging::RGBA{40, 104, 136, 255}));
  g.at(400, 200);
  g.frame();
  EXPECT_TRUE(g.drew("1,0 (M8)"));
  EXPECT_TRUE(g.drew("1,0 (M9)"));
}

TEST(WorldMap, CtrlClicksFollowTheMembersOfAFlagInTurn) {
  struct testCase {
    // following is who is followed before the click, choice whom it asks for. The turn goes 8, 9,
    // 10 and then 0, nobody. Someone not on this flag, such as 42, starts it again at 8.
    int64_t following;
    std::optional<int64_t> choice;
  } cases[] = {{0, 8}, {8, 9}, {9, 10}, {10, 0}, {42, 8}};
  for (const testCase& c : cases) {
    mapRig g;
    g.prepare();
    party(g.state, {{8, 10341}, {9, 10341}, {10, 10341}});
    g.state.Party.Following = c.following;
    g.frame();
    g.in.Keys.Add(17);
    g.click(400, 200);
    EXPECT_EQ(std::ranges::count(g.r.sent, "FollowParty " + std::to_string(*c.choice)), 1) << c.following;
  }

  Screen m;
  m.places = std::map<int64_t, location>{{1, {0, 0, 0}}, {2, {0, 1, 0}}};
  online::State s;
  party(s, {{8, 1}, {9, 2}});
  // cellW 20, ox 361: the flag of (0, 0) spans x 370 to 398, that of (1, 0) 390 to 418.
  EXPECT_EQ(m.followChoice({0, 1, 0}, 380, 200, 361, 224.25, 20, 11.5, s), 8) << "the box beats the clicked map";
  EXPECT_EQ(m.followChoice({0, 1, 0}, 395, 200, 361, 224.25, 20, 11.5, s), 9) << "the later flag is on top";
  // y 233 is below both boxes, so the members of the clicked map decide.
  EXPECT_EQ(m.followChoice({0, 1, 0}, 410, 233, 361, 224.25, 20, 11.5, s), 9) << "outside the box, on the map";
  EXPECT_EQ(m.followChoice({0, 5, 5}, 500, 300, 361, 224.25, 20, 11.5, s), std::nullopt);
  s.combat().Active = true;
  EXPECT_EQ(m.followChoice({0, 1, 0}, 395, 200, 361, 224.25, 20, 11.5, s), std::nullopt) << "in a fight";
}

TEST(WorldMap, PartyPositionsAreAskedEveryFiveSeconds) {
  mapRig g;
  g.prepare();
  party(g.state, {{8, 10341}});
  auto asked = [&] { return std::ranges::count(g.r.sent, std::string("RefreshParty")); };
  g.frame();
  EXPECT_EQ(asked(), 1);
  // The limit is inclusive: 4999 ms after the request nothing is asked, and at 5000 it is.
  g.wait(4999);
  g.frame();
  EXPECT_EQ(asked(), 1);
  g.wait(1);
  g.frame();
  EXPECT_EQ(asked(), 2);

  struct testCase {
    const char* name;
    // A closed window still needs positions while someone is followed. A fight or the lack of a
    // party stops the requests even with the window open.
    bool open;
    int64_t following;
    bool fight;
    bool alone;
    bool stale;
  } cases[] = {{"open", true, 0, false, false, true},
               {"closed", false, 0, false, false, false},
               {"following", false, 8, false, false, true},
               {"in a fight", true, 0, true, false, false},
               {"alone", true, 0, false, true, false}};
  for (const testCase& c : cases) {
    Screen m;
    m.Open = c.open;
    online::State s;
    if (!c.alone) party(s, {{8, 1}});
    s.Party.Following = c.following;
    s.combat().Active = c.fight;
    EXPECT_EQ(m.partyStale(base::Time(1, 1'000'000'000), s), c.stale) << c.name;
  }
}

TEST(WorldMap, AStageTwiceAsWideKeepsItsHeightScale) {
  mapRig g;
  // The height sets the scale, here 2, so the 742-wide stage takes 1484. The remaining 744 is
  // split into 372 on each side.
  g.in.Width = 2228;
  g.in.Height = 1114;
  g.prepare();
  // Stage (371, 240) is window (372 + 742, 480).
  g.in.X = 372 + 742;
  g.in.Y = 480;
  g.frame();
  EXPECT_TRUE(g.drew("0, 1"));
  float minX = 1e9f, maxX = -1e9f;
  // The first float of each vertex is its window x, so the smallest and largest give the drawn
  // width.
  for (size_t i = 0; i < g.batch.Vertices.size(); i += view::VertexFloats) {
    minX = std::min(minX, g.batch.Vertices[i]);
    maxX = std::max(maxX, g.batch.Vertices[i]);
  }
  EXPECT_FLOAT_EQ(minX, 372) << "the frame's left edge";
  EXPECT_FLOAT_EQ(maxX, 372 + 1484);
}

TEST(WorldMap, ClosedWaypointWindowClosesALocatedMap) {
  online::State s;
  s.Map = 10340;
  Screen m;
  m.Open = true;
  // This stands for a map opened from the travel window to show a destination, which has to go
  // away with that window.
  m.travel.located = 10341;
  m.travel.origin = 10340;
  EXPECT_FALSE(m.TravelOpen(s));
  EXPECT_FALSE(m.Open);
  EXPECT_EQ(m.travel.origin, 0);
  // The first call has cleared the travel view, so the second finds nothing of its own to close.
  m.Open = true;
  EXPECT_FALSE(m.TravelOpen(s));
  EXPECT_TRUE(m.Open) << "a map opened by the player stays";
}

TEST(WorldMap, WaypointWindowOfAnotherKindOrMapStartsANewView) {
  struct testCase {
    // The view survives only if both the map it was opened on and the kind of window are
    // unchanged. Otherwise the located map closes and the view is set to the current map and kind.
    int64_t origin;
    bool relais;
    bool reset;
  } cases[] = {{10340, false, false}, {10341, false, true}, {10340, true, true}};
  for (const testCase& c : cases) {
    online::State s;
    s.Map = 10340;
    s.Portail.Open = true;
    Screen m;
    m.Open = true;
    m.travel.located = 10341;
    m.travel.origin = c.origin;
    m.travel.city = c.relais;
    EXPECT_TRUE(m.TravelOpen(s));
    EXPECT_EQ(m.Open, !c.reset) << c.origin << c.relais;
    EXPECT_EQ(m.travel.located != 0, !c.reset);
    EXPECT_EQ(m.travel.origin, 10340);
    EXPECT_FALSE(m.travel.city);
  }
}

TEST(WorldMap, UpWhileOpenOrAtAWaypoint) {
  struct testCase {
    // wants is true if either window has something to show: the map when open, the travel window
    // when the state says so, even with the map closed.
    bool open, portail, wants;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    s.state.Portail.Open = c.portail;
    Screen m;
    m.Open = c.open;
    ui::Frame& f = s.Frame();
    EXPECT_EQ(m.Wants(f).Any(), c.wants) << c.open << c.portail;
    recorder r;
    EXPECT_TRUE(m.Frame(f, r).Status.empty());
    EXPECT_TRUE(r.sent.empty()) << "nothing is asked before the player acts";
    // The travel window draws without any art; the map needs its regions.
    EXPECT_EQ(testkit::Drew(s.batch, "Liste des portails connus"), c.portail) << c.open << c.portail;
    if (!c.portail) {
      EXPECT_TRUE(testkit::DrawnTexts(s.batch).empty()) << "nothing loaded, nothing drawn";
    }
  }
}

}  // namespace
}  // namespace worldmap
