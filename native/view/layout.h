// Placing tiles in the atlas. Both layouts sort their tiles in place by
// picture height (tallest first, stable), keep one free pixel around every
// tile (the skyline lets neighbours share it), set each tile's rect and
// return the height reached, or width + 1 when a tile cannot fit the width.
#pragma once

#include <span>

#include "native/view/batch.h"

namespace view {

// Lowest place first, then leftmost, over a skyline of free rows; tightly
// packed pictures identical to one placed earlier in the same call share
// its rectangle.
int skylineLayout(std::span<TileRef> tiles, int width, int startRow);
// Rows of shelves as tall as their tallest tile; never shares.
int shelfLayout(std::span<TileRef> tiles, int width, int startRow);

}  // namespace view
