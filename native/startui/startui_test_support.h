// Tests of the start screens: a record drawn frame by frame with chosen
// input on a fake clock, over a batch that traces its texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "native/catalog/catalog.h"
#include "native/online/state.h"
#include "native/startui/startui.h"
#include "native/ui/capture.h"
#include "native/ui/stage.h"
#include "native/view/batch.h"
#include "native/window/input.h"
#include "testkit/screen_frame.h"

namespace startui {

struct driver {
  UI ui;
  view::Batch b;
  online::State state;
  catalog::Catalog cat;
  base::FakeClock clock;
  int64_t width = 742;
  int64_t height = 556;

  // A batch with the fallback glyphs only; Prepare'd art comes through art().
  driver() { pack(); }
  void pack() {
    auto packed = b.Pack();
    EXPECT_TRUE(packed) << packed.error().Message();
    b.TraceTexts();
  }

  // One frame with the given input (the client size filled in).
  Action frame(window::Input in = {}) {
    in.Width = width;
    in.Height = height;
    b.Vertices.clear();
    b.ClearTexts();
    ui::Capture owner(in);
    ui::Frame f{in, state, b, cat, nullptr, ui::StageFor(width, height), clock.Now(), owner};
    return ui.Draw(f);
  }
  bool drew(std::string_view text) const { return testkit::Drew(b, text); }
  std::vector<std::string> texts() const { return testkit::DrawnTexts(b); }
};

inline window::Input press(int64_t k) {
  window::Input in;
  in.Pressed.Add(k);
  return in;
}
inline window::Input typed(std::string text) {
  window::Input in;
  in.Text = std::move(text);
  return in;
}
// A click at a point of a 742 x 556 window (stage pixels at scale 1).
inline window::Input click(int64_t x, int64_t y, bool held = true) {
  window::Input in;
  in.X = x;
  in.Y = y;
  in.Clicked = true;
  in.Left = held;
  return in;
}
inline window::Input pointer(int64_t x, int64_t y, bool held = false) {
  window::Input in;
  in.X = x;
  in.Y = y;
  in.Left = held;
  return in;
}

}  // namespace startui
