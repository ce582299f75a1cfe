// Packing: the white tile and the fallback font, the pinned and unpinned
// layouts, the atlas memory and drawing the tiles into it.
//
// Atlas memory is never cleared as a whole: drawing writes every row below
// the kept ones, the pictures where tiles lie and zeros between them. So
// the memory of a dropped atlas can serve the next one as it is, without
// the page faults and clearing of fresh memory.
#include "native/view/batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "native/fontart/font.h"
#include "native/view/layout.h"
#include "native/view/pack_work.h"

namespace view {
namespace {

constexpr size_t rowBytes = size_t(MaxAtlasSide) * 4;
// Spare rows reserved with a pinned atlas, so that the next one can grow
// in place.
constexpr int spareRows = 512;
// Smaller memory comes back from the allocator cheaply enough.
constexpr size_t spareAtLeast = size_t(1) << 20;

// The memory of the atlas dropped last, kept for the next pack. Atlases
// are dropped on any thread (the renderer may hold the last copy).
struct spareMemory {
  std::mutex mu;
  std::unique_ptr<AtlasBytes> bytes;
};

// Never destroyed: an atlas may be dropped while the program exits.
spareMemory& spare() {
  static spareMemory* s = new spareMemory;
  return *s;
}

void giveBack(AtlasBytes* m) {
  std::unique_ptr<AtlasBytes> owned(m);
  if (owned->capacity() < spareAtLeast) return;
  spareMemory& s = spare();
  std::lock_guard lock(s.mu);
  std::swap(s.bytes, owned);  // the one dropped before is freed on the way out
}

// Memory made ready for the next pack on a thread of its own; never
// destroyed, as the spare.
struct preparing {
  std::mutex mu;
  std::thread worker;
};

preparing& prepared() {
  static preparing* p = new preparing;
  return *p;
}

// Waits for memory being made ready: once there, it is the spare.
void awaitPrepared() {
  preparing& p = prepared();
  std::thread worker;
  {
    std::lock_guard lock(p.mu);
    worker = std::move(p.worker);
  }
  if (worker.joinable()) worker.join();
}

// Memory for size bytes with room for reserve bytes: the spare when it
// holds enough without being far larger, else new memory. Its bytes are
// left as they are.
std::shared_ptr<AtlasBytes> atlasMemory(size_t size, size_t reserve) {
  awaitPrepared();
  reserve = std::max(reserve, size);
  std::unique_ptr<AtlasBytes> m;
  {
    spareMemory& s = spare();
    std::lock_guard lock(s.mu);
    if (s.bytes && s.bytes->capacity() >= reserve && s.bytes->capacity() / 2 <= reserve) m = std::move(s.bytes);
  }
  if (!m) {
    m = std::make_unique<AtlasBytes>();
    m->reserve(reserve);
  }
  m->resize(size);
  return std::shared_ptr<AtlasBytes>(m.release(), giveBack);
}

// Copies one assembled row into the atlas. The atlas is far larger than
// the caches and written once, so streaming stores spare reading each of
// its lines in before it is overwritten.
void putRow(uint8_t* to, const uint8_t* from, size_t n) {
#if defined(__SSE2__)
  if (reinterpret_cast<uintptr_t>(to) % 16 == 0) {
    size_t i = 0;
    for (; i + 64 <= n; i += 64) {
      const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(from + i));
      const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(from + i + 16));
      const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(from + i + 32));
      const __m128i d = _mm_load_si128(reinterpret_cast<const __m128i*>(from + i + 48));
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), a);
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 16), b);
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 32), c);
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i + 48), d);
    }
    std::memcpy(to + i, from + i, n - i);
    return;
  }
#endif
  std::memcpy(to, from, n);
}

// Writes rows top to bottom - 1 of the atlas: each tile's picture where it
// lies and zeros everywhere else. A band of rows at a time is assembled in
// a buffer that stays in the cache, tile by tile so that each picture is
// read front to back, and then streamed into the atlas, which is so
// written once, front to back. The tiles do not overlap.
void drawBands(uint8_t* atlas, int width, int top, int bottom, std::vector<const Tile*> tiles) {
  constexpr int band = 8;
  std::sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) { return a->rect.Min.Y < b->rect.Min.Y; });
  const size_t stride = size_t(width) * 4;
  struct alignas(64) rows {
    uint8_t bytes[band][rowBytes];
  };
  const auto buffer = std::make_unique_for_overwrite<rows>();
  std::vector<const Tile*> across;  // the tiles within the current band, left to right
  size_t next = 0;
  for (int y0 = top; y0 < bottom; y0 += band) {
    const int y1 = std::min(y0 + band, bottom);
    std::erase_if(across, [y0](const Tile* t) { return t->rect.Max.Y <= y0; });
    for (; next < tiles.size() && tiles[next]->rect.Min.Y < y1; ++next) {
      if (tiles[next]->rect.Max.Y > y0) across.push_back(tiles[next]);
    }
    std::sort(across.begin(), across.end(), [](const Tile* a, const Tile* b) { return a->rect.Min.X < b->rect.Min.X; });
    for (int y = y0; y < y1; ++y) std::memset(buffer->bytes[y - y0], 0, stride);
    for (const Tile* t : across) {
      const base::Rectangle& r = t->rect;
      const imaging::Image& src = t->Image.Base();
      const int w = std::min(r.Dx(), src.Width());
      const int from = std::max(y0, r.Min.Y), to = std::min({y1, r.Max.Y, r.Min.Y + src.Height()});
      for (int y = from; y < to; ++y) {
        std::memcpy(buffer->bytes[y - y0] + size_t(r.Min.X) * 4,
                    src.Data() + size_t(y - r.Min.Y) * size_t(src.Stride()), size_t(w) * 4);
      }
    }
    for (int y = y0; y < y1; ++y) putRow(atlas + size_t(y) * stride, buffer->bytes[y - y0], stride);
  }
#if defined(__SSE2__)
  _mm_sfence();  // the streamed rows are seen by whoever reads the atlas next
#endif
}

// Fewer bytes of rows than a thread's start is worth (on a busy machine,
// its wait for a processor).
constexpr size_t smallRows = size_t(1) << 20;

// drawBands over a few threads, each writing its own share of the rows.
void drawRows(uint8_t* atlas, int width, int top, int bottom, const std::vector<const Tile*>& tiles) {
  const size_t bytes = size_t(std::max(0, bottom - top)) * size_t(width) * 4;
  const size_t parts = workParts(bytes);
  // Work a thread of its own would not pay for runs here.
  if (parts == 1 && bytes < smallRows) {
    if (bytes > 0) drawBands(atlas, width, top, bottom, tiles);
    return;
  }
  const int share = (bottom - top + int(parts) - 1) / int(parts);
  splitWork(parts, [&](size_t part) {
    const int from = top + int(part) * share, to = std::min(bottom, from + share);
    std::vector<const Tile*> mine;
    for (const Tile* t : tiles) {
      if (t->rect.Min.Y < to && t->rect.Max.Y > from) mine.push_back(t);
    }
    drawBands(atlas, width, from, to, std::move(mine));
  });
}

// One picture for every batch, so that a rebuild finds it in place.
const imaging::Image& whitePicture() {
  static const imaging::Image white = [] {
    auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 4, 4));
    std::memset(m->Data(), 255, 4 * 4 * 4);
    return m->Freeze();
  }();
  return white;
}

}  // namespace

void PrepareAtlasMemory(int rows) {
  if (rows <= 0) return;
  rows = std::min(rows, MaxAtlasSide);
  awaitPrepared();
  preparing& p = prepared();
  std::lock_guard lock(p.mu);
  p.worker = std::thread([rows] {
    try {
      // The room an atlas of that many rows asks for with its spare rows.
      const size_t want = size_t(rows) * rowBytes;
      auto m = std::make_unique<AtlasBytes>();
      m->reserve(size_t(std::min(rows + spareRows, MaxAtlasSide)) * rowBytes);
      m->resize(want);
      // A write a page has the system provide each page now, not while
      // the pack writes its rows.
      for (size_t i = 0; i < want; i += 4096) (*m)[i] = 0;
      spareMemory& s = spare();
      std::lock_guard lock(s.mu);
      std::swap(s.bytes, m);
    } catch (const std::bad_alloc&) {
      // The pack then asks for its memory itself.
    }
  });
}

base::Result<> Batch::addFallbackFont() {
  TRY_ASSIGN(const fontart::Font font, fontart::Fallback());
  auto glyphs = std::make_shared<GlyphMap>();
  for (const auto& [c, g] : font) (*glyphs)[c] = {Add(g.Image, g.X, g.Y), g.Advance};
  letters = std::move(glyphs);
  fallbackLetters = true;
  return {};
}

base::Result<> Batch::Pack() {
  white = Add(whitePicture(), 0, 0);
  if (!letters) TRY(addFallbackFont());
  if (fixed > 0 && packPinned()) return {};
  return packUnpinned(fixed > 0);
}

// False when the pinned layout overflows; the pinned parts are then given up.
bool Batch::packPinned() {
  std::span<TileRef> all(tiles);
  if (ui > 0 && uiRows == 0) uiRows = skylineLayout(all.subspan(0, size_t(ui)), MaxAtlasSide, 0);
  const int kept = rows;
  if (reused < fixed) {
    rows = uiRows;
    if (ui < fixed) rows = skylineLayout(all.subspan(size_t(ui), size_t(fixed - ui)), MaxAtlasSide, uiRows);
  }
  if (reused == fixed && keepPlaces()) return true;
  previousPlaces.clear();
  const int n = skylineLayout(all.subspan(size_t(fixed)), MaxAtlasSide, rows);
  if (n <= MaxAtlasSide) {
    allocatePinned(n, kept);
    keptRows = std::min(kept, rows);
    laidRows = n - rows;
    drawTiles(size_t(reused));
    return true;
  }
  if (!prefix.Empty()) {
    for (int i = 0; i < reused; ++i) tiles[size_t(i)]->Image = prefix.Copy(tiles[size_t(i)]->rect);
    prefix = {};
  }
  fixed = rows = ui = uiRows = 0;
  return false;
}

// A same-map rebuild: the unpinned tiles that show a picture placed in the
// previous atlas take its place there, the others take a place gone below
// the rows of the last full layout where they fit (the rows earlier
// rebuilds added) or are placed below the previous atlas, and the places
// of pictures gone are cleared. The renderer keeps every row of the
// previous atlas but for those places (Patches), and only the pictures
// drawn into them or below have their recolouring forwarded. False, with
// nothing drawn, when
// nothing was placed before, when the new pictures do not fit, or when the
// unpinned rows would grow to more than twice those of the last full
// layout (new pictures go into rows of their own, below the rows the
// renderer keeps) or the places gone would take more than a quarter of the
// kept ones: a full layout then packs them tightly again.
bool Batch::keepPlaces() {
  std::vector<placed> before = std::move(previousPlaces);
  previousPlaces.clear();
  if (before.empty() || previousHeight <= rows || prefix.width_ != MaxAtlasSide) return false;
  std::unordered_map<const void*, size_t> byPicture;
  std::vector<std::shared_ptr<const actors::Deferred>> alive(before.size());
  for (size_t i = 0; i < before.size(); ++i) {
    alive[i] = before[i].dyed.lock();
    const void* key = alive[i] ? static_cast<const void*>(alive[i].get()) : before[i].plain.Data();
    if (key) byPicture.emplace(key, i);
  }
  auto same = [&](const actors::Picture& p, size_t i) {
    if (p.AsDeferred()) return alive[i] == p.AsDeferred();
    const imaging::Image &a = before[i].plain, &b = p.Base();
    return !alive[i] && a.SharesBuffer(b) && a.Data() == b.Data() && a.Width() == b.Width() &&
           a.Height() == b.Height() && a.Stride() == b.Stride();
  };
  std::vector<size_t> match(tiles.size(), before.size());
  std::vector<TileRef> fresh;
  for (size_t i = size_t(fixed); i < tiles.size(); ++i) {
    const actors::Picture& p = tiles[i]->Image;
    const void* key = p.AsDeferred() ? static_cast<const void*>(p.AsDeferred().get()) : p.Base().Data();
    auto it = key ? byPicture.find(key) : byPicture.end();
    if (it != byPicture.end() && same(p, it->second)) {
      match[i] = it->second;
    } else if (p.None()) {
      tiles[i]->rect = {};
      tiles[i]->shared = false;
    } else {
      fresh.push_back(tiles[i]);
    }
  }
  // A place is gone when no kept tile uses it; tiles that shared one place
  // each noted it.
  std::vector<bool> used(before.size());
  std::vector<base::Rectangle> usedRects;
  for (size_t i = size_t(fixed); i < tiles.size(); ++i) {
    if (match[i] < before.size()) usedRects.push_back(before[match[i]].rect);
  }
  auto byCorner = [](const base::Rectangle& a, const base::Rectangle& b) {
    return std::tie(a.Min.Y, a.Min.X) < std::tie(b.Min.Y, b.Min.X);
  };
  std::sort(usedRects.begin(), usedRects.end(), byCorner);
  for (size_t i = 0; i < before.size(); ++i) {
    used[i] = std::binary_search(usedRects.begin(), usedRects.end(), before[i].rect, byCorner);
  }
  // The places gone from row `from` on, each given to the largest fresh
  // picture that fits it (a place holds a picture at its top-left corner);
  // the other fresh pictures are placed below the previous atlas. First
  // only the places below the laid rows are taken, which keeps the rows the
  // renderer holds; when that would call for a full layout, any place gone
  // is, so that the renderer takes the rows from the highest one anew
  // rather than all of the unpinned ones.
  const std::vector<bool> usedBefore = used;
  const std::vector<TileRef> freshBefore = fresh;
  std::vector<std::pair<Tile*, base::Rectangle>> into;  // a fresh tile and the place it takes
  auto place = [&](int from) {
    used = usedBefore;
    fresh = freshBefore;
    into.clear();
    std::vector<size_t> free;
    for (size_t i = 0; i < before.size(); ++i) {
      if (!used[i] && before[i].rect.Min.Y >= from) free.push_back(i);
    }
    if (!free.empty() && !fresh.empty()) {
      std::stable_sort(fresh.begin(), fresh.end(), [](const TileRef& a, const TileRef& b) {
        return int64_t(a->Image.Width()) * a->Image.Height() > int64_t(b->Image.Width()) * b->Image.Height();
      });
      std::vector<TileRef> rest;
      for (TileRef& t : fresh) {
        const int w = t->Image.Width(), h = t->Image.Height();
        size_t best = free.size();
        int64_t bestArea = INT64_MAX;
        for (size_t k = 0; k < free.size(); ++k) {
          const base::Rectangle& r = before[free[k]].rect;
          const int64_t area = int64_t(r.Dx()) * r.Dy();
          if (r.Dx() >= w && r.Dy() >= h && area < bestArea && !used[free[k]]) {
            best = k;
            bestArea = area;
          }
        }
        if (best == free.size()) {
          rest.push_back(std::move(t));
          continue;
        }
        const base::Rectangle& r = before[free[best]].rect;
        // Every entry of that place (tiles that shared it each noted it) is taken.
        for (size_t k : free) used[k] = used[k] || before[k].rect == r;
        into.emplace_back(t.get(), r);
      }
      fresh = std::move(rest);
    }
    int n = previousHeight;
    if (!fresh.empty()) n = std::max(n, skylineLayout(fresh, MaxAtlasSide, previousHeight - 1));
    int64_t kept = 0, gone = 0;
    for (size_t i = 0; i < before.size(); ++i) {
      (used[i] ? kept : gone) += int64_t(before[i].rect.Dx() + 1) * (before[i].rect.Dy() + 1);
    }
    return n <= MaxAtlasSide && n - rows <= 2 * laidRows && gone * 4 <= kept ? n : 0;
  };
  int n = place(rows + laidRows);
  if (n == 0) n = place(rows);
  if (n == 0) return false;

  std::set<std::pair<int, int>> taken;  // the corners of the places given out
  for (size_t i = size_t(fixed); i < tiles.size(); ++i) {
    if (match[i] == before.size()) continue;
    Tile& t = *tiles[i];
    const placed& was = before[match[i]];
    t.rect = was.rect;
    t.dye = was.dye;
    t.shared = !taken.insert({was.rect.Min.X, was.rect.Min.Y}).second;  // a second tile of the same pixels
  }
  // The rows from the highest place taken over on change; a kept tile that
  // reaches across that row moves it up to its own top.
  int changed = previousHeight;
  for (auto& [t, r] : into) {
    t->rect = base::Rectangle::Rect(r.Min.X, r.Min.Y, r.Min.X + t->Image.Width(), r.Min.Y + t->Image.Height());
    t->shared = false;
    changed = std::min(changed, r.Min.Y);
  }
  for (bool moved = !into.empty(); moved;) {
    moved = false;
    for (size_t i = size_t(fixed); i < tiles.size(); ++i) {
      const base::Rectangle& r = tiles[i]->rect;
      if (match[i] < before.size() && r.Min.Y < changed && r.Max.Y > changed) {
        changed = r.Min.Y;
        moved = true;
      }
    }
  }
  // Rows from `changed` on that the previous atlas no longer holds are
  // drawn again from the pictures, every tile there with them.
  const bool fromPictures = prefix.Held() > changed;
  allocatePinned(n, previousHeight);
  if (fromPictures) {
    keptRows = changed;
    Atlas.held_ = std::min(Atlas.held_, changed);
    drawTiles(size_t(fixed), changed);
    return true;
  }
  // Every other row of the previous atlas stays on the device as it is,
  // the kept tiles recoloured there: only the places gone are written
  // again, cleared or with a new picture.
  keptRows = previousHeight;
  const size_t stride = size_t(MaxAtlasSide) * 4;
  for (size_t i = 0; i < before.size(); ++i) {
    if (used[i]) continue;
    const base::Rectangle& r = before[i].rect;
    for (int y = r.Min.Y; y < r.Max.Y; ++y) {
      std::memset(Atlas.mem_->data() + size_t(y) * stride + size_t(r.Min.X) * 4, 0, size_t(r.Dx()) * 4);
    }
    patches.push_back(r);
  }
  uint8_t* atlas = Atlas.mem_->data();
  for (auto& [t, r] : into) {
    const imaging::Image& src = t->Image.Base();
    for (int y = r.Min.Y; y < r.Max.Y; ++y) {
      uint8_t* row = atlas + size_t(y) * stride + size_t(r.Min.X) * 4;
      // The picture, then zeros for the rest of the place (it was larger).
      const size_t w = y - r.Min.Y < src.Height() ? size_t(src.Width()) * 4 : 0;
      if (w > 0) std::memcpy(row, src.Data() + size_t(y - r.Min.Y) * size_t(src.Stride()), w);
      std::memset(row + w, 0, size_t(r.Dx()) * 4 - w);
    }
    patches.push_back(r);
  }
  // Tiles that shared a place each noted it.
  std::sort(patches.begin(), patches.end(), byCorner);
  patches.erase(std::unique(patches.begin(), patches.end()), patches.end());
  std::vector<Tile*> placedAbove;
  for (auto& [t, r] : into) placedAbove.push_back(t);
  drawTiles(size_t(fixed), previousHeight, placedAbove);
  return true;
}

// The unpinned tiles as placed, for the next same-map rebuild; before their
// pictures are let go.
void Batch::notePlaces() {
  places.clear();
  if (fixed == 0) return;
  for (size_t i = size_t(fixed); i < tiles.size(); ++i) {
    const Tile& t = *tiles[i];
    if (t.rect.Empty() || t.Image.None()) continue;
    const auto& d = t.Image.AsDeferred();
    places.push_back({d, d ? imaging::Image() : t.Image.Base(), t.rect, t.dye});
  }
}

base::Result<> Batch::packUnpinned(bool skyline) {
  for (int w = 1024; w <= MaxAtlasSide; w *= 2) {
    const int h = skyline ? skylineLayout(tiles, w, 0) : shelfLayout(tiles, w, 0);
    if (h > w) continue;
    prefix = {};
    Atlas.mem_ = atlasMemory(size_t(w) * size_t(h) * 4, 0);
    Atlas.width_ = w;
    Atlas.height_ = h;
    Atlas.held_ = 0;
    Atlas.takeOver_ = h;  // no rebuild takes over unpinned rows
    Atlas.away_ = std::make_shared<Atlas::elsewhere>();
    drawTiles(0);
    return {};
  }
  return base::Fail("map artwork exceeds 8192px atlas");
}

// Rows kept from the prefix stay as they are; drawing writes the rest. Of
// a prefix that let go of its pixels (or of some of its rows), the rows it
// does not hold stay with the device, which keeps them: the new atlas does
// not hold them either, and hits find them in the prefix's mask.
void Batch::allocatePinned(int n, int kept) {
  const size_t keep = size_t(kept) * rowBytes, want = size_t(n) * rowBytes;
  const int held = prefix.Empty() ? 0 : std::min(prefix.Held(), kept);
  std::shared_ptr<AtlasBytes> mem;
  // In place only when nothing else holds the memory: tiles, views and
  // earlier batches never see their pixels change under them.
  if (take && prefix.mem_ && prefix.mem_.use_count() == 1 && prefix.width_ == MaxAtlasSide &&
      prefix.mem_->capacity() >= want && prefix.mem_->size() >= keep) {
    mem = std::move(prefix.mem_);
    mem->resize(want);  // within the capacity: no reallocation
  } else {
    mem = atlasMemory(want, ui > 0 ? size_t(std::min(n + spareRows, MaxAtlasSide)) * rowBytes : 0);
    if (prefix.Pixels() && prefix.width_ == MaxAtlasSide && size_t(held) * rowBytes < keep) {
      const size_t from = size_t(held) * rowBytes;
      std::memcpy(mem->data() + from, prefix.mem_->data() + from, std::min(keep, prefix.Bytes().size()) - from);
    }
  }
  auto away = std::make_shared<Atlas::elsewhere>();
  if (held > 0 && prefix.away_) {
    away->reader = prefix.away_->reader;
    away->mask = prefix.away_->mask;
  }
  prefix = {};
  Atlas.mem_ = std::move(mem);
  Atlas.width_ = MaxAtlasSide;
  Atlas.height_ = n;
  Atlas.held_ = held;
  Atlas.takeOver_ = rows;
  Atlas.away_ = std::move(away);
}

// The tiles from `from` on lie below the rows kept from the prefix, which
// end one row below the lowest of the tiles before `from`.
// Tiles that lie above top (kept in place by keepPlaces) are left as they
// are, with their recolouring, but for those keepPlaces drew into places
// gone there (placedAbove): their pixels are in place, their recolouring
// not yet (t.dye empty, their picture deferred). By default top is the row
// below the tiles before `from`.
void Batch::drawTiles(size_t from, int top, std::span<Tile* const> placedAbove) {
  auto drawnHere = [&](const Tile& t) { return !t.shared && t.rect.Min.Y >= top; };
  auto dyedHere = [&](const Tile& t) {
    return drawnHere(t) ||
           (!t.shared && !t.rect.Empty() && std::find(placedAbove.begin(), placedAbove.end(), &t) != placedAbove.end());
  };
  if (top < 0) {
    top = 0;
    for (size_t i = 0; i < from; ++i) top = std::max(top, tiles[i]->rect.Max.Y + 1);
  }
  std::vector<const Tile*> drawn;
  drawn.reserve(tiles.size() - from);
  for (size_t i = from; i < tiles.size(); ++i) {
    if (drawnHere(*tiles[i]) && !tiles[i]->rect.Empty()) drawn.push_back(tiles[i].get());
  }
  // Forwarding hands over where the records lie, touching no atlas pixel;
  // recolouring on the CPU waits for the rows.
  forwarded = DyeCount(Dyes);
  std::vector<Tile*> later;
  for (size_t i = from; i < tiles.size(); ++i) {
    Tile& t = *tiles[i];
    if (!dyedHere(t)) continue;
    const auto& d = t.Image.AsDeferred();
    if (d && !t.rect.Empty() && int(i) >= fixed && gpuDyes && forwarded + d->Pixels.size() <= MaxDyes) {
      drawTile(t, true);
    } else {
      later.push_back(&t);
    }
  }
  drawRows(Atlas.mem_->data(), Atlas.width_, std::min(top, Atlas.height_), Atlas.height_, drawn);
  for (Tile* t : later) drawTile(*t, false);
  notePlaces();
  for (size_t i = from; i < tiles.size(); ++i) tiles[i]->Image = {};
  white->rect = {{white->rect.Min.X + 1, white->rect.Min.Y + 1}, {white->rect.Max.X - 1, white->rect.Max.Y - 1}};
  // The filters read at most one pixel beyond a sampled point, and the
  // white picture is opaque one pixel around its inner square.
  Atlas.opaque_ = white->rect;
}

// The picture is in place (drawRows); its recolouring is applied here or
// forwarded to Dyes.
void Batch::drawTile(Tile& t, bool mayForward) {
  const base::Rectangle& r = t.rect;
  t.dye = nullptr;
  const auto& d = t.Image.AsDeferred();
  if (!d || r.Empty()) return;
  const bool forward = mayForward && gpuDyes && forwarded + d->Pixels.size() <= MaxDyes;
  const DyeRun run{d->Pixels, uint32_t(size_t(r.Min.Y) * size_t(Atlas.width_) + size_t(r.Min.X)), uint32_t(r.Dx()),
                   uint32_t(r.Dy()), uint32_t(Atlas.width_)};
  if (!forward) {
    ApplyDyes(std::span<uint8_t>(Atlas.mem_->data(), Atlas.mem_->size()), {&run, 1});
    return;
  }
  t.dye = d;
  Dyes.push_back(run);
  forwarded += d->Pixels.size();
}

}  // namespace view
