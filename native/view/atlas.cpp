// Reading atlas pixels, from memory or, once the atlas let go of it, from
// where the pixels went; the hit mask.
#include "native/view/atlas.h"

#include <algorithm>
#include <cstring>

namespace view {

namespace {

size_t maskWords(int width) { return (size_t(width) + 63) / 64; }

}  // namespace

const uint8_t* Atlas::wholeRows() const {
  if (Empty()) return nullptr;
  if (mem_ && held_ == 0) return mem_->data();
  if (!away_ || !away_->reader) return nullptr;
  std::lock_guard lock(away_->mu);
  if (!away_->whole) {
    const size_t stride = size_t(Stride());
    const int top = Held();
    auto m = std::make_unique<AtlasBytes>();
    m->resize(stride * size_t(height_));
    if (!away_->reader->Read(width_, height_, 0, top, std::span<uint8_t>(m->data(), stride * size_t(top)))) {
      return nullptr;
    }
    if (top < height_) std::memcpy(m->data() + stride * top, mem_->data() + stride * top, stride * (height_ - top));
    away_->whole = std::move(m);
  }
  return away_->whole->data();
}

imaging::RGBA Atlas::At(int x, int y) const {
  if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* row = heldRow(y);
  if (!row) {
    const uint8_t* all = wholeRows();
    if (!all) return {};
    row = all + size_t(y) * size_t(Stride());
  }
  const uint8_t* p = row + size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool Atlas::Visible(int x, int y) const {
  if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  if (const uint8_t* row = heldRow(y)) return row[size_t(x) * 4 + 3] >= HitAlpha;
  if (away_ && away_->mask) {
    const uint64_t word = (*away_->mask)[size_t(y) * maskWords(width_) + size_t(x) / 64];
    return (word >> (x % 64)) & 1;
  }
  return At(x, y).A >= HitAlpha;
}

imaging::Image Atlas::Copy(const base::Rectangle& r) const {
  const base::Rectangle clip = r.Intersect(base::Rectangle::Rect(0, 0, width_, height_));
  if (clip.Empty()) return {};
  const uint8_t* from = clip.Min.Y >= Held() ? mem_->data() : wholeRows();
  if (!from) return {};
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, clip.Dx(), clip.Dy()));
  for (int y = 0; y < clip.Dy(); ++y) {
    std::memcpy(m->Row(y), from + size_t(clip.Min.Y + y) * size_t(Stride()) + size_t(clip.Min.X) * 4,
                size_t(clip.Dx()) * 4);
  }
  return m->Freeze();
}

void Atlas::Drop(std::shared_ptr<const AtlasReader> reader) {
  if (Empty() || !mem_) return;
  const size_t words = maskWords(width_), stride = size_t(Stride());
  auto mask = std::make_shared<std::vector<uint64_t>>(words * size_t(height_));
  if (held_ > 0 && away_ && away_->mask) {
    const std::vector<uint64_t>& above = *away_->mask;
    std::memcpy(mask->data(), above.data(), std::min(above.size(), words * size_t(held_)) * sizeof(uint64_t));
  }
  for (int y = held_; y < height_; ++y) {
    const uint8_t* row = mem_->data() + stride * size_t(y);
    uint64_t* out = mask->data() + words * size_t(y);
    for (size_t w = 0; w < words; ++w) {
      const int from = int(w * 64), to = std::min(width_, from + 64);
      uint64_t bits = 0;
      for (int x = from; x < to; ++x) bits |= uint64_t(row[size_t(x) * 4 + 3] >= HitAlpha) << (x - from);
      out[w] = bits;
    }
  }
  auto next = std::make_shared<elsewhere>();
  next->reader = std::move(reader);
  next->mask = std::move(mask);
  away_ = std::move(next);
  // The memory goes back to the system, not to the packer's spare, when
  // this was its last holder: letting go of it is the point.
  if (mem_.use_count() == 1) {
    mem_->clear();
    mem_->shrink_to_fit();
  }
  mem_.reset();
  held_ = height_;
}

base::Result<> Atlas::Restore() {
  if (Empty() || (mem_ && held_ == 0)) return {};
  if (!wholeRows()) return base::Fail("atlas: the pixels cannot be read back");
  std::shared_ptr<AtlasBytes> all;
  {
    std::lock_guard lock(away_->mu);
    all = std::move(away_->whole);
  }
  if (!all) return base::Fail("atlas: the pixels cannot be read back");
  mem_ = std::move(all);
  held_ = 0;
  return {};
}

size_t Atlas::MaskBytes() const {
  return away_ && away_->mask && held_ > 0 ? away_->mask->size() * sizeof(uint64_t) : 0;
}

}  // namespace view
