// What the draw batch hands to the renderer, defined once here and read by
// the renderer as is:
// - the atlas: 8-bit RGBA with premultiplied alpha, origin (0, 0), rows
//   exactly 4 x width bytes apart, top row first; pixels outside the tiles
//   are transparent;
// - the number of top rows that are unchanged since the previous atlas
//   (Batch::KeptRows);
// - the recolouring records, left where the pictures keep them: a DyeRun a
//   picture (actors::Dye records of seven little-endian 32-bit words, Index
//   a pixel of the picture's place, and where that place lies), at most
//   MaxDyes records in all;
// - the vertex list: VertexFloats floats a vertex (x, y, u, v, r, g, b, a;
//   u and v in 0..1 of the atlas width and height, tints in 0..1),
//   QuadVertices vertices a quad; an alpha of ActorMarker or ObjectMarker
//   marks a highlighted character or object instead of an opacity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <vector>

#include "internal/base/geom.h"
#include "internal/base/system.h"
#include "internal/imaging/image.h"
#include "native/actors/dye.h"

namespace view {

inline constexpr int VertexFloats = 8;
inline constexpr int QuadVertices = 6;
inline constexpr float ActorMarker = -1.0f;
inline constexpr float ObjectMarker = -2.0f;
inline constexpr size_t MaxDyes = 524'288;
inline constexpr int MaxAtlasSide = 8192;

// One picture's recolouring records and its place in the atlas. Copying
// hundreds of thousands of records into a list of atlas indices cost a
// rebuild more than drawing its pictures did, so the pack hands over the
// picture's own records and whoever applies them places each one (Place,
// WriteDyes) on the way. The records stay valid while the batch that
// packed them keeps its tiles.
struct DyeRun {
  // Index: y * Width + x within the place.
  std::span<const actors::Dye> Records;
  // The atlas pixel index of the place's top-left corner.
  uint32_t Origin = 0;
  // The place's size, Width below 2^16, and the atlas's width.
  uint32_t Width = 1;
  uint32_t Rows = 0;
  uint32_t AtlasWidth = 0;

  // Index / Width as a multiplication (Place): exact for every 32-bit index
  // while Width is below 2^16, and far cheaper than dividing for the
  // hundreds of thousands of records of a crowded map.
  uint64_t Inverse() const { return (uint64_t(1) << 48) / Width + 1; }
  // The atlas pixel index of a record's pixel, given Inverse(); false when
  // the record lies below the place (it would write outside it).
  bool Place(uint32_t index, uint64_t inverse, uint32_t& at) const {
    const auto row = uint32_t((static_cast<unsigned __int128>(index) * inverse) >> 48);
    at = Origin + row * AtlasWidth + (index - row * Width);
    return row < Rows;
  }
};

// Records that name atlas pixels already (y * width + x of the whole atlas)
// as one run.
inline DyeRun AtlasRun(std::span<const actors::Dye> records, int width, int height) {
  return {records, 0, uint32_t(width), uint32_t(height), uint32_t(width)};
}

// The records of every run in all.
size_t DyeCount(std::span<const DyeRun> runs);
// Writes the records of the runs, in order, with atlas pixel indices into
// `out` (room for DyeCount of them), leaving out those outside their place;
// returns how many it wrote.
size_t WriteDyes(std::span<const DyeRun> runs, actors::Dye* out);
// Recolours, in order, the pixels of a tight atlas of the runs' width that
// the records name; records beyond its pixels are skipped.
void ApplyDyes(std::span<uint8_t> pixels, std::span<const DyeRun> runs);

// Allocates without clearing: packing writes every byte of the rows an
// atlas uses, so clearing them first would only cost time. An atlas's
// megabytes come straight from the system in large pages where it grants
// them: a fresh process would otherwise fault its first atlas in 4 KiB at
// a time, which took longer than packing it.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
  static constexpr size_t mappedBytes = size_t(2) << 20;

  UnclearedAllocator() = default;
  template <class U>
  UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  T* allocate(size_t n) {
    if (n < mappedBytes / sizeof(T)) return std::allocator<T>::allocate(n);
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    void* p = base::sys::MapPages(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) {
    if (n < mappedBytes / sizeof(T)) return std::allocator<T>::deallocate(p, n);
    base::sys::UnmapPages(p, n * sizeof(T));
  }
};
// The pixel memory of an atlas.
using AtlasBytes = std::vector<uint8_t, UnclearedAllocator<uint8_t>>;

// Where an atlas's pixels live once it let go of its own copy: the device
// it was uploaded to.
class AtlasReader {
 public:
  virtual ~AtlasReader() = default;
  // Rows top..top+rows-1 of the atlas of that size, as tight rows of
  // 4 x width bytes, into `into`.
  virtual base::Result<> Read(int width, int height, int top, int rows, std::span<uint8_t> into) const = 0;
};

// An atlas pixel of at least this alpha counts for a hit.
inline constexpr uint8_t HitAlpha = 29;

// The packed atlas. Its pixel memory is shared by reference count; the
// batch writes into it only while no other holder exists, so a copy of an
// Atlas stays valid for as long as it is kept.
//
// Once uploaded, an atlas may let go of its pixels (Drop): hits then read a
// mask of a bit a pixel, and what reads pixels (At, Copy, Restore) reads
// them back from the device, once. The rows a same-map rebuild takes over
// (those below the pinned ones) stay: the device holds them recoloured, and
// a rebuild needs their colours before recolouring. An atlas packed on top
// of a dropped one holds only the rows it drew itself and those it took
// over; the rows above Held() are the device's (the renderer keeps them).
class Atlas {
 public:
  Atlas() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return width_ * 4; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // First byte of the top-left pixel of the memory held; null when empty or
  // dropped. The rows above Held() are not in it.
  const uint8_t* Pixels() const { return Empty() || !mem_ ? nullptr : mem_->data(); }
  // All Height() rows of that memory; empty when empty or dropped.
  std::span<const uint8_t> Bytes() const {
    return Pixels() ? std::span<const uint8_t>(mem_->data(), size_t(Stride()) * height_) : std::span<const uint8_t>();
  }
  // The first row whose pixels Pixels() holds: 0 for a whole atlas; once
  // dropped, the first row below the pinned ones (Height() when none).
  int Held() const { return Pixels() ? held_ : height_; }
  imaging::RGBA At(int x, int y) const;
  // Whether the pixel's alpha is at least HitAlpha; false outside.
  bool Visible(int x, int y) const;
  // A fresh picture of the atlas pixels inside r (clipped to the atlas).
  imaging::Image Copy(const base::Rectangle& r) const;
  bool SharesMemory(const Atlas& o) const { return away_ && away_ == o.away_; }
  // Atlas pixels (inner square of the white tile that Rect, Line and Fill
  // sample) around any point of which the filters read only opaque pixels:
  // a triangle whose atlas coordinates all lie within it, at full tint
  // alpha, covers what lay under it. Empty when the atlas has none.
  const base::Rectangle& Opaque() const { return opaque_; }

  // Lets go of the pixel memory but for the rows below the pinned ones:
  // from now on the reader (the device the atlas was uploaded to, which
  // must keep it until the atlas is replaced) has the pixels. Hits keep
  // working from a mask made here. Copies of this Atlas made before keep
  // their memory.
  void Drop(std::shared_ptr<const AtlasReader> reader);
  // Brings every row back into memory of its own (of a dropped atlas, as
  // the device holds them, recoloured), for a new renderer to upload; false
  // when they cannot be read.
  base::Result<> Restore();
  // Bytes of the hit mask, 0 while the atlas holds its pixels.
  size_t MaskBytes() const;

 private:
  friend class Batch;
  // What an atlas shares with the ones packed on top of it and with its
  // copies: the device, the mask of the rows not held, and rows read back.
  struct elsewhere {
    std::shared_ptr<const AtlasReader> reader;
    // Whether the atlas was dropped: the device then holds every row.
    bool uploaded = false;
    // A bit a pixel (alpha at least HitAlpha), (width + 63) / 64 words a
    // row, for the rows above held_.
    std::shared_ptr<const std::vector<uint64_t>> mask;
    std::mutex mu;
    // Every row, read back the first time a reader asked for one not held.
    std::unique_ptr<AtlasBytes> whole;
  };
  // Every row's pixels, read back once when some are not held; null when
  // they cannot be read.
  const uint8_t* wholeRows() const;
  // The pixel row y from memory held, else null.
  const uint8_t* heldRow(int y) const {
    return mem_ && y >= held_ && y < height_ ? mem_->data() + size_t(y) * size_t(Stride()) : nullptr;
  }

  std::shared_ptr<AtlasBytes> mem_;
  int width_ = 0;
  int height_ = 0;
  int held_ = 0;
  // The first row a same-map rebuild may take over, which Drop keeps.
  int takeOver_ = MaxAtlasSide;
  base::Rectangle opaque_;
  std::shared_ptr<elsewhere> away_;
};

}  // namespace view
