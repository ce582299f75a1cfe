// Image views over shared pixel buffers, and the MutableImage they are built in.
#include "internal/imaging/image.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "internal/base/format.h"

namespace imaging {

base::Result<> CheckSize(int64_t w, int64_t h) {
  if (w < 0 || h < 0) return base::Failf("invalid image size %dx%d", w, h);
  // The side tests come first, so w * h is computed only for sides up to 16384 and cannot
  // overflow. The product has its own limit: 16384x4096 is exactly 67,108,864 pixels and passes,
  // 16384x16384 does not.
  if (w > MaxDimension || h > MaxDimension || w * h > MaxPixels) {
    return base::Failf("image too large: %dx%d", w, h);
  }
  return {};
}

RGBA Image::At(int x, int y) const {
  if (!bounds_.Contains({x, y})) return {};
  // Offsets count from Min, so negative origins work: with Min at (-3, -5), pixel (1, 0) lies 5
  // rows down and 4 pixels in.
  const uint8_t* p = data_ + size_t(y - bounds_.Min.Y) * size_t(stride_) + size_t(x - bounds_.Min.X) * 4;
  return {p[0], p[1], p[2], p[3]};
}

Image Image::SubImage(const Rectangle& r) const {
  Image out;
  Rectangle clip = bounds_.Intersect(r);
  // Returns before buf_ is copied, so an empty view does not keep the parent's pixels alive.
  if (clip.Empty()) return out;
  out.buf_ = buf_;
  // The view's rows still lie as far apart as the parent's, however narrow the view is.
  out.stride_ = stride_;
  out.bounds_ = clip;
  out.data_ = data_ + size_t(clip.Min.Y - bounds_.Min.Y) * size_t(stride_) + size_t(clip.Min.X - bounds_.Min.X) * 4;
  return out;
}

Image Image::WithOrigin(Point origin) const {
  Image out = *this;
  // data_ needs no change, because it addresses the pixel at Min wherever Min lies.
  out.bounds_ = bounds_.Add(origin - bounds_.Min);
  return out;
}

std::vector<uint8_t> Image::Pixels() const {
  std::vector<uint8_t> out;
  if (Empty()) return out;
  size_t row = size_t(Width()) * 4;
  out.resize(row * size_t(Height()));
  for (int y = 0; y < Height(); ++y) {
    // Copied row by row because stride_ can exceed the row: a 7-pixel view of a 10-pixel-wide
    // picture copies 28 bytes and steps 40.
    std::memcpy(out.data() + size_t(y) * row, data_ + size_t(y) * size_t(stride_), row);
  }
  return out;
}

base::Result<MutableImage> MutableImage::allocate(const Rectangle& r, bool cleared) {
  // Widened before subtracting: bounds from -2000000000 to 2000000000 give a width of 4000000000,
  // which is refused rather than wrapped in an int. The byte count below relies on this check and
  // stays within 256 MiB.
  TRY(CheckSize(int64_t(r.Max.X) - r.Min.X, int64_t(r.Max.Y) - r.Min.Y));
  MutableImage m;
  // An empty rectangle succeeds without allocating, so a null pix_ here does not mean failure.
  if (r.Empty()) return m;
  const size_t bytes = size_t(r.Dx()) * size_t(r.Dy()) * 4;
  m.pix_.reset(static_cast<uint8_t*>(cleared ? std::calloc(bytes, 1) : std::malloc(bytes)));
  if (!m.pix_) return base::Failf("image: no memory for %dx%d", r.Dx(), r.Dy());
  m.bounds_ = r;
  return m;
}

base::Result<MutableImage> MutableImage::New(const Rectangle& r) { return allocate(r, true); }

base::Result<MutableImage> MutableImage::NewForOverwrite(const Rectangle& r) { return allocate(r, false); }

MutableImage MutableImage::From(const Image& img) {
  MutableImage m;
  if (img.Empty()) return m;
  // Uncleared memory will do, since the loop below writes each row in full and the new rows have
  // no padding.
  auto made = NewForOverwrite(img.Bounds());
  // The return type carries no error, so a failed allocation is thrown. So is a size beyond the
  // limits, which InBlock does not check.
  if (!made) throw std::bad_alloc();
  m = std::move(*made);
  const size_t row = size_t(img.Width()) * 4;
  for (int y = 0; y < img.Height(); ++y) {
    std::memcpy(m.pix_.get() + size_t(y) * row, img.Data() + size_t(y) * size_t(img.Stride()), row);
  }
  return m;
}

RGBA MutableImage::At(int x, int y) const {
  if (!bounds_.Contains({x, y})) return {};
  const uint8_t* p = pix_.get() + size_t(y - bounds_.Min.Y) * size_t(Stride()) + size_t(x - bounds_.Min.X) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void MutableImage::Set(int x, int y, RGBA c) {
  if (!bounds_.Contains({x, y})) return;
  uint8_t* p = pix_.get() + size_t(y - bounds_.Min.Y) * size_t(Stride()) + size_t(x - bounds_.Min.X) * 4;
  p[0] = c.R;
  p[1] = c.G;
  p[2] = c.B;
  p[3] = c.A;
}

Image Image::InBlock(std::shared_ptr<const uint8_t[]> block, const uint8_t* data, int width, int height, int stride) {
  Image out;
  if (width <= 0 || height <= 0) return out;
  // Its own pointer to the block, so that only views of the same pixels
  // share a buffer.
  out.buf_ = std::shared_ptr<const uint8_t[]>(std::move(block), data);
  out.data_ = data;
  out.bounds_ = Rectangle::Rect(0, 0, width, height);
  out.stride_ = stride;
  return out;
}

Image MutableImage::Freeze() {
  Image out;
  if (!bounds_.Empty()) {
    // Read before release() on the next line leaves pix_ null. The deleter goes along because the
    // memory came from malloc or calloc and must go back through free.
    out.data_ = pix_.get();
    out.buf_ = std::shared_ptr<const uint8_t[]>(pix_.release(), freer{});
    out.bounds_ = bounds_;
    out.stride_ = bounds_.Dx() * 4;
  }
  pix_.reset();
  bounds_ = {};
  return out;
}

void PremultiplyRow(uint8_t* rgba, size_t pixels) {
  for (size_t i = 0; i < pixels; ++i, rgba += 4) {
    uint8_t a = rgba[3];
    // Only a shortcut: (c * 255 + 127) / 255 is c again.
    if (a == 255) continue;
    rgba[0] = Premultiply(rgba[0], a);
    rgba[1] = Premultiply(rgba[1], a);
    rgba[2] = Premultiply(rgba[2], a);
  }
}

Rectangle VisibleBox(const Image& img) {
  // Starts inside out, so the first visible pixel sets all four edges. Right and bottom are
  // exclusive: a lone pixel at (2, 1) gives (2, 1) to (3, 2).
  int left = img.Width(), top = img.Height(), right = 0, bottom = 0;
  for (int y = 0; y < img.Height(); ++y) {
    const uint8_t* row = img.Data() + size_t(y) * size_t(img.Stride());
    for (int x = 0; x < img.Width(); ++x) {
      if (row[size_t(x) * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  // Any visible pixel makes right at least 1, so 0 means none was found.
  if (right == 0) return {};
  return {{left, top}, {right, bottom}};
}

}  // namespace imaging
