// Finding the runs of opaque triangles in a vertex list.
#include "native/gpu/opaque.h"

#include "native/gpu/renderer.h"

namespace gpu {

opaqueRegion OpaqueRegionOf(const Atlas& atlas) {
  if (atlas.Opaque.Empty() || atlas.Empty()) return {};
  // The same expressions as the batch's atlas coordinates, so that a
  // corner on the region's edge compares equal.
  const float w = float(atlas.Width), h = float(atlas.Height);
  return {float(atlas.Opaque.Min.X) / w, float(atlas.Opaque.Min.Y) / h, float(atlas.Opaque.Max.X) / w,
          float(atlas.Opaque.Max.Y) / h};
}

void OpaqueRuns(std::span<const float> vertices, const opaqueRegion& region, std::vector<size_t>& runs) {
  runs.clear();
  if (region.empty()) return;
  constexpr size_t vertex = triangleFloats / 3;
  auto opaque = [&](const float* t) {
    for (int k = 0; k < 3; ++k, t += vertex) {
      if (!(t[2] >= region.u0 && t[2] <= region.u1 && t[3] >= region.v0 && t[3] <= region.v1 && t[7] == 1.0f))
        return false;
    }
    return true;
  };
  size_t start = 0;
  bool in = false;
  auto close = [&](size_t end) {
    if (in && end - start >= 2 * triangleFloats) runs.insert(runs.end(), {start, end});
    in = false;
  };
  size_t t = 0;
  for (; t + triangleFloats <= vertices.size(); t += triangleFloats) {
    if (opaque(vertices.data() + t)) {
      if (!in) start = t, in = true;
    } else {
      close(t);
    }
  }
  close(t);
}

}  // namespace gpu
