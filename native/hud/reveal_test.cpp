// The reveal keys' conditions, the resource cells of a map's sprites and
// their diamonds through the reference renderer.
#include "native/hud/reveal.h"

#include <gtest/gtest.h>

#include "native/window/keys.h"
#include "testkit/map_writer.h"
#include "testkit/reference_render.h"

namespace hud {
namespace {

// The monster key is keyZ in each case below; only the resource key varies, to imitate a changed
// binding.
constexpr int64_t keyE = 69, keyZ = 90, keyF = 70;

TEST(Reveal, HeldKeysAndWhatBlocksThem) {
  struct testCase {
    const char* name;
    std::vector<int64_t> held;
    RevealBlocks blocks;
    int64_t resourceKey;
    bool resources, monsters;
  } cases[] = {
      {"E held", {keyE}, {}, keyE, true, false},
      {"Z held", {keyZ}, {}, keyE, false, true},
      {"both", {keyE, keyZ}, {}, keyE, true, true},
      {"nothing held", {}, {}, keyE, false, false},
      {"with Ctrl", {keyE, window::key::Control}, {}, keyE, false, false},
      {"with Alt", {keyZ, window::key::Alt}, {}, keyE, false, false},
      {"typing in the chat", {keyE}, {.typing = true}, keyE, false, false},
      {"the menu open", {keyE}, {.menu = true}, keyE, false, false},
      {"the inventory search", {keyE}, {.searching = true}, keyE, false, false},
      {"in a fight", {keyZ}, {.fighting = true}, keyE, false, false},
      {"the cascade took the input", {keyE}, {.consumed = true}, keyE, false, false},
      {"a custom key: E no longer", {keyE}, {}, keyF, false, false},
      {"a custom key held", {keyF}, {}, keyF, true, false},
  };
  for (const testCase& c : cases) {
    // A new input per case, so that held keys do not carry over.
    window::Input in;
    for (int64_t k : c.held) in.Keys.Add(k);
    const MapReveal r = revealFor(in, c.blocks, c.resourceKey, keyZ);
    EXPECT_EQ(r.resources, c.resources) << c.name;
    EXPECT_EQ(r.monsters, c.monsters) << c.name;
  }
}

// Builds a map sprite; gfx goes into the sprite's ID, which is what resourceCells looks up in the
// catalogue.
world::sprite object(int cell, int gfx, bool interactive = true) {
  world::sprite s;
  s.Cell = cell;
  s.Layer = 2;
  s.ID = gfx;
  s.Interactive = interactive;
  return s;
}

TEST(Reveal, ResourceCellsOnceAndSorted) {
  interactive::Catalog cat;
  // The catalogue is searched by its map key (700, 701, 800), not by the ID inside the entry.
  cat.Objects[700] = {.ID = 1, .Type = 1, .Name = "Frêne", .Skills = {}};
  cat.Objects[701] = {.ID = 2, .Type = 1, .Name = "Blé", .Skills = {}};
  cat.Objects[800] = {.ID = 3, .Type = 2, .Name = "Établi", .Skills = {}};
  // Cells 40 and 12 each come twice and must be listed once. Cell 30 holds an object of another
  // type, cell 50 one that is not interactive, and cell 60 an ID the catalogue lacks.
  const std::vector<world::sprite> sprites = {object(40, 700),        object(12, 701), object(40, 701), object(30, 800),
                                              object(50, 700, false), object(60, 999), object(12, 700)};
  EXPECT_EQ(resourceCells(sprites, cat), (std::vector<int>{12, 40}));
  EXPECT_TRUE(resourceCells(sprites, {}).empty()) << "without the catalogue nothing is known";
}

// Cell 5 is marked depleted and cell 1 has an explicit false, which must draw like no entry at
// all. Cells 999 and -1 lie outside the 4 by 4 map and must be skipped without reading past its
// cells.
TEST(Reveal, DiamondsGreenOrRed) {
  const maps::Map m = testkit::FlatMap(4, 4);
  view::Batch b;
  ASSERT_TRUE(b.Pack());
  // Cell 1's diamond is centred on (53, 0), cell 5's on (79.5, 13.5); the
  // camera moves the map 20 down.
  drawResourceMarkers(b, m, {1, 5, 999, -1}, {{5, true}, {1, false}}, {.x = 0, .y = 20, .scale = 1});
  const imaging::Image img =
      testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, 140, 60);
  EXPECT_EQ(img.At(53, 20), (imaging::RGBA{58, 150, 52, 255})) << "a resource";
  EXPECT_EQ(img.At(79, 33), (imaging::RGBA{150, 42, 30, 255})) << "a depleted resource";
  // A diamond reaches 26.5 sideways and 13.5 up from its centre, so the middle of cell 1's upper
  // left edge is (53 - 13.25, 20 - 6.75), about (39, 13). Only lower bounds are checked, as the
  // line may blend with what lies around it.
  const imaging::RGBA edge = img.At(39, 13);
  EXPECT_GE(edge.R, 170) << "the light outline on the upper left edge";
  EXPECT_GE(edge.G, 250);
  // Cell 1's diamond ends at y 33.5, well above this point.
  EXPECT_EQ(img.At(53, 45), (imaging::RGBA{0, 0, 0, 255})) << "an unmarked cell";
}

}  // namespace
}  // namespace hud
