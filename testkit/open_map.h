// Maps for tests and benchmarks that need ground to stand and walk on
// rather than cells read from a movie.
#pragma once

#include <cstdint>

#include "native/maps/map.h"

namespace testkit {

// A map width cells wide and height full rows high (row stride
// 2 * width - 1, width * height + (width - 1) * (height - 1) cells), every
// cell open flat ground at the base level: active, walkable, in line of
// sight, level 7, slope 1, movement class 4.
maps::Map OpenMap(int width, int height, int64_t id);

}  // namespace testkit
