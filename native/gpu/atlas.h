// The atlas as the renderer takes it: premultiplied 8-bit RGBA rows, top to
// bottom, handed over by whoever packed it without the renderer knowing the
// packer's image type.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "native/view/atlas.h"

namespace gpu {

struct Atlas {
  // First byte of the top-left pixel; null when there is no atlas.
  const uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  // Bytes from one row to the next, at least 4 x Width.
  int Stride = 0;
  // Pixels around any point of which the filters read only opaque pixels
  // (view::Atlas::Opaque); empty when none.
  base::Rectangle Opaque = {};
  // The first row that Pixels holds (view::Atlas::Held): the rows above it
  // are the device's, and an upload must keep them.
  int Held = 0;

  bool Missing() const { return Pixels == nullptr; }
  bool Empty() const { return Width <= 0 || Height <= 0; }
  uint64_t PixelBytes() const { return uint64_t(Width) * uint64_t(Height) * 4; }
};

// The renderer's view of the draw batch's packed atlas; the batch's atlas
// must outlive the call it is handed to.
inline Atlas AtlasOf(const view::Atlas& a) {
  return {a.Pixels(), a.Width(), a.Height(), a.Stride(), a.Opaque(), a.Held()};
}

// An atlas whose rows follow each other without gaps: the caller's pixels
// when they already do, else a copy that this value owns.
class tightAtlas {
 public:
  explicit tightAtlas(const Atlas& atlas);
  tightAtlas(const tightAtlas&) = delete;
  tightAtlas& operator=(const tightAtlas&) = delete;

  const uint8_t* pixels() const { return pixels_; }

 private:
  std::vector<uint8_t> owned_;
  const uint8_t* pixels_ = nullptr;
};

}  // namespace gpu
