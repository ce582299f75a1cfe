// Tight rows for the device upload.
#include "native/gpu/atlas.h"

#include <cstring>

namespace gpu {

tightAtlas::tightAtlas(const Atlas& atlas) {
  size_t row = size_t(atlas.Width) * 4;
  // Here the pixels are borrowed, so the caller's atlas must outlive this value. A width of 10
  // qualifies at a stride of 40.
  if (size_t(atlas.Stride) == row) {
    pixels_ = atlas.Pixels;
    return;
  }
  owned_.resize(row * size_t(atlas.Height));
  for (int y = 0; y < atlas.Height; ++y)
    std::memcpy(owned_.data() + row * y, atlas.Pixels + size_t(atlas.Stride) * y, row);
  pixels_ = owned_.data();
}

}  // namespace gpu
