// Rendering a character's pose set from its parsed movie: the clips of the
// pose words (static, walk, run, emote1) under their direction letters,
// drawn frame by frame on a canvas around the character's foot point,
// mirrored for the directions that face the other way.
#pragma once

#include "internal/base/error.h"
#include "native/actors/frame.h"
#include "native/raster/render.h"
#include "native/swf/limits.h"
#include "native/swf/movie.h"

namespace vector {

// Player bodies: graphic numbers 10 to 121 ending in 0 or 1.
bool IsPlayer(int gfx);

// The set of the idle poses, or with animated also the walk, run and sit
// poses, at pixel density zoom (lowered so that no image passes 1024
// pixels), with the three slot colours. The frames of each clip share the
// work clipWork (swf::maxClipWork; the tests take less). Errors: the
// rasteriser's budgets, "no usable frames".
base::Result<actors::Set> RenderSet(const swf::Movie& m, int gfx, int zoom, bool animated, const raster::Colors& colors,
                                    int64_t clipWork = swf::maxClipWork);

// The canvas of a clip with these bounds (twips): half its width H and its
// height unit Q in movie pixels, and the density used for zoom.
struct canvasSize {
  int H = 0, Q = 0, density = 1;
};
canvasSize canvasFor(const swf::Rect& bounds, int zoom);

}  // namespace vector
