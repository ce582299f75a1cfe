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
#include "native/ui/kit_test_support.h"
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
    return ui.Frame(f);
  }
  bool drew(std::string_view text) const { return testkit::Drew(b, text); }
  std::vector<std::string> texts() const { return testkit::DrawnTexts(b); }
  // The screens' view of the record on the stage at scale 1, with no input
  // or with in, which outlives the view.
  screen view(const window::Input& in) {
    ui::kit::canvas k = ui::kit::CanvasAt(b, nullptr, this->ui.texts.laid(), in, {0, 0, 1});
    k.pictures = &this->ui.tiles;
    return screen{b, in, k, this->ui, clock.Now()};
  }
  screen view() { return view(quiet); }

  const window::Input quiet{};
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

#include <filesystem>

#include "testkit/fixture_tree.h"
#include "testkit/start_writer.h"
#include "testkit/tempdir.h"

namespace startui {

// The start folder the character screens are tested on, written once:
// fonts, bodies that walk and run with their battle pose, and spells for
// classes 1 and 2 (class 2 has 21, the last one beyond the limit; spell 999
// of class 1 has no icon and "x" is no number).
inline const std::filesystem::path& characterArt() {
  static testkit::TempDir dir;
  static const std::filesystem::path art = [] {
    testkit::StartArt a;
    a.fonts = true;
    a.servers.emplace_back();
    a.walkFrames = 3;
    a.runFrames = 2;
    a.battlePose = true;
    a.breedLines = {"spell\t1\t101\tFlèche\tUne flèche.", "spell\t1\t102\tPluie\tDes flèches.",
                    "spell\t1\tx\tSans nombre\tSans icône.", "spell\t1\t999\tOubli\tNi icône ni résumé."};
    for (int i = 0; i < 21; ++i)
      a.breedLines.push_back("spell\t2\t" + std::to_string(200 + i) + "\tS" + std::to_string(i) + "\tD");
    a.spellIcons = {101, 102};
    for (int64_t i = 200; i < 221; ++i) a.spellIcons.push_back(i);
    testkit::WriteStart(testkit::FixtureTree(dir.path()), a);
    return testkit::FixtureTree(dir.path()).ArtDir();
  }();
  return art;
}

// A driver whose record and batch are prepared from a folder and packed.
inline void prepare(driver& d, const std::filesystem::path& art) {
  d.b = view::Batch();
  auto r = d.ui.Prepare(d.b, art);
  ASSERT_TRUE(r) << r.error().Message();
  d.pack();
}

}  // namespace startui
