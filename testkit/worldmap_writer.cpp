/*
 * Paints a small world map and writes it where the artwork folder keeps it. DefaultWorldMap fills
 * a description, a test may alter it, and WriteWorldMap turns it into text tables and PNG files.
 * The public painters return the same pictures that the writer stores, so a test can compare what
 * it sees with them. Colours and shapes are computed from coordinates and ids alone, so the same
 * description gives the same pictures each time.
 */
#include "testkit/worldmap_writer.h"

#include <cstdlib>
#include <stdexcept>

#include "internal/base/format.h"

namespace testkit {

namespace {

imaging::MutableImage canvas(int w, int h) {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h));
  // Throwing here ends the test with the image error, so the painters need no error results of
  // their own.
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
      // Above y 80 lie two rows of six cells, 40 pixels wide, numbered 0 to 11; below come rows of
      // ten, 24 pixels wide, from 12 on. Pixel (50, 45) is in cell 6 + 1 = 7 and pixel (50, 110)
      // in cell 12 + 10 + 2 = 24. The min keeps a sheet wider than 240 from running into the next
      // row's numbers.
      const int cell = y < 80 ? (y / 40) * 6 + std::min(x / 40, 5) : 12 + ((y - 80) / 24) * 10 + x / 24;
      // The remainder is taken before the sum, so cell 7 gets red 40 + 49 = 89, green 200 - 35 =
      // 165 and blue 90 + 21 = 111.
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
  // In C++ the remainder of a negative number is negative, hence the second step: region (-1, 0)
  // gives -37, then 27, and region (-1, -1) gives -96, then -32, then 32.
  const int shade = int((r.x * 37 + r.y * 59) % 64 + 64) % 64;
  for (int y = 0; y < art.regionHeight; ++y) {
    for (int x = 0; x < art.regionWidth; ++x) {
      // Red runs from 0 at the left edge to 255 at the right, green likewise from top to bottom;
      // the max avoids a division by zero for a picture one pixel wide or high.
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

imaging::Image WorldMapIcon(int64_t id) {
  imaging::MutableImage m = canvas(32, 32);
  // Icon 1 becomes (127, 159, 63); the remainders keep each channel within a byte for ids from
  // zero up.
  const imaging::RGBA c{uint8_t(60 + id * 67 % 190), uint8_t(200 - id * 41 % 150), uint8_t(40 + id * 23 % 200), 255};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Distances are measured from pixel centres, hence the 0.5, which makes the disc symmetric
      // about the middle of the picture.
      const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
      if (dx * dx + dy * dy <= 15.5 * 15.5) m.Set(x, y, c);
    }
  }
  return m.Freeze();
}

imaging::Image WorldMapNeedle() {
  imaging::MutableImage m = canvas(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 8; x < 56; ++x) {
      // The shaft is five rows thick, from 30 to 34. The head starts at x 40 with a half height of
      // 8 and narrows to the single row 32 at x 55.
      const int half = x < 40 ? 2 : (56 - x) / 2;
      if (std::abs(y - 32) <= half)
        m.Set(x, y, x < 40 ? imaging::RGBA{90, 90, 90, 255} : imaging::RGBA{200, 30, 30, 255});
    }
  }
  return m.Freeze();
}

WorldMapArt DefaultWorldMap() {
  WorldMapArt a;
  // The map ids must agree with those in the areas and hints below, or a row would point at a map
  // without a place.
  a.places = {{10340, 0, 0, 0}, {10341, 0, 1, 0}, {10342, 0, 2, 0}};
  a.regions = {{0, 0}, {-1, 0}, {-1, -1}};
  a.areas =
      "map\t10340\t1\tVillage\t//Place\n"
      "map\t10341\t2\tChamps\tLisière\n"
      "map\t10342\t1\tVillage\tMaison\n"
      "mask\t0\t1\t0\t0\t40\t23\n"
      "mask\t0\t2\t40\t0\t80\t23\n";
  // The same world and area pairs as in the mask rows above; the rows span 40 x 23, the size of
  // the mask pictures written.
  a.masks = {{0, 1}, {0, 2}};
  a.hints =
      "1\tAteliers\t10340\t1\tAtelier du tailleur\n"
      "2\tDonjons\t10341\t2\tTerrier\n"
      "3\tPortails\t10342\t3\tPortail de la maison\n";
  // One row for each id in icons, so a new icon needs a row here too.
  a.bounds = "1 -8 -8 16 16\n2 -8 -8 16 16\n3 -8 -8 16 16\n420 -8 -8 16 16\n421 -8 -8 16 16\n";
  a.icons = {1, 2, 3, 420, 421};
  return a;
}

void WriteWorldMap(const FixtureTree& tree, const WorldMapArt& art) {
  std::string places;
  for (const WorldMapPlace& p : art.places) places += base::Sprintf("%d %d %d %d\n", p.map, p.world, p.x, p.y);
  // WriteArt takes paths within the artwork folder, while WritePNG takes them from the tree's
  // root, which is why the picture paths below are spelled out in full.
  tree.WriteArt("worldmap/regions.txt", places);
  for (size_t k = 0; k < art.regions.size(); ++k) {
    const WorldMapRegion& r = art.regions[k];
    tree.WritePNG(base::Sprintf("outils/native-cache/worldmap/%d/%d_%d.png", art.world, r.x, r.y),
                  k < art.regionColours.size() ? solid(art.regionWidth, art.regionHeight, art.regionColours[k])
                                               : WorldMapRegionImage(art, r));
  }
  tree.WriteArt(base::Sprintf("worldmap/%d/notes.txt", art.world), "not a region\n");
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorer.png", frame());
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorerFlag.png", WorldMapFlag());
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorerSelectRectangle.png", WorldMapSelect());
  tree.WritePNG("outils/native-cache/worldmap/MapControls.png", controls(art.controlsWidth, art.controlsHeight));
  // An empty text means no file at all, which lets a test set up a missing table rather than an
  // empty one.
  if (!art.areas.empty()) tree.WriteArt("worldmap/areas.tsv", art.areas);
  for (const WorldMapMask& k : art.masks) {
    tree.WritePNG(base::Sprintf("outils/native-cache/worldmap/areas/%d_%d.png", k.world, k.area),
                  solid(40, 23, {255, 255, 255, 255}));
  }
  if (!art.dungeons.empty()) tree.WriteArt("worldmap/dungeons.tsv", art.dungeons);
  tree.WritePNG("outils/native-cache/worldmap/DungeonParchment.png", solid(400, 300, {196, 170, 120, 255}));
  tree.WritePNG("outils/native-cache/worldmap/UI_MapExplorerRectangle.png", solid(38, 22, {90, 60, 30, 255}));
  if (!art.hints.empty()) tree.WriteArt("worldmap/hints.tsv", art.hints);
  if (!art.bounds.empty()) tree.WriteArt("worldmap/hint-bounds.tsv", art.bounds);
  for (int64_t id : art.icons) {
    tree.WritePNG(base::Sprintf("outils/native-cache/worldmap/icons/%d.png", id), WorldMapIcon(id));
  }
  if (art.compass) {
    imaging::MutableImage back = canvas(64, 64);
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
        if (dx * dx + dy * dy <= 31.5 * 31.5) back.Set(x, y, {230, 214, 170, 255});
      }
    }
    tree.WritePNG("outils/native-cache/hud/UI_BannerCompassBack.png", back.Freeze());
    tree.WritePNG("outils/native-cache/hud/UI_BannerCompassArrow.png", WorldMapNeedle());
    // This picture is fully transparent but still present, so loading it succeeds and drawing it
    // shows nothing.
    tree.WritePNG("outils/native-cache/hud/UI_BannerCompassNoArrow.png", solid(64, 64, {0, 0, 0, 0}));
  }
}

}  // namespace testkit
