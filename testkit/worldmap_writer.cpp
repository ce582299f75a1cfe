#include "testkit/worldmap_writer.h"

#include <stdexcept>

#include "internal/base/format.h"

namespace testkit {

namespace {

imaging::MutableImage canvas(int w, int h) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  if (!m) throw std::runtime_error(m.error().Message());
  return std::move(*m);
}

imaging::Image solid(int w, int h, imaging::RGBA c) {
  imaging::MutableImage m = canvas(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) m.Set(x, y, c);
  }
  return m.Freeze();
}

// The toolbar sheet: every control and check cell in a colour of its own.
imaging::Image controls(int w, int h) {
  imaging::MutableImage m = canvas(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int cell = y < 80 ? (y / 40) * 6 + std::min(x / 40, 5) : 12 + ((y - 80) / 24) * 10 + x / 24;
      m.Set(x, y, {uint8_t(40 + cell * 7 % 200), uint8_t(200 - cell * 5 % 180), uint8_t(90 + cell * 3), 255});
    }
  }
  return m.Freeze();
}

// The window frame: a brown border around a lighter face.
imaging::Image frame() {
  imaging::MutableImage m = canvas(742, 432);
  for (int y = 0; y < 432; ++y) {
    for (int x = 0; x < 742; ++x) {
      const bool edge = x < 4 || y < 4 || x >= 738 || y >= 428;
      m.Set(x, y, edge ? imaging::RGBA{96, 70, 40, 255} : imaging::RGBA{213, 207, 170, 255});
    }
  }
  return m.Freeze();
}

}  // namespace

imaging::Image WorldMapRegionImage(const WorldMapArt& art, const WorldMapRegion& r) {
  imaging::MutableImage m = canvas(art.regionWidth, art.regionHeight);
  const int shade = int((r.x * 37 + r.y * 59) % 64 + 64) % 64;
  for (int y = 0; y < art.regionHeight; ++y) {
    for (int x = 0; x < art.regionWidth; ++x) {
      m.Set(x, y,
            {uint8_t(x * 255 / std::max(1, art.regionWidth - 1)), uint8_t(y * 255 / std::max(1, art.regionHeight - 1)),
             uint8_t(128 + shade), 255});
    }
  }
  return m.Freeze();
}

imaging::Image WorldMapFlag() {
  imaging::MutableImage m = canvas(28, 38);
  for (int y = 0; y < 38; ++y) {
    for (int x = 0; x < 28; ++x) {
      if (x < 3) {
        m.Set(x, y, {110, 110, 110, 255});
      } else if (y < 16) {
        m.Set(x, y, {200, 40, 200, 255});
      }
    }
  }
  return m.Freeze();
}

imaging::Image WorldMapSelect() { return solid(40, 23, {255, 255, 255, 255}); }

WorldMapArt DefaultWorldMap() {
  WorldMapArt a;
  a.places = {{10340, 0, 0, 0}, {10341, 0, 1, 0}, {10342, 0, 2, 0}};
  a.regions = {{0, 0}, {-1, 0}, {-1, -1}};
  a.areas =
      "map\t10340\t1\tVillage\t//Place\n"
      "map\t10341\t2\tChamps\tLisière\n"
      "map\t10342\t1\tVillage\tMaison\n"
      "mask\t0\t1\t0\t0\t40\t23\n"
      "mask\t0\t2\t40\t0\t80\t23\n";
  a.masks = {{0, 1}, {0, 2}};
  return a;
}

void WriteWorldMap(const FixtureTree& tree, const WorldMapArt& art) {
  std::string places;
  for (const WorldMapPlace& p : art.places) places += base::Sprintf("%d %d %d %d\n", p.map, p.world, p.x, p.y);
  tree.WriteArt("worldmap/regions.txt", places);
  for (const WorldMapRegion& r : art.regions) {
    tree.WritePNG(base::Sprintf("outils/native-cache/worldmap/%d/%d_%d.png", art.world, r.x, r.y),
                  WorldMapRegionImage(art, r));
  }
  tree.WriteArt(base::Sprintf("worldmap/%d/notes.txt", art.world), "not a region\n");
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorer.png", frame());
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorerFlag.png", WorldMapFlag());
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorerSelectRectangle.png", WorldMapSelect());
  tree.WritePNG("outils/native-cache/worldmap/MapControls.png", controls(art.controlsWidth, art.controlsHeight));
  if (!art.areas.empty()) tree.WriteArt("worldmap/areas.tsv", art.areas);
  for (const WorldMapMask& k : art.masks) {
    tree.WritePNG(base::Sprintf("outils/native-cache/worldmap/areas/%d_%d.png", k.world, k.area),
                  solid(40, 23, {255, 255, 255, 255}));
  }
  if (!art.dungeons.empty()) tree.WriteArt("worldmap/dungeons.tsv", art.dungeons);
}

}  // namespace testkit
