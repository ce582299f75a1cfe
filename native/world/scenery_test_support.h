// What the scenery tests share: a runtime folder whose map 10340 carries
// animated props, a well, a resource and a workshop, with their pictures,
// timelines and catalogue rows; and the scenery of that map built and
// packed as the atlas build does it, without a game record.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "native/maps/maps.h"
#include "native/world/runtime_test_support.h"
#include "native/world/scenery.h"
#include "testkit/art_writer.h"
#include "testkit/fixture_tree.h"

namespace worldtest {

// Graphics and cells of the scenery world.
inline constexpr int animatedBush = 10;
inline constexpr int variantCrop = 30;
inline constexpr int wellGfx = 7519;
inline constexpr int ashTree = 7500;
inline constexpr int workshopGfx = 50;
inline constexpr int bushCells[] = {100, 102};
inline constexpr int cropCells[] = {104, 105, 106, 107};
inline constexpr int groundBushCell = 108;
inline constexpr int wellCell = 200;
inline constexpr int ashCell = 210;
inline constexpr int workshopCell = 230;

// An opaque picture of w x h.
inline imaging::Image solid(int w, int h) {
  std::vector<testkit::Dot> dots;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) dots.push_back({x, y, {90, 60, 30, 255}});
  }
  return testkit::DotImage(w, h, dots);
}

// A timeline of the frame numbers; picture n is n + 1 pixels wide, so a
// tile's width tells its frame.
inline void writeTimeline(const testkit::FixtureTree& tree, int gfx, const std::vector<int>& numbers) {
  std::string text = "0 0";
  for (int n : numbers) {
    text += " " + std::to_string(n);
    tree.WritePNG(base::Sprintf("outils/native-cache/props/%d/%d.png", gfx, n), solid(n + 1, 2));
  }
  tree.WriteArt(base::Sprintf("props/%d/timeline.txt", gfx), text + "\n");
}

inline testkit::Runtime sceneryRuntime() {
  testkit::Runtime r = openRuntime();
  std::vector<maps::Cell>& cells = r.maps[0].cells;
  for (maps::Cell& c : cells) c.Object1 = 0;
  for (int c : bushCells) cells[size_t(c)].Object1 = animatedBush;
  for (int c : cropCells) cells[size_t(c)].Object1 = variantCrop;
  cells[groundBushCell].Ground = animatedBush;
  for (auto [cell, gfx] : {std::pair{wellCell, wellGfx}, {ashCell, ashTree}, {workshopCell, workshopGfx}}) {
    cells[size_t(cell)].Object2 = gfx;
    cells[size_t(cell)].Interactive = true;
    cells[size_t(cell)].Walkable = false;
    cells[size_t(cell)].Movement = 0;
  }
  return r;
}

inline void writeSceneryArt(const std::filesystem::path& root) {
  testkit::FixtureTree tree(root);
  for (int gfx : {wellGfx, ashTree, workshopGfx}) {
    tree.WritePNG(base::Sprintf("outils/native-cache/o/%d.png", gfx), solid(8, 8));
    tree.WriteArt(base::Sprintf("o/%d.txt", gfx), "-4 -8\n");
  }
  tree.WritePNG("outils/native-cache/g/10.png", solid(8, 4));
  tree.WriteArt("g/10.txt", "-4 -2\n");
  writeTimeline(tree, animatedBush, {0, 1, 2, 1});
  writeTimeline(tree, variantCrop, {0, 1, 2, 3, 4});
  std::vector<int> well;
  for (int k = 0; k < 19; ++k) well.push_back(k);
  writeTimeline(tree, wellGfx, well);
  writeTimeline(tree, ashTree, {0, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
  tree.WriteArt("interactive/skills.tsv",
                "102\t1\t7519\tPuiser\tPuits\t\n"
                "101\t2\t50\tScier\tBûcheron\t\n"
                "45\t2\t50\tRéparer\tBûcheron\t\n"
                "6\t2\t7500\tCouper\tBûcheron\t\n"
                "7\t2\t7500\tTailler\tBûcheron\tN?V:X\n"
                "8\t2\t7500\tÉcorcer\tBûcheron\t!N?V:X\n");
  tree.WriteArt("interactive/objects.tsv",
                "7519\t2\t84\tPuits\t102\n"
                "50\t3\t7\tAtelier\t101,45\n"
                "7500\t1\t1\tFrêne\t6,7,8\n");
}

// The scenery of map 10340 of the scenery world, drawn at scale 1 from the
// window's corner, with the state of an offline player on that map.
class sceneryWorld {
 public:
  sceneryWorld() : rt_(sceneryRuntime()) {
    writeSceneryArt(rt_.root());
    auto loaded = interactive::Load(art);
    if (!loaded) throw std::runtime_error(loaded.error().Message());
    objects = std::move(*loaded);
    auto m = maps::Load(client, 10340);
    if (!m) throw std::runtime_error(m.error().Message());
    map = std::move(*m);
    state.Map = 10340;
    build();
  }
  // The scenery build and the atlas packing of a repack.
  void build() {
    view::Batch b;
    missing = decor.addScenery(b, sprites, &map, exits, objects, client, art);
    if (auto r = b.Pack(); !r) throw std::runtime_error(r.error().Message());
    batch = std::move(b);
  }
  const world::sprite& at(int cell, int layer) const {
    for (const world::sprite& s : sprites) {
      if (s.Cell == cell && s.Layer == layer) return s;
    }
    throw std::runtime_error(base::Sprintf("no sprite on cell %d layer %d", cell, layer));
  }
  view::TileRef frame(const world::sprite& s, base::Time now) const { return decor.objectFrame(s, state, now); }
  std::filesystem::path root() const { return rt_.root(); }

  // The folders as the client's default options name them.
  const std::filesystem::path client = "outils/Brenlo-1.29.1";
  const std::filesystem::path art = "outils/native-cache";
  interactive::Catalog objects;
  maps::Map map;
  travel::Table exits;
  online::State state;
  world::sceneryArt decor;
  std::vector<world::sprite> sprites;
  view::Batch batch;
  int missing = 0;

 private:
  runtimeFolder rt_;
};

// The timeline frame a tile shows (its width less one); -1 for none.
inline int frameOf(const view::TileRef& t) { return t ? t->rect.Dx() - 1 : -1; }

}  // namespace worldtest
