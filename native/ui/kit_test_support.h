// Tests only: a batch with the test font and, when asked, the kit's skins
// written as PNG files into a temporary artwork folder; canvases and kits
// over it on a stage at scale 1 in a 742 x 557 window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "native/ui/kit.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/kit_skins.h"
#include "testkit/png.h"
#include "testkit/tempdir.h"

namespace ui::kit {

// Every skin the kit loads, each slice a solid colour of its own, 4 pixels
// a stage unit: slices 8 x 18 units, arrows and icon 12 x 12.
inline void writeKitSkins(const std::filesystem::path& art) { testkit::WriteKitSkins(art); }

struct kitFixture {
  explicit kitFixture(bool art) {
    if (art) writeKitSkins(tmp.path());
    auto prepared = skins.Prepare(b, tmp.path());
    EXPECT_TRUE(prepared) << prepared.error().Message();
    testkit::StageTestFont(b, tmp.path());
    auto packed = b.Pack();
    EXPECT_TRUE(packed) << packed.error().Message();
    in.Width = 742;
    in.Height = 557;
    in.X = in.Y = -100;
  }
  // A canvas on the stage at scale 1: its stage units are window pixels.
  canvas at() const { return CanvasAt(b, &skins.Map(), texts, in, {0, 0, 1}); }
  Kit kit() const { return Kit(at()); }
  void point(double x, double y) {
    in.X = int64_t(x);
    in.Y = int64_t(y);
  }
  // The quads drawn since vertex float from.
  size_t quads(size_t from = 0) const { return (b.Vertices.size() - from) / 48; }

  testkit::TempDir tmp;
  mutable view::Batch b;
  Skins skins;
  mutable ui::TextCache texts;
  window::Input in;
};

// The bounding box of quad i of the vertices.
inline view::Box quadBox(const std::vector<float>& v, size_t i) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (size_t k = 0; k < 6; ++k) {
    const float* p = v.data() + i * 48 + k * 8;
    x0 = std::min(x0, double(p[0]));
    y0 = std::min(y0, double(p[1]));
    x1 = std::max(x1, double(p[0]));
    y1 = std::max(y1, double(p[1]));
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
// The tint of quad i, in 0-255 channels.
inline view::Colour quadTint(const std::vector<float>& v, size_t i) {
  const float* p = v.data() + i * 48;
  auto c = [](float f) { return uint8_t(std::lround(f * 255)); };
  return {c(p[4]), c(p[5]), c(p[6]), c(p[7])};
}

// The tint of the first quad that covers the box (to 0.01), none when no
// quad does.
inline std::optional<view::Colour> fillAt(const std::vector<float>& v, view::Box box) {
  const auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
  for (size_t i = 0; (i + 1) * 48 <= v.size(); ++i) {
    const view::Box q = quadBox(v, i);
    if (near(q.X, box.X) && near(q.Y, box.Y) && near(q.W, box.W) && near(q.H, box.H)) return quadTint(v, i);
  }
  return std::nullopt;
}

}  // namespace ui::kit
