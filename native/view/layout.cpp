// The skyline and shelf layouts.
#include "native/view/layout.h"

#include <xxhash.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "native/view/pack_work.h"

namespace view {
namespace {

void sortByHeight(std::span<TileRef> tiles) {
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const TileRef& a, const TileRef& b) { return a->Image.Height() > b->Image.Height(); });
}

// Only plain pictures whose rows follow each other without gaps are shared.
bool shareable(const actors::Picture& p) { return !p.None() && !p.AsDeferred() && p.Base().Stride() == p.Width() * 4; }

uint64_t pixelHash(const imaging::Image& img) {
  return XXH3_64bits(img.Data(), size_t(img.Width()) * size_t(img.Height()) * 4);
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

namespace {

// A picture's size and the hash of its middle row: identical pictures
// agree on it, and different pictures seldom do, even where they have
// transparent margins.
uint64_t sampleKey(const imaging::Image& img) {
  const uint64_t size = uint64_t(uint32_t(img.Width())) << 32 | uint32_t(img.Height());
  if (img.Width() <= 0 || img.Height() <= 0) return size;
  const size_t row = size_t(img.Width()) * 4;
  return XXH3_64bits_withSeed(img.Data() + size_t(img.Height() / 2) * row, row, size);
}

// The pixel hash of every shareable tile that another shareable tile of
// the call agrees with on its sample key (only those can be shared), 0 for
// the others (a picture whose hash is 0 is therefore never shared; it is
// still drawn). The hashes read every byte of those pictures, so they are
// taken on a few threads at once.
std::vector<uint64_t> shareHashes(std::span<const TileRef> tiles) {
  std::vector<uint64_t> keys(tiles.size());
  std::unordered_map<uint64_t, int> seen;
  for (size_t i = 0; i < tiles.size(); ++i) {
    if (!shareable(tiles[i]->Image)) continue;
    keys[i] = sampleKey(tiles[i]->Image.Base());
    ++seen[keys[i]];
  }
  std::vector<size_t> wanted;
  size_t bytes = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const actors::Picture& p = tiles[i]->Image;
    if (shareable(p) && seen[keys[i]] > 1) {
      wanted.push_back(i);
      bytes += size_t(p.Width()) * size_t(p.Height()) * 4;
    }
  }
  std::vector<uint64_t> hashes(tiles.size());
  const size_t parts = workParts(bytes);
  splitWork(parts, [&](size_t part) {
    for (size_t k = part; k < wanted.size(); k += parts) hashes[wanted[k]] = pixelHash(tiles[wanted[k]]->Image.Base());
  });
  return hashes;
}

}  // namespace

// Tiles are placed in boxes one pixel wider and taller than their
// pictures, the free pixel at the left and top; the box to the right or
// below a tile starts with its own free pixel, so that neighbours share
// one free pixel between them. A region ends with one free row below its
// lowest box, so that two regions are two free rows apart. Neighbouring
// spans of the skyline never have the same height: the right one of two
// such spans could never be chosen over the left one. Tiles of one height
// are placed widest first (the span stays sorted by height alone), which
// leaves fewer narrow gaps for the later, lower tiles.
int skylineLayout(std::span<TileRef> tiles, int width, int startRow) {
  sortByHeight(tiles);
  for (const TileRef& t : tiles) {
    if (width < t->Image.Width() + 2) return width + 1;
  }
  std::vector<size_t> order(tiles.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const actors::Picture &pa = tiles[a]->Image, &pb = tiles[b]->Image;
    return pa.Height() != pb.Height() ? pa.Height() > pb.Height() : pa.Width() > pb.Width();
  });
  const std::vector<uint64_t> hashes = shareHashes(tiles);
  std::vector<span> sky{{0, startRow}, {width, 0}};
  std::unordered_map<uint64_t, const Tile*> seen;
  int reached = startRow;
  bool placed = false;
  for (const size_t n : order) {
    const TileRef& t = tiles[n];
    const int w = t->Image.Width(), h = t->Image.Height();
    t->shared = false;
    if (hashes[n] != 0) {
      auto it = seen.find(hashes[n]);
      if (it != seen.end() && it->second->rect.Dx() == w && it->second->rect.Dy() == h &&
          samePixels(it->second->Image.Base(), t->Image.Base())) {
        t->rect = it->second->rect;
        t->shared = true;
        continue;
      }
      seen[hashes[n]] = t.get();
    }

    int best = reached + 1;
    size_t chosen = 0;
    for (size_t k = 0; k < sky.size() && sky[k].x + w + 2 <= width; ++k) {
      const int end = sky[k].x + w + 1;
      int cand = sky[k].y;
      for (size_t j = k + 1; j < sky.size() && sky[j].x < end && cand < best; ++j) cand = std::max(cand, sky[j].y);
      if (cand < best) {
        best = cand;
        chosen = k;
      }
      if (best == startRow) break;
    }
    const int x = sky[chosen].x, top = best + h + 1;
    t->rect = base::Rectangle::Rect(x + 1, best + 1, x + 1 + w, best + 1 + h);
    reached = std::max(reached, top);
    placed = true;

    const int end = x + w + 1;
    size_t i = chosen + 1;
    while (sky[i].x < end) ++i;  // the closing span at x = width stops it
    if (sky[i].x > end) {
      if (sky[i - 1].y != top) sky.insert(sky.begin() + ptrdiff_t(i), span{end, sky[i - 1].y});
    } else if (sky[i].y == top && i + 1 < sky.size()) {
      ++i;  // the span right of the box has its height: one span now
    }
    sky[chosen] = {x, top};
    sky.erase(sky.begin() + ptrdiff_t(chosen) + 1, sky.begin() + ptrdiff_t(i));
    if (chosen > 0 && sky[chosen - 1].y == top) sky.erase(sky.begin() + ptrdiff_t(chosen));
  }
  return placed ? reached + 1 : startRow;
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
