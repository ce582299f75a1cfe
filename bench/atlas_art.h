// The art of a map screen for the atlas benchmarks, shared by the
// benchmark program and the first-pack child it starts.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "native/view/batch.h"
#include "testkit/png.h"

namespace bench {

// The art of a map screen of n tiles in the proportions of a busy map:
// glyphs of the interface font, scenery pieces of the map and recoloured
// characters (2000, 1500 and 200 of 3,700). Above 3,700 tiles the scenery
// and characters are cut smaller, so that the map keeps the area of the
// 3,700-tile one and still fits one atlas.
struct art {
  std::vector<imaging::Image> glyphs, scenery;
  std::vector<std::shared_ptr<const actors::Deferred>> characters;
};

inline constexpr int realisticTiles = 3700;

inline art makeArt(int n) {
  art out;
  const double cut = n > realisticTiles ? std::sqrt(double(realisticTiles) / n) : 1;
  auto scaled = [&](int v) { return std::max(4, int(v * cut)); };
  const auto glyphs = uint32_t(int64_t(n) * 2000 / realisticTiles);
  const auto characters = uint32_t(int64_t(n) * 200 / realisticTiles);
  const uint32_t scenery = uint32_t(n) - glyphs - characters;
  for (uint32_t i = 0; i < glyphs; ++i) out.glyphs.push_back(testkit::PatternImage(6 + int(i % 9), 14, i + 1));
  for (uint32_t i = 0; i < scenery; ++i) {
    out.scenery.push_back(
        testkit::PatternImage(scaled(40 + int(i * 37 % 90)), scaled(30 + int(i * 53 % 110)), 50000 + i));
  }
  for (uint32_t i = 0; i < characters; ++i) {
    auto d = std::make_shared<actors::Deferred>();
    const int w = scaled(60), h = scaled(100);
    d->Base = testkit::PatternImage(w, h, 90000 + i);
    for (uint32_t p = 0; p < uint32_t(w * h); p += 3) d->Pixels.push_back({p, {0xFF102030u, 0, 0}, {0x00FF00u, 0, 0}});
    out.characters.push_back(d);
  }
  return out;
}

inline const art& mapArt(int n) {
  static std::map<int, art> made;
  auto it = made.find(n);
  if (it == made.end()) it = made.emplace(n, makeArt(n)).first;
  return it->second;
}

inline void stageCharacters(view::Batch& b, const art& a, std::vector<view::TileRef>& staged) {
  for (const auto& c : a.characters) staged.push_back(b.Add(actors::Picture(c), 0, 0));
}

// Stages a whole map screen the way the world loop does on its first
// atlas: the interface, then the map's scenery, both pinned, then the
// characters.
inline void stageMap(view::Batch& b, const art& a, std::vector<view::TileRef>& staged) {
  b.EnableDyes();
  for (const auto& g : a.glyphs) staged.push_back(b.Add(g, 0, 0));
  b.PinUI();
  for (const auto& s : a.scenery) staged.push_back(b.Add(s, 0, 0));
  b.Pin();
  stageCharacters(b, a, staged);
}

// The part of the atlas that no picture covers, shared pictures counted once.
inline double waste(const view::Batch& b, const std::vector<view::TileRef>& staged) {
  double used = 0;
  for (const auto& t : staged) {
    if (!t->shared) used += double(t->rect.Dx()) * t->rect.Dy();
  }
  return 1 - used / (double(b.Atlas.Width()) * b.Atlas.Height());
}

}  // namespace bench
