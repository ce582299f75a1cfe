// Cropping frames to their visible pixels.
#include "native/actors/frame.h"

#include <cstring>

namespace actors {
namespace {

// Copies row by row because the source stride may differ from the width of the box. The box must
// not be empty and must lie inside img.
imaging::Image copyBox(const imaging::Image& img, const base::Rectangle& box) {
  auto out = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, box.Dx(), box.Dy()));
  // A box inside an image that exists is always within the size limits.
  const size_t row = size_t(box.Dx()) * 4;
  for (int y = 0; y < box.Dy(); ++y) {
    std::memcpy(out->Row(y), img.Data() + size_t(box.Min.Y + y) * size_t(img.Stride()) + size_t(box.Min.X) * 4, row);
  }
  return out->Freeze();
}

}  // namespace

Frame Frame::Compact() const {
  const imaging::Image& img = Image.Base();
  if (img.Empty()) return *this;
  const base::Rectangle whole = base::Rectangle::Rect(0, 0, img.Width(), img.Height());
  base::Rectangle box = imaging::VisibleBox(img);
  // With nothing visible one pixel is kept, so the result does not turn into a picture for which
  // None() holds.
  if (box.Empty()) {
    box = base::Rectangle::Rect(0, 0, 1, 1);
  } else {
    box = base::Rectangle{{box.Min.X - 1, box.Min.Y - 1}, {box.Max.X + 1, box.Max.Y + 1}}.Intersect(whole);
  }
  // Nothing to cut off: the frame is returned with its buffer shared instead of copied.
  if (box == whole) return *this;

  Frame out = *this;
  const double s = Scale();
  // The box is in picture pixels, X and Y in screen pixels: at Zoom 2 a box starting at 9 moves X
  // by 4.5, which keeps the visible part in place.
  out.X = X + box.Min.X / s;
  out.Y = Y + box.Min.Y / s;
  imaging::Image cropped = copyBox(img, box);
  const auto& d = Image.AsDeferred();
  if (!d) {
    out.Image = std::move(cropped);
    return out;
  }
  auto kept = std::make_shared<Deferred>();
  kept->Base = std::move(cropped);
  const uint32_t oldW = uint32_t(img.Width()), newW = uint32_t(box.Dx());
  for (const Dye& r : d->Pixels) {
    const int x = int(r.Index % oldW), y = int(r.Index / oldW);
    if (!box.Contains({x, y})) continue;
    Dye k = r;
    // Indices depend on the width. For a picture 20 wide and a box (4,1)-(10,7), index 45 is pixel
    // (5,2) and becomes 1 * 6 + 1 = 7.
    k.Index = uint32_t(y - box.Min.Y) * newW + uint32_t(x - box.Min.X);
    kept->Pixels.push_back(k);
  }
  out.Image = std::shared_ptr<const Deferred>(std::move(kept));
  return out;
}

}  // namespace actors
