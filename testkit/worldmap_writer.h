// Writer of the world map's folder of the artwork folder (worldmap/): the
// places of the maps, the region images of one world painted here (with a
// stray file beside them), the window frame and flag art, the toolbar art,
// the areas with their masks and the dungeon table that switches the
// toolbar on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/imaging/image.h"
#include "testkit/fixture_tree.h"

namespace testkit {

struct WorldMapPlace {
  int64_t map = 0;
  int64_t world = 0;
  int64_t x = 0;
  int64_t y = 0;
};

struct WorldMapRegion {
  int64_t x = 0;
  int64_t y = 0;
};

struct WorldMapMask {
  int64_t world = 0;
  int64_t area = 0;
};

struct WorldMapArt {
  std::vector<WorldMapPlace> places;
  // The world whose folder holds the region images.
  int64_t world = 0;
  std::vector<WorldMapRegion> regions;
  // Region image size in pixels; a region covers 15 x 15 maps of 40 x 23.
  int regionWidth = 600;
  int regionHeight = 345;
  // One colour a region, in the order of regions, for solid pictures; the
  // gradient when empty.
  std::vector<imaging::RGBA> regionColours;
  // areas.tsv; none written when empty.
  std::string areas;
  // The mask pictures areas/<world>_<area>.png, 40 x 23 each.
  std::vector<WorldMapMask> masks;
  // dungeons.tsv; none written when empty (the toolbar is then off).
  std::string dungeons = "view\t0\t0\t400\t300\t400\t300\n";
  // hints.tsv and hint-bounds.tsv; none written when empty.
  std::string hints;
  std::string bounds;
  // Hint icons icons/<id>.png: 32 x 32 discs with transparent corners, in a
  // colour of their id.
  std::vector<int64_t> icons;
  // The three banner compass pictures of hud/.
  bool compass = true;
  // MapControls.png size; the window takes 240 x 128 only.
  int controlsWidth = 240;
  int controlsHeight = 128;
};

// The region image at (x, y) as the writer paints it: a gradient that
// differs across the picture and between regions.
imaging::Image WorldMapRegionImage(const WorldMapArt& art, const WorldMapRegion& r);
// The flag art: a grey pole and a magenta cloth (200, 40, 200) on a
// transparent ground, 28 x 38.
imaging::Image WorldMapFlag();
// The map-highlight rectangle: opaque white, 40 x 23.
imaging::Image WorldMapSelect();
// A hint icon: an opaque disc of diameter 32 in a colour of the id, the
// corners transparent.
imaging::Image WorldMapIcon(int64_t id);
// The compass needle: an arrow pointing east (to the right) on a 64 x 64
// transparent ground.
imaging::Image WorldMapNeedle();

// The world map of the default runtime: maps 10340 to 10342 side by side
// in world 0 at (0, 0) to (2, 0), region images (0, 0), (-1, 0) and
// (-1, -1), two areas with a mask each, a hint of category 1 on 10340, of
// 2 on 10341 and of 3 on 10342 with their icons (1, 2, 3) and the prism
// icons 420 and 421.
WorldMapArt DefaultWorldMap();

// Writes art under worldmap/ of the tree's artwork folder.
void WriteWorldMap(const FixtureTree& tree, const WorldMapArt& art);

}  // namespace testkit
