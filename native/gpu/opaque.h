// The triangles of a frame that may be drawn without blending: those whose
// every sample reads only opaque atlas pixels, at full tint alpha, so that
// blending them would give exactly their own colour. Drawing them so leaves
// the picture as it is and spares the device reading what lies under them.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "native/gpu/atlas.h"

namespace gpu {

// The atlas's opaque pixels (Atlas::Opaque) in atlas coordinates, as the
// batch writes them into vertices.
struct opaqueRegion {
  float u0 = 1, v0 = 1, u1 = 0, v1 = 0;

  bool empty() const { return u0 > u1 || v0 > v1; }
};
opaqueRegion OpaqueRegionOf(const Atlas& atlas);

// Fills runs with the float offsets (from, to, in pairs, in order) of the
// runs of at least two triangles of vertices (whole triangles, a quad and
// more: a shorter run is not worth a change of pipeline) whose three
// corners lie in the region with a tint alpha of exactly 1.
void OpaqueRuns(std::span<const float> vertices, const opaqueRegion& region, std::vector<size_t>& runs);

}  // namespace gpu
