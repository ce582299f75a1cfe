// Packing: the white tile and the fallback font, the pinned and unpinned
// layouts, the atlas memory and drawing the tiles into it.
#include "native/view/batch.h"

#include <cstring>

#include "native/fontart/font.h"
#include "native/view/layout.h"

namespace view {
namespace {

constexpr size_t rowBytes = size_t(MaxAtlasSide) * 4;
// Spare rows reserved with a pinned atlas, so that the next one can grow
// in place.
constexpr int spareRows = 512;

imaging::Image whitePicture() {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 4, 4));
  std::memset(m->Data(), 255, 4 * 4 * 4);
  return m->Freeze();
}

}  // namespace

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
  const int n = skylineLayout(all.subspan(size_t(fixed)), MaxAtlasSide, rows);
  if (n <= MaxAtlasSide) {
    allocatePinned(n, kept);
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

base::Result<> Batch::packUnpinned(bool skyline) {
  for (int w = 1024; w <= MaxAtlasSide; w *= 2) {
    const int h = skyline ? skylineLayout(tiles, w, 0) : shelfLayout(tiles, w, 0);
    if (h > w) continue;
    prefix = {};
    Atlas.mem_ = std::make_shared<std::vector<uint8_t>>(size_t(w) * size_t(h) * 4);
    Atlas.width_ = w;
    Atlas.height_ = h;
    drawTiles(0);
    return {};
  }
  return base::Fail("map artwork exceeds 8192px atlas");
}

void Batch::allocatePinned(int n, int kept) {
  const size_t keep = size_t(kept) * rowBytes, want = size_t(n) * rowBytes;
  std::shared_ptr<std::vector<uint8_t>> mem;
  // In place only when nothing else holds the memory: tiles, views and
  // earlier batches never see their pixels change under them.
  if (take && prefix.mem_ && prefix.mem_.use_count() == 1 && prefix.width_ == MaxAtlasSide &&
      prefix.mem_->capacity() >= want && prefix.mem_->size() >= keep) {
    mem = std::move(prefix.mem_);
    const size_t old = mem->size();
    mem->resize(want);  // within the capacity: no reallocation
    if (std::min(old, want) > keep) std::memset(mem->data() + keep, 0, std::min(old, want) - keep);
  } else {
    mem = std::make_shared<std::vector<uint8_t>>();
    if (ui > 0) mem->reserve(size_t(std::min(n + spareRows, MaxAtlasSide)) * rowBytes);
    mem->resize(want);
    if (!prefix.Empty() && prefix.width_ == MaxAtlasSide) {
      std::memcpy(mem->data(), prefix.mem_->data(), std::min(keep, prefix.Bytes().size()));
    }
  }
  prefix = {};
  Atlas.mem_ = std::move(mem);
  Atlas.width_ = MaxAtlasSide;
  Atlas.height_ = n;
}

void Batch::drawTiles(size_t from) {
  size_t pending = 0;
  for (size_t i = from; i < tiles.size(); ++i) {
    if (const auto& d = tiles[i]->Image.AsDeferred(); d && !tiles[i]->shared) pending += d->Pixels.size();
  }
  if (gpuDyes && pending > 0) Dyes.reserve(Dyes.size() + std::min(pending, MaxDyes));
  for (size_t i = from; i < tiles.size(); ++i) {
    Tile& t = *tiles[i];
    if (!t.shared) drawTile(t, int(i) >= fixed);
    t.Image = {};
  }
  white->rect = {{white->rect.Min.X + 1, white->rect.Min.Y + 1}, {white->rect.Max.X - 1, white->rect.Max.Y - 1}};
}

void Batch::drawTile(Tile& t, bool mayForward) {
  const imaging::Image& src = t.Image.Base();
  const base::Rectangle& r = t.rect;
  uint8_t* atlas = Atlas.mem_->data();
  const size_t stride = size_t(Atlas.Stride());
  const int w = std::min(r.Dx(), src.Width()), h = std::min(r.Dy(), src.Height());
  for (int y = 0; y < h; ++y) {
    std::memcpy(atlas + size_t(r.Min.Y + y) * stride + size_t(r.Min.X) * 4,
                src.Data() + size_t(y) * size_t(src.Stride()), size_t(w) * 4);
  }
  t.dye = nullptr;
  const auto& d = t.Image.AsDeferred();
  if (!d || r.Empty()) return;
  const bool forward = mayForward && gpuDyes && Dyes.size() + d->Pixels.size() <= MaxDyes;
  if (forward) t.dye = d;
  const uint32_t rw = uint32_t(r.Dx()), rh = uint32_t(r.Dy());
  for (const actors::Dye& rec : d->Pixels) {
    const uint32_t row = rec.Index / rw, col = rec.Index % rw;
    if (row >= rh) continue;  // a record outside its picture would write outside the tile
    const size_t at = size_t(r.Min.Y + int(row)) * size_t(Atlas.width_) + size_t(r.Min.X + int(col));
    if (forward) {
      actors::Dye copy = rec;
      copy.Index = uint32_t(at);
      Dyes.push_back(copy);
    } else {
      rec.Apply(atlas + at * 4);
    }
  }
}

}  // namespace view
