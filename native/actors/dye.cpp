// Recolouring of one pixel: each layer takes its mask colour away and puts
// the wanted colour, weighted by the mask's alpha, in its place.
#include "native/actors/dye.h"

#include <algorithm>

namespace actors {

void Dye::Apply(uint8_t* rgba) const {
  const int alpha = rgba[3];
  for (int c = 0; c < 3; ++c) {
    int v = rgba[c];
    for (int k = 0; k < 3; ++k) {
      const int a = int(Mask[k] >> 24);
      const int m = int((Mask[k] >> (8 * c)) & 255);
      const int t = int((Color[k] >> (8 * c)) & 255);
      v += (a * t + 127) / 255 - m;
    }
    // One clamp after all layers: intermediate sums may leave the range.
    rgba[c] = uint8_t(std::clamp(v, 0, alpha));
  }
}

}  // namespace actors
