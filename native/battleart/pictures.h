// Cropping of animation frames to their visible pixels, and the table that
// lets identical frames share one picture so that the draw batch stores it
// once. Used by the strip loader and by the equipment overlays, which crop
// and share the frames they dress the same way.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>

#include "internal/base/geom.h"
#include "internal/imaging/image.h"
#include "native/actors/frame.h"

namespace battleart {

// The smallest box, relative to the image's top-left corner, holding every
// pixel with non-zero alpha; (0,0)-(1,1) when no pixel is visible.
base::Rectangle VisibleBox(const imaging::Image& img);

// A new picture at (0,0) of the box (relative to the image's top-left
// corner), flipped left to right when mirrored. The box lies inside the image.
imaging::Image CopyBox(const imaging::Image& img, const base::Rectangle& box, bool mirrored = false);

// Remembers the first picture of every distinct frame: same pixels (by
// SHA-256), same size and same offsets. Kept for one loading call.
class UniquePictures {
 public:
  // Gives the frame the remembered picture of an identical earlier frame,
  // or remembers its picture.
  void Share(actors::Frame& f);

 private:
  using key = std::tuple<std::array<uint8_t, 32>, int, int, double, double>;
  std::map<key, actors::Picture> seen;
};

}  // namespace battleart
