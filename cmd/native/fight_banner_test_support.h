// Tests only: the client on a live session with the turn-start banner's art
// in its runtime folder (the two strips and plain portraits by graphics
// id), its frames at fake instants drawn by the CPU reference renderer from
// the game's own batch, and the pixels and texts of those pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <string_view>

#include "cmd/native/online_world_test_support.h"
#include "testkit/fixture_tree.h"
#include "testkit/glyph_font.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"

namespace nativetest {

inline constexpr imaging::RGBA sharpStrip{40, 200, 40, 255}, blurredStrip{40, 40, 200, 255};

// The strips of the banner, and for each graphics id a portrait of one colour.
inline void writeCourseArt(const runtimeFolder& rt, const std::map<int64_t, imaging::RGBA>& portraits) {
  const testkit::FixtureTree tree(rt.root());
  tree.WriteArt("fight/course/Strip.png", testkit::PNG(testkit::SolidImage(373, 145, sharpStrip)));
  tree.WriteArt("fight/course/Blur.png", testkit::PNG(testkit::SolidImage(373, 145, blurredStrip)));
  for (const auto& [gfx, colour] : portraits) {
    tree.WriteArt("fight/course/" + std::to_string(gfx) + ".png", testkit::PNG(testkit::SolidImage(200, 195, colour)));
  }
}

// The client in a 1200 x 900 window whose frames are taken at instants
// counted from start.
class bannerWorld : public onlineWorld {
 protected:
  static constexpr int width = 1200, height = 900;

  template <class F>
  explicit bannerWorld(F before, testkit::Script script = {testkit::Silent()})
      : onlineWorld(before, std::move(script)) {}

  // The frame ms after start, its texts traced.
  void frameAt(int ms, window::Input in = {}) {
    clock.Set(start.Add(std::chrono::milliseconds(ms)));
    in.Width = width;
    in.Height = height;
    g().batch.TraceTexts();
    g().batch.ClearTexts();
    auto r = g().frame(window::Handle{win.window()}, in);
    EXPECT_TRUE(r) << r.error().Message();
  }
  // The same, through the reference renderer.
  imaging::Image pictureAt(int ms, window::Input in = {}) {
    frameAt(ms, std::move(in));
    // The program's atlas lets go of its pixels once uploaded: they are
    // read back from the device.
    view::Atlas a = g().batch.Atlas;
    if (auto r = a.Restore(); !r) ADD_FAILURE() << r.error().Message();
    return testkit::RenderReference(a.Bytes(), a.Width(), a.Height(), g().batch.Vertices, width, height);
  }
  // A stage point of the window (the stage fills its height).
  static imaging::RGBA at(const imaging::Image& img, double x, double y) {
    const double z = std::min(double(width) / 742, double(height) / 557);
    return img.At(int((width - 742 * z) / 2 + x * z), int(height - 557 * z + y * z));
  }
  // The strip's colour right of the portrait.
  static imaging::RGBA stripColour(const imaging::Image& img) { return at(img, 300, 130); }
  // The portrait's colour.
  static imaging::RGBA portraitColour(const imaging::Image& img) { return at(img, 30, 100); }
  bool drew(std::string_view text) const { return testkit::Drew(st.g->batch, text); }
  // Whether the glyphs of the last frame read text somewhere.
  bool seen(std::string_view text) const { return testkit::FindText(st.g->batch, text).has_value(); }

  base::Time start = clock.Now().Add(std::chrono::seconds(1));
};

}  // namespace nativetest
