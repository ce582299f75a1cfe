// What the program hands the renderer besides the vertices: the packed
// atlas as the renderer reads it, and the colour a world frame is cleared
// to.
#pragma once

#include "native/gpu/renderer.h"
#include "native/view/atlas.h"
#include "native/world/scene_common.h"

// The packed atlas as the renderer reads it.
inline gpu::Atlas atlasOf(const view::Atlas& a) { return gpu::AtlasOf(a); }
// The colour the renderer clears a world frame to.
inline gpu::Background sceneBackground() {
  return {world::scenecolour::clear.R, world::scenecolour::clear.G, world::scenecolour::clear.B};
}
