// Which triangles the renderer draws without blending.
#include "native/gpu/opaque.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace gpu {
namespace {

// The region of an 8 x 8 atlas whose opaque pixels are the square (2, 2)-(4,
// 4).
const opaqueRegion region = OpaqueRegionOf(Atlas{nullptr, 8, 8, 32, {{2, 2}, {4, 4}}});

struct corner {
  float u, v, a;
};

// Two triangles over the given atlas corners, with one alpha each.
void quad(std::vector<float>& v, std::array<corner, 4> c) {
  for (int k : {0, 1, 2, 0, 2, 3}) v.insert(v.end(), {float(k), float(k), c[k].u, c[k].v, 0.3f, 1, 0.5f, c[k].a});
}

constexpr corner in{0.25f, 0.25f, 1}, far{0.5f, 0.5f, 1}, past{0.5625f, 0.5f, 1}, faint{0.4f, 0.4f, 0.99f},
    marked{0.4f, 0.4f, -1};

TEST(OpaqueRuns, WholeTrianglesOfTheRegionAtFullAlpha) {
  struct testCase {
    const char* name;
    std::vector<std::array<corner, 4>> quads;
    std::vector<size_t> want;
  };
  const testCase cases[] = {
      {"nothing", {}, {}},
      {"corners on the region's edges", {{in, far, far, in}}, {0, 48}},
      {"the shared corner past the edge", {{in, far, past, in}}, {}},
      {"a corner past the edge: the other triangle alone is too short a run", {{in, past, far, in}}, {}},
      {"faint", {{in, far, far, faint}}, {}},
      {"highlight marker", {{in, far, marked, in}}, {}},
      {"runs of quads between others",
       {{in, far, far, in}, {in, far, far, in}, {faint, far, far, in}, {in, far, far, in}},
       {0, 96, 144, 192}},
      {"a triangle each side of a break", {{in, past, far, in}, {in, far, far, in}}, {24, 96}},
  };
  std::vector<size_t> runs = {7, 7};  // cleared first
  for (const testCase& tc : cases) {
    std::vector<float> v;
    for (const auto& q : tc.quads) quad(v, q);
    OpaqueRuns(v, region, runs);
    EXPECT_EQ(runs, tc.want) << tc.name;
    // A partial triangle at the end is no triangle.
    v.resize(v.size() + 5, 0);
    OpaqueRuns(v, region, runs);
    EXPECT_EQ(runs, tc.want) << tc.name << ", with a partial triangle after";
  }
}

TEST(OpaqueRuns, NoneWithoutARegion) {
  std::vector<float> v;
  quad(v, {in, far, far, in});
  std::vector<size_t> runs;
  OpaqueRuns(v, OpaqueRegionOf(Atlas{nullptr, 8, 8, 32}), runs);
  EXPECT_TRUE(runs.empty());
  OpaqueRuns(v, {}, runs);
  EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace gpu
