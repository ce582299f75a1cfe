// Drawing one frame of a movie timeline into a new image, in software: the
// display list is walked with nested sprites, clip layers, combined
// placement matrices and colour transforms and the three colour slots, and
// every shape is filled and stroked through the path rasteriser.
//
// A call owns its images and rasteriser and only reads the movie, so any
// number of calls may run at once, also on one movie.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/swf/movie.h"

namespace raster {

// Colours of slots 1, 2 and 3 as 0xRRGGBB; -1 keeps the movie's own.
using Colors = std::array<int32_t, 3>;
inline constexpr Colors NoColors{-1, -1, -1};

// Sprites are drawn down to this many levels below the drawn timeline.
inline constexpr int MaxNesting = 16;
// The most objects one call draws. A sprite that places itself k times
// would otherwise draw k^16 objects; real character frames draw hundreds.
inline constexpr int64_t MaxObjects = 100000;
// The most pixel memory that clip layers alive at one time may take.
inline constexpr size_t MaxLayerBytes = size_t(256) << 20;

// "raster: more than 100000 objects in one frame"
const base::Error& ErrTooManyObjects();
// "raster: frame too complex": drawing the frame would take more work than
// swf::maxRasterWork.
const base::Error& ErrTooComplex();
// "raster: clip layers nested too deep"
const base::Error& ErrTooManyLayers();

// Width and height of the image that Render makes for area at scale
// (0 or less counts as 1): the area's size in output pixels, rounded, at
// least 1. Sizes beyond the image limits are returned as they are.
std::array<int64_t, 2> OutputSize(const swf::Rect& area, double scale);

// Draws frame (taken modulo the timeline's frame count) of a timeline of m
// over area (twips), which becomes the whole image, at scale output pixels
// per movie pixel. subframe is added to the frame of every nested sprite.
// The image is premultiplied RGBA at (0, 0), transparent where nothing is
// drawn. What cannot be drawn (a missing character, a bitmap that does not
// decode, a singular matrix) is left out; the call fails only when the
// image would be too large or the frame exceeds the budgets above or the
// work budget of swf::maxRasterWork.
base::Result<imaging::Image> Render(const swf::Movie& m, const swf::Timeline& timeline, int frame, int subframe,
                                    const swf::Rect& area, double scale, const Colors& colors);

// The work that frames drawn one after another may take together, in the
// units of swf::maxRasterWork.
struct Work {
  int64_t Left = 0;
};
// Render drawing against work as well: the frame may take what is left of
// it (and no more than swf::maxRasterWork), and what it takes is subtracted,
// also when it fails. Past what is left it fails with ErrTooComplex.
base::Result<imaging::Image> Render(const swf::Movie& m, const swf::Timeline& timeline, int frame, int subframe,
                                    const swf::Rect& area, double scale, const Colors& colors, Work& work);

}  // namespace raster
