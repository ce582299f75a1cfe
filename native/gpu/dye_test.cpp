// Recolouring arithmetic on the processor, the reference for the device pass.
#include "native/gpu/dye.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace gpu {
namespace {

// Red goes in the lowest byte, so a little-endian word lies in memory as R, G, B, A; pack(10, 20,
// 30, 255) is 0xFF1E140A.
uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

struct applyCase {
  const char* name;
  std::array<uint8_t, 4> pixel;
  Dye dye;
  std::array<uint8_t, 4> want;
};

TEST(Dye, ApplyAddsMaskedColoursAndClampsToAlpha) {
  // The first word of a pair gives the colour to subtract and, in its alpha, the mask; the second
  // gives the colour to add. In the first case red is 100 + 200 - 10 = 290, cut to the alpha of
  // 200, and blue is 20 - 30, raised to 0. In the second, 255 x 128 / 255 adds 128, and 1 x 128 /
  // 255 = 0.502 rounds up to 1.
  const applyCase cases[] = {
      {"clamped to alpha above, to 0 below",
       {100, 50, 20, 200},
       Dye{0, {pack(10, 20, 30, 255), 0, 0}, {pack(200, 100, 0, 0), 0, 0}},
       {200, 130, 0, 200}},
      {"half mask rounds",
       {10, 10, 10, 255},
       Dye{0, {pack(0, 0, 0, 128), 0, 0}, {pack(255, 1, 0, 0), 0, 0}},
       {138, 11, 10, 255}},
      {"three masks add up",
       {0, 0, 0, 255},
       Dye{0,
           {pack(0, 0, 0, 255), pack(0, 0, 0, 255), pack(0, 0, 0, 255)},
           {pack(50, 0, 0, 9), pack(0, 60, 0, 9), pack(0, 0, 70, 9)}},
       {50, 60, 70, 255}},
      {"transparent pixel stays black",
       {0, 0, 0, 0},
       Dye{0, {pack(0, 0, 0, 255), 0, 0}, {pack(255, 255, 255, 0), 0, 0}},
       {0, 0, 0, 0}},
  };
  for (const applyCase& c : cases) {
    std::array<uint8_t, 4> px = c.pixel;
    c.dye.Apply(px.data());
    EXPECT_EQ(px, c.want) << c.name;
  }
}

TEST(Dye, RecordsBeyondTheAtlasAreSkipped) {
  std::vector<uint8_t> pixels = {0, 0, 0, 255, 0, 0, 0, 255};
  Dye red{1, {pack(0, 0, 0, 255), 0, 0}, {pack(90, 0, 0, 0), 0, 0}};
  Dye beyond = red;
  // Two pixels make index 2 the first one out of range. Pixel 1 must end at 90, so red has been
  // applied exactly once.
  beyond.Index = 2;
  applyDyes(pixels, std::vector<Dye>{red, beyond});
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 0, 0, 255, 90, 0, 0, 255}));
}

}  // namespace
}  // namespace gpu
