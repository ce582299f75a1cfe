#include "tools/demoworld/demo_world.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "testkit/demo_server.h"
#include "testkit/fixture_tree.h"
#include "tools/demoworld/banner_art.h"
#include "tools/demoworld/figures.h"
#include "tools/demoworld/hud_pictures.h"
#include "tools/demoworld/start.h"
#include "tools/demoworld/poses.h"
#include "tools/demoworld/sounds.h"

namespace demoworld {

namespace {

constexpr int width = 15, height = 17, stride = 2 * width - 1;

// Full rows hold width cells, the rows between them width - 1; the grid
// position (row, col) names a cell of a full row, the half row below it
// when half is set.
int cellAt(int row, int col, bool half = false) { return row * stride + (half ? width : 0) + col; }

struct place {
  int row = 0, col = 0;
  bool half = false;
};

place placeOf(int i) {
  const int r = i / stride, k = i % stride;
  return k < width ? place{r, k, false} : place{r, k - width, true};
}

// A map of open ground on base level 7, then shaped cell by cell.
testkit::RuntimeMap openMap(int64_t id, int x, const std::function<void(int, place, maps::Cell&)>& shape) {
  testkit::RuntimeMap m;
  m.id = id;
  m.width = width;
  m.height = height;
  m.x = x;
  m.key = "demo world";
  m.cells.resize(size_t(width * height + (width - 1) * (height - 1)));
  for (size_t i = 0; i < m.cells.size(); ++i) {
    maps::Cell& c = m.cells[i];
    c.Active = c.Walkable = c.LineOfSight = true;
    c.Level = 7;
    c.Slope = 1;
    c.Movement = 4;
    c.Ground = testkit::RuntimeGrass;
    shape(int(i), placeOf(int(i)), c);
  }
  return m;
}

void block(maps::Cell& c, int object) {
  c.Object2 = object;
  c.Walkable = false;
  c.Movement = 0;
}

void clear(maps::Cell& c) {
  c.Object2 = 0;
  c.Walkable = true;
  c.Movement = 4;
}

// A paved square framed by grass: flower beds in the corners of the paving,
// a tree in its middle and a few more on the grass.
testkit::RuntimeMap square() {
  return openMap(Square, 0, [](int i, place p, maps::Cell& c) {
    const bool border = p.row < 2 || p.row > height - 3 || p.col < 2 || p.col > width - 4;
    if (!border) c.Ground = testkit::RuntimeCobbles;
    const bool bed = (p.row == 3 || p.row == height - 4) && (p.col == 3 || p.col == width - 5);
    if (bed) c.Object1 = testkit::RuntimeFlowers;
    // The old tree in the middle, ringed with flowers.
    const int middle = cellAt(height / 2, width / 2);
    if (i == middle) block(c, testkit::RuntimeTree);
    if (i == middle - width || i == middle - width + 1 || i == middle + width || i == middle + width - 1) {
      c.Object1 = testkit::RuntimeFlowers;
    }
    if (border && !p.half && (p.row * 7 + p.col * 3) % 11 == 0) {
      block(c, testkit::RuntimeTree);
      // The trees round the square are ash trees to gather.
      c.Interactive = true;
    }
    if (border && p.half && (i * 5) % 17 == 0) c.Object1 = testkit::RuntimeBush;
  });
}

// Tilled soil in rows of crops on both sides of a grass lane.
testkit::RuntimeMap field() {
  return openMap(Field, 1, [](int, place p, maps::Cell& c) {
    if (p.row == height / 2 || p.row == 0 || p.row == height - 1) return;
    c.Ground = testkit::RuntimeSoil;
    if (!p.half && p.col % 2 == 0) c.Object1 = testkit::RuntimeCrop;
  });
}

// A wooden floor inside four walls, with an open doorway in the south wall.
testkit::RuntimeMap house() {
  return openMap(House, 2, [](int, place p, maps::Cell& c) {
    c.Ground = testkit::RuntimeBoards;
    const bool edge = p.row == 0 || p.row == height - 1 || p.col == 0 || (!p.half && p.col == width - 1) ||
                      (p.half && p.col == width - 2);
    if (edge && !p.half) block(c, testkit::RuntimeWall);
    if (p.row == 6 && !p.half && p.col > 3 && p.col < 11 && p.col != 7) c.Object1 = testkit::RuntimeFlowers;
  });
}

}  // namespace

testkit::Runtime World() {
  testkit::Runtime r;
  r.maps = {square(), field(), house()};
  // The square's east corner leads to the field and its north side into the
  // house; each way back lands beside the cell it left from.
  const int squareEast = cellAt(8, width - 1), fieldWest = cellAt(8, 0);
  const int squareNorth = cellAt(1, 7), houseDoor = cellAt(height - 1, 7);
  r.exits = {{Square, squareEast, Field, fieldWest + 1},
             {Field, fieldWest, Square, squareEast - 1},
             {Square, squareNorth, House, houseDoor - stride},
             {House, houseDoor, Square, squareNorth + stride}};
  for (const testkit::RuntimeExit& e : r.exits) {
    for (auto [map, cell] : {std::pair{e.map, e.cell}, std::pair{e.toMap, e.toCell}}) {
      clear(r.maps[size_t(map - Square)].cells[size_t(cell)]);
    }
  }
  clear(r.maps[0].cells[StartCell]);
  // The house is a dungeon of one floor: the world map shows its room on
  // the parchment instead of the world.
  // The compass and the minimap's regions are the demo's own (banner_art).
  r.worldMap.compass = false;
  r.worldMap.regions.clear();
  r.worldMap.dungeons =
      "view\t40\t30\t320\t240\t400\t300\n" + base::Sprintf("%d\t1\t0\t0\t0\t3\tMaison\tSalle commune\n", House);
  return r;
}

base::Result<> WriteCharacters(const std::filesystem::path& root) {
  const testkit::FixtureTree tree(root);
  for (const Character& c : Characters()) {
    try {
      tree.WriteClient(base::Sprintf("clips/sprites/%d.swf", c.gfx), c.movie);
    } catch (const std::exception& e) {
      return base::Failf("%s", e.what());
    }
    TRY(WritePoses(tree.ArtDir(), c.gfx, c.movie, c.animated));
  }
  return {};
}

base::Result<> Write(const std::filesystem::path& root) {
  try {
    testkit::WriteRuntime(root, World());
    // The square's ash trees join the runtime's interactive objects as a
    // resource (type 1), which the resource reveal marks.
    const testkit::FixtureTree tree(root);
    auto objects = base::ReadFile(tree.ArtDir() / "interactive/objects.tsv");
    if (!objects) return base::Failf("interactive objects: %v", objects.error());
    // Columns: graphic, object id, object type, name, skills.
    tree.WriteArt("interactive/objects.tsv",
                  *objects + base::Sprintf("%d\t%d\t1\tFrêne\t\n", testkit::RuntimeTree, AshTree));
    // What the demo's game server has its NPC say.
    testkit::WriteDemoTexts(root);
  } catch (const std::exception& e) {
    return base::Failf("%s", e.what());
  }
  TRY(WriteBannerArt(root));
  TRY(WriteHUDPictures(root));
  TRY(WriteCharacters(root));
  TRY(WriteSounds(testkit::FixtureTree(root).ArtDir()));
  return WriteStart(root);
}

}  // namespace demoworld
