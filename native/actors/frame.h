// A character picture placed relative to the character's foot point, and
// the poses of one character in its eight directions.
#pragma once

#include <array>
#include <vector>

#include "native/actors/picture.h"

namespace actors {

struct Frame {
  Picture Image;
  // Offset from the foot point to the picture's top-left corner, in screen
  // pixels at drawing scale 1 (negative Y: above the foot point).
  double X = 0;
  double Y = 0;
  // Picture pixels per screen pixel; 0 or less means 1.
  double Zoom = 0;

  double Scale() const { return Zoom > 0 ? Zoom : 1; }
  // A frame holding only the visible part of the picture plus a one-pixel
  // margin; the receiver and its picture are not changed.
  Frame Compact() const;
};

// Index of every array: direction 0 to 7.
struct Set {
  std::array<Frame, 8> Idle;
  std::array<std::vector<Frame>, 8> Sit;
  std::array<std::vector<Frame>, 8> Walk;
  std::array<std::vector<Frame>, 8> Run;
};

}  // namespace actors
