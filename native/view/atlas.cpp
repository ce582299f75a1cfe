// Reading atlas pixels, from memory or, once the atlas let go of it, from
// where the pixels went; the hit mask; placing the recolouring records.
#include "native/view/atlas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace view {

namespace {

size_t maskWords(int width) { return (size_t(width) + 63) / 64; }

// One row's hit bits: bit x % 64 of word x / 64 is set where pixel x has an
// alpha of at least HitAlpha.
void maskRow(const uint8_t* row, int width, uint64_t* out) {
  int x = 0;
#if defined(__SSE2__)
  // Sixteen alphas at a time: moved to the low byte of each pixel, packed
  // to bytes and compared (unsigned: the larger of a and the threshold is a).
  const __m128i least = _mm_set1_epi8(char(HitAlpha));
  for (; x + 64 <= width; x += 64) {
    uint64_t word = 0;
    for (int part = 0; part < 4; ++part) {
      const auto* p = reinterpret_cast<const __m128i*>(row + size_t(x + part * 16) * 4);
      const __m128i a = _mm_srli_epi32(_mm_loadu_si128(p), 24), b = _mm_srli_epi32(_mm_loadu_si128(p + 1), 24);
      const __m128i c = _mm_srli_epi32(_mm_loadu_si128(p + 2), 24), d = _mm_srli_epi32(_mm_loadu_si128(p + 3), 24);
      const __m128i alpha = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
      const __m128i hit = _mm_cmpeq_epi8(_mm_max_epu8(alpha, least), alpha);
      word |= uint64_t(uint32_t(_mm_movemask_epi8(hit))) << (part * 16);
    }
    out[x / 64] = word;
  }
#endif
  for (; x < width; x += 64) {
    const int to = std::min(width, x + 64);
    uint64_t word = 0;
    for (int i = x; i < to; ++i) word |= uint64_t(row[size_t(i) * 4 + 3] >= HitAlpha) << (i - x);
    out[x / 64] = word;
  }
}

}  // namespace

size_t DyeCount(std::span<const DyeRun> runs) {
  size_t n = 0;
  for (const DyeRun& run : runs) n += run.Records.size();
  return n;
}

size_t WriteDyes(std::span<const DyeRun> runs, actors::Dye* out) {
  actors::Dye* next = out;
  for (const DyeRun& run : runs) {
    const uint64_t inverse = run.Inverse();
    for (const actors::Dye& rec : run.Records) {
      uint32_t at = 0;
      if (!run.Place(rec.Index, inverse, at)) continue;
      *next = rec;
      next->Index = at;
      ++next;
    }
  }
  return size_t(next - out);
}

void ApplyDyes(std::span<uint8_t> pixels, std::span<const DyeRun> runs) {
  const size_t count = pixels.size() / 4;
  for (const DyeRun& run : runs) {
    const uint64_t inverse = run.Inverse();
    for (const actors::Dye& rec : run.Records) {
      uint32_t at = 0;
      if (run.Place(rec.Index, inverse, at) && at < count) rec.Apply(pixels.data() + size_t(at) * 4);
    }
  }
}

const uint8_t* Atlas::wholeRows() const {
  if (Empty()) return nullptr;
  if (mem_ && held_ == 0) return mem_->data();
  if (!away_ || !away_->reader) return nullptr;
  std::lock_guard lock(away_->mu);
  if (!away_->whole) {
    const size_t stride = size_t(Stride());
    // The device holds every row of an uploaded atlas as drawn on the
    // screen, the rows this atlas holds recoloured.
    const int top = away_->uploaded ? height_ : Held();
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
    const size_t at = size_t(y) * maskWords(width_) + size_t(x) / 64;
    if (at >= away_->mask->size()) return false;
    const uint64_t word = (*away_->mask)[at];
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
  // The rows from `keep` on stay; the mask covers the others: those above
  // held_ from the mask they had, the rest from their pixels.
  const int keep = std::clamp(takeOver_, held_, height_);
  const size_t above = words * size_t(held_);
  std::shared_ptr<const std::vector<uint64_t>> mask;
  if (keep == held_ && held_ > 0 && away_ && away_->mask && away_->mask->size() >= above) {
    mask = away_->mask;  // nothing new to mask: shared as it is
  } else {
    auto bits = std::make_shared<std::vector<uint64_t>>(words * size_t(keep));
    const size_t inherited = held_ > 0 && away_ && away_->mask ? std::min(away_->mask->size(), above) : 0;
    if (inherited > 0) std::memcpy(bits->data(), away_->mask->data(), inherited * sizeof(uint64_t));
    for (int y = held_; y < keep; ++y) {
      maskRow(mem_->data() + stride * size_t(y), width_, bits->data() + words * size_t(y));
    }
    mask = std::move(bits);
  }
  auto next = std::make_shared<elsewhere>();
  next->reader = std::move(reader);
  next->uploaded = true;
  next->mask = std::move(mask);
  away_ = std::move(next);
  const bool alone = mem_.use_count() == 1;
  if (keep < height_) {
    const size_t from = stride * size_t(keep), to = stride * size_t(height_);
    if (alone && mem_->capacity() >= UnclearedAllocator<uint8_t>::mappedBytes) {
      // The pages above the kept rows and those of the room beyond them go
      // back to the system; the memory stays for the next rebuild to write
      // in place.
      base::sys::ReleasePages(mem_->data(), from);
      base::sys::ReleasePages(mem_->data() + to, mem_->capacity() - to);
    } else {
      // Copies share this memory (or it is too small to map): the kept
      // rows go into memory of their own, untouched above them, with the
      // same room to grow in.
      auto own = std::make_shared<AtlasBytes>();
      own->reserve(mem_->capacity());
      own->resize(to);
      std::memcpy(own->data() + from, mem_->data() + from, to - from);
      mem_ = std::move(own);
    }
    held_ = keep;
    return;
  }
  // The memory goes back to the system, not to the packer's spare, when
  // this was its last holder: letting go of it is the point.
  if (alone) {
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
