#include "native/wear/transform.h"

#include <gtest/gtest.h>

#include "testkit/art_writer.h"

namespace wear {
namespace {

using imaging::RGBA;
constexpr RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, clear{};

imaging::MutableImage canvas(int w, int h) {
  return std::move(*imaging::MutableImage::New(base::Rectangle::Rect(0, 0, w, h)));
}

TEST(Transform, QuarterTurnScaleAndHalfPixel) {
  const imaging::Image pair = testkit::DotImage(2, 1, {{0, 0, red}, {1, 0, green}});
  // (u, v) -> (1 - v, u): the pair stands upright, red on top.
  imaging::MutableImage turned = canvas(2, 3);
  drawTransformed(turned, pair, {.xx = 0, .xy = -1, .x0 = 1, .yx = 1, .yy = 0, .y0 = 0}, true);
  EXPECT_EQ(turned.At(0, 0), red);
  EXPECT_EQ(turned.At(0, 1), green);
  EXPECT_EQ(turned.At(1, 0), clear);
  EXPECT_EQ(turned.At(0, 2), clear);

  imaging::MutableImage doubled = canvas(4, 3);
  drawTransformed(doubled, pair, {.xx = 2, .yy = 2}, true);
  EXPECT_EQ(doubled.At(0, 1), red);
  EXPECT_EQ(doubled.At(3, 1), green);

  // Half a pixel to the right: the second pixel lies between red and green;
  // a pixel whose centre falls on the picture's edge takes the edge pixel.
  imaging::MutableImage half = canvas(3, 1);
  drawTransformed(half, pair, {.x0 = 0.5}, true);
  EXPECT_EQ(half.At(0, 0), red);
  EXPECT_EQ(half.At(1, 0), (RGBA{128, 128, 0, 255}));
  EXPECT_EQ(half.At(2, 0), clear);
}

TEST(Transform, OverAndReplace) {
  const imaging::Image glass = testkit::DotImage(1, 1, {{0, 0, RGBA{0, 0, 255, 128}}});
  for (bool over : {true, false}) {
    imaging::MutableImage c = canvas(3, 1);
    c.Set(1, 0, red);
    drawTransformed(c, glass, {.x0 = 1}, over);
    EXPECT_EQ(c.At(1, 0), over ? (RGBA{127, 0, 128, 255}) : (RGBA{0, 0, 128, 128})) << over;
    EXPECT_EQ(c.At(0, 0), clear);
  }
  // A flattened picture draws nothing.
  imaging::MutableImage c = canvas(2, 2);
  drawTransformed(c, glass, {.xx = 0, .yy = 1}, true);
  EXPECT_EQ(c.At(0, 0), clear);
}

}  // namespace
}  // namespace wear
