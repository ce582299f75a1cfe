// Reading atlas pixels.
#include "native/view/atlas.h"

#include <cstring>

namespace view {

imaging::RGBA Atlas::At(int x, int y) const {
  if (Empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const uint8_t* p = mem_->data() + size_t(y) * size_t(Stride()) + size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

imaging::Image Atlas::Copy(const base::Rectangle& r) const {
  const base::Rectangle clip = r.Intersect(base::Rectangle::Rect(0, 0, width_, height_));
  if (clip.Empty()) return {};
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, clip.Dx(), clip.Dy()));
  for (int y = 0; y < clip.Dy(); ++y) {
    std::memcpy(m->Row(y), mem_->data() + size_t(clip.Min.Y + y) * size_t(Stride()) + size_t(clip.Min.X) * 4,
                size_t(clip.Dx()) * 4);
  }
  return m->Freeze();
}

}  // namespace view
