// Visible boxes, box copies and the shared-picture table.
#include "native/battleart/pictures.h"

#include <sodium.h>

#include <cstring>

namespace battleart {

base::Rectangle VisibleBox(const imaging::Image& img) {
  base::Rectangle box = imaging::VisibleBox(img);
  // A fully transparent picture still gets a 1 by 1 box, so split copies one transparent pixel
  // instead of making a picture without size.
  if (box.Empty()) return base::Rectangle::Rect(0, 0, 1, 1);
  return box;
}

imaging::Image CopyBox(const imaging::Image& img, const base::Rectangle& box, bool mirrored) {
  // A box inside an existing image is always within the size limits.
  auto out = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, box.Dx(), box.Dy()));
  for (int y = 0; y < box.Dy(); ++y) {
    uint8_t* dst = out->Row(y);
    const int sy = box.Min.Y + y;
    if (sy < 0 || sy >= img.Height()) continue;
    const uint8_t* src = img.Data() + size_t(sy) * size_t(img.Stride());
    for (int x = 0; x < box.Dx(); ++x) {
      // Mirroring swaps columns inside the box only: with Min.X 2 and a width of 3, output columns
      // 0, 1, 2 read source columns 4, 3, 2.
      const int sx = box.Min.X + (mirrored ? box.Dx() - 1 - x : x);
      if (sx < 0 || sx >= img.Width()) continue;
      std::memcpy(dst + size_t(x) * 4, src + size_t(sx) * 4, 4);
    }
  }
  return out->Freeze();
}

void UniquePictures::Share(actors::Frame& f) {
  static const int ready = sodium_init();
  (void)ready;
  const std::vector<uint8_t> pix = f.Image.Base().Pixels();
  // Size belongs in the key because the hash covers bare bytes: a 2 by 3 and a 3 by 2 picture of
  // one colour hash alike.
  key k{{}, f.Image.Width(), f.Image.Height(), f.X, f.Y};
  crypto_hash_sha256(std::get<0>(k).data(), pix.data(), pix.size());
  auto [it, added] = seen.try_emplace(k, f.Image);
  if (!added) f.Image = it->second;
}

}  // namespace battleart
