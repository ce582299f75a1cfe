/*
 * Checks the arithmetic of Dye::Apply on single pixels and the byte order of a record in memory.
 * Both tests build their records with PackMask and PackColor, so a mistake in the packing shows up
 * here as well.
 */
#include "native/actors/dye.h"

#include <gtest/gtest.h>

#include <cstring>

namespace actors {
namespace {

struct applyCase {
  const char* name;
  imaging::RGBA pixel;
  // At most three, the number of slots in a Dye.
  std::vector<std::pair<imaging::RGBA, int32_t>> layers;  // straight mask pixel, colour 0xRRGGBB
  imaging::RGBA want;
};

TEST(Dye, Apply) {
  // Each channel gains the weighted colour and loses the mask. With mask alpha 128, blue becomes
  // 50 + (128 * 255 + 127) / 255 - 50 = 128. In the last case red runs 50 - 100 + 255 = 205;
  // clamping after each layer would give 255.
  const applyCase cases[] = {
      {"mask of the own colour swaps it", {200, 100, 50, 255}, {{{200, 100, 50, 255}, 0x0000FF}}, {0, 0, 255, 255}},
      {"partial mask alpha weights the colour",
       {200, 100, 50, 255},
       {{{200, 100, 50, 128}, 0x0000FF}},
       {0, 0, 128, 255}},
      {"transparent pixel stays", {0, 0, 0, 0}, {{{200, 100, 50, 255}, 0xFFFFFF}}, {0, 0, 0, 0}},
      {"mask alpha 0 still subtracts", {100, 100, 100, 255}, {{{30, 0, 0, 0}, 0xFFFFFF}}, {70, 100, 100, 255}},
      {"three layers clamp to alpha",
       {100, 100, 100, 200},
       {{{0, 0, 0, 255}, 0xFFFFFF}, {{0, 0, 0, 255}, 0xFFFFFF}, {{0, 0, 0, 255}, 0xFFFFFF}},
       {200, 200, 200, 200}},
      {"clamp once after all layers",
       {50, 0, 0, 255},
       {{{100, 0, 0, 255}, 0}, {{0, 0, 0, 255}, 0xFF0000}},
       {205, 0, 0, 255}},
  };
  for (const applyCase& c : cases) {
    // Slots without a layer stay zero and add (0 + 127) / 255 - 0 = 0.
    Dye d;
    for (size_t k = 0; k < c.layers.size(); ++k) {
      d.Mask[k] = PackMask(c.layers[k].first);
      d.Color[k] = PackColor(c.layers[k].second);
    }
    uint8_t px[4] = {c.pixel.R, c.pixel.G, c.pixel.B, c.pixel.A};
    d.Apply(px);
    EXPECT_EQ((imaging::RGBA{px[0], px[1], px[2], px[3]}), c.want) << c.name;
  }
}

TEST(Dye, WordLayout) {
  Dye d{7, {PackMask({1, 2, 3, 4}), 0, 0}, {PackColor(0x112233), 0, 0}};
  uint8_t bytes[28];
  std::memcpy(bytes, &d, sizeof bytes);
  // Index, Mask[0] and Mask[1]; Color[0] starts at byte 4 + 3 * 4 = 16.
  const uint8_t want[12] = {7, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(bytes, want, sizeof want));
  EXPECT_EQ(bytes[16], 0x11);
  EXPECT_EQ(bytes[17], 0x22);
  EXPECT_EQ(bytes[18], 0x33);
  EXPECT_EQ(bytes[19], 0);
}

}  // namespace
}  // namespace actors
