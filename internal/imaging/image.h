// Premultiplied RGBA images with bounds whose origin need not be (0,0).
//
// Pixels live in an immutable shared buffer once an image is frozen: an
// Image is a cheap value (a reference to the buffer plus bounds and stride),
// so batches, frames and atlases can share one picture across threads
// without copies and without use-after-free. Build pixels in a MutableImage,
// then Freeze() it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "internal/base/error.h"
#include "internal/base/geom.h"

namespace imaging {

using base::Point;
using base::Rectangle;

// Largest width or height, and largest pixel count, that any decoder or
// constructor accepts (a 10-byte header cannot allocate gigabytes).
inline constexpr int MaxDimension = 16384;
inline constexpr int64_t MaxPixels = int64_t(8192) * 8192;

// Whether an image of w x h fits the limits; the error names the size.
base::Result<> CheckSize(int64_t w, int64_t h);

struct RGBA {
  uint8_t R = 0, G = 0, B = 0, A = 0;
  friend bool operator==(const RGBA&, const RGBA&) = default;
};

class MutableImage;

class Image {
 public:
  Image() = default;  // empty: no pixels, empty bounds
  // The width x height pixels at data, rows stride bytes apart, within a
  // block the caller has filled and shares out among several images; the
  // image keeps the block alive, and shares its buffer only with views of
  // the same pixels.
  static Image InBlock(std::shared_ptr<const uint8_t[]> block, const uint8_t* data, int width, int height, int stride);

  const Rectangle& Bounds() const { return bounds_; }
  int Width() const { return bounds_.Dx(); }
  int Height() const { return bounds_.Dy(); }
  bool Empty() const { return bounds_.Empty(); }
  int Stride() const { return stride_; }
  // The first byte of the pixel at Bounds().Min; rows are Stride() bytes apart.
  const uint8_t* Data() const { return data_; }
  // The pixel at (x, y) in image coordinates; transparent outside the bounds.
  RGBA At(int x, int y) const;
  // A view of part of this image sharing its pixels (clipped to the bounds).
  Image SubImage(const Rectangle& r) const;
  // The same pixels with bounds moved so that Min is at origin.
  Image WithOrigin(Point origin) const;
  // Rows packed tightly, from Bounds().Min (width*4 bytes a row).
  std::vector<uint8_t> Pixels() const;
  // Whether both views share one pixel buffer.
  bool SharesBuffer(const Image& o) const { return buf_ && buf_ == o.buf_; }

 private:
  friend class MutableImage;
  std::shared_ptr<const uint8_t[]> buf_;
  const uint8_t* data_ = nullptr;
  Rectangle bounds_;
  int stride_ = 0;
};

// Pixels being written; becomes an Image with Freeze().
class MutableImage {
 public:
  MutableImage() = default;
  // Transparent pixels over r; the size is checked against the limits.
  static base::Result<MutableImage> New(const Rectangle& r);
  // Pixels over r that are left as the memory had them, for a caller that
  // writes every one of them before Freeze: large images are not cleared
  // only to be written again.
  static base::Result<MutableImage> NewForOverwrite(const Rectangle& r);
  // Copies an Image's pixels.
  static MutableImage From(const Image& img);

  const Rectangle& Bounds() const { return bounds_; }
  int Width() const { return bounds_.Dx(); }
  int Height() const { return bounds_.Dy(); }
  int Stride() const { return bounds_.Dx() * 4; }
  uint8_t* Data() { return pix_.get(); }
  const uint8_t* Data() const { return pix_.get(); }
  uint8_t* Row(int y) { return pix_.get() + size_t(y - bounds_.Min.Y) * size_t(Stride()); }
  RGBA At(int x, int y) const;
  void Set(int x, int y, RGBA c);
  // Ends writing; the MutableImage is empty afterwards.
  Image Freeze();

 private:
  struct freer {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  static base::Result<MutableImage> allocate(const Rectangle& r, bool cleared);

  // From calloc or malloc: memory fresh from the system comes cleared and
  // is not cleared again.
  std::unique_ptr<uint8_t[], freer> pix_;
  Rectangle bounds_;
};

// The smallest box (relative to the picture's top-left) holding every pixel
// with a non-zero alpha; empty when none is visible.
Rectangle VisibleBox(const Image& img);

// Converts straight (non-premultiplied) RGBA to premultiplied with
// c' = (c * a + 127) / 255, the one rounding used everywhere.
inline uint8_t Premultiply(uint8_t c, uint8_t a) { return uint8_t((unsigned(c) * a + 127) / 255); }
// Converts a straight RGBA row in place.
void PremultiplyRow(uint8_t* rgba, size_t pixels);

}  // namespace imaging
