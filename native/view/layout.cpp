// The skyline and shelf layouts.
#include "native/view/layout.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace view {
namespace {

void sortByHeight(std::span<TileRef> tiles) {
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const TileRef& a, const TileRef& b) { return a->Image.Height() > b->Image.Height(); });
}

// Only plain pictures whose rows follow each other without gaps are shared.
bool shareable(const actors::Picture& p) {
  return !p.None() && !p.AsDeferred() && p.Base().Stride() == p.Width() * 4;
}

uint64_t pixelHash(const imaging::Image& img) {
  const uint8_t* p = img.Data();
  const size_t n = size_t(img.Width()) * size_t(img.Height()) * 4;
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h ^ (h >> 29);
}

bool samePixels(const imaging::Image& a, const imaging::Image& b) {
  return a.Bounds().Dx() == b.Bounds().Dx() && a.Bounds().Dy() == b.Bounds().Dy() &&
         std::memcmp(a.Data(), b.Data(), size_t(a.Width()) * size_t(a.Height()) * 4) == 0;
}

struct span {
  int x;
  int y;
};

}  // namespace

int skylineLayout(std::span<TileRef> tiles, int width, int startRow) {
  sortByHeight(tiles);
  std::vector<span> sky{{0, startRow}, {width, 0}};
  std::unordered_map<uint64_t, const Tile*> seen;
  int reached = startRow;
  for (const TileRef& t : tiles) {
    const int w = t->Image.Width(), h = t->Image.Height();
    if (width < w + 2) return width + 1;
    t->shared = false;
    if (shareable(t->Image)) {
      const uint64_t key = pixelHash(t->Image.Base());
      auto it = seen.find(key);
      if (it != seen.end() && it->second->rect.Dx() == w && it->second->rect.Dy() == h &&
          samePixels(it->second->Image.Base(), t->Image.Base())) {
        t->rect = it->second->rect;
        t->shared = true;
        continue;
      }
      seen[key] = t.get();
    }

    int best = reached + 1;
    size_t chosen = 0;
    for (size_t k = 0; k < sky.size() && sky[k].x + w + 2 <= width; ++k) {
      const int end = sky[k].x + w + 2;
      int cand = sky[k].y;
      for (size_t j = k + 1; j < sky.size() && sky[j].x < end && cand < best; ++j) cand = std::max(cand, sky[j].y);
      if (cand < best) {
        best = cand;
        chosen = k;
      }
      if (best == startRow) break;
    }
    const int x = sky[chosen].x;
    t->rect = base::Rectangle::Rect(x + 1, best + 1, x + 1 + w, best + 1 + h);
    reached = std::max(reached, best + h + 2);

    const int end = x + w + 2;
    size_t i = chosen + 1;
    while (sky[i].x < end) ++i;  // the closing span at x = width stops it
    if (sky[i].x > end) {
      sky.insert(sky.begin() + ptrdiff_t(i), span{end, sky[i - 1].y});
    }
    sky[chosen] = {x, best + h + 2};
    sky.erase(sky.begin() + ptrdiff_t(chosen) + 1, sky.begin() + ptrdiff_t(i));
  }
  return reached;
}

int shelfLayout(std::span<TileRef> tiles, int width, int startRow) {
  sortByHeight(tiles);
  int y = startRow + 1, x = 1, shelf = 0;
  for (const TileRef& t : tiles) {
    const int w = t->Image.Width(), h = t->Image.Height();
    if (width < w + 2) return width + 1;
    t->shared = false;
    if (x + w >= width) {
      x = 1;
      y += shelf + 2;
      shelf = 0;
    }
    t->rect = base::Rectangle::Rect(x, y, x + w, y + h);
    shelf = std::max(shelf, h);
    x += w + 2;
  }
  return y + shelf + 1;
}

}  // namespace view
