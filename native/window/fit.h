// Where the window goes when it is made: inside the screen's usable area
// (the screen less its task bars and panels), at the asked client size
// when the whole window fits there, else smaller with the same
// proportions. Pure arithmetic, so every platform's window shares it.
#pragma once

#include "internal/base/geom.h"

namespace window {

// The decoration's thickness around the client area, in pixels.
struct Borders {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The client area, in screen pixels, of a window asked for with a client of
// width x height on a screen whose usable area is `area`: the asked size
// when the client and its borders fit the area, else the largest size of
// the same proportions that does (at least 1 x 1); centred on the area, and
// never with its left or top decoration outside it. An empty area (the
// screen could not be read) keeps the asked size with the decoration at
// the area's corner.
base::Rectangle FitClient(int width, int height, base::Rectangle area, Borders borders);

}  // namespace window
