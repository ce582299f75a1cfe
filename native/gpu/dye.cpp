// Recolouring on the processor, the fallback of the device pass.
#include "native/gpu/dye.h"

namespace gpu {

void applyDyes(std::span<uint8_t> pixels, std::span<const Dye> dyes) {
  size_t count = pixels.size() / 4;
  for (const Dye& d : dyes)
    if (d.Index < count) d.Apply(pixels.data() + size_t(d.Index) * 4);
}

}  // namespace gpu
