// The chat of the client program on the demo world, offline, driven with
// injected keys and watched through screenshots: Enter opens the prompt
// line, the typed line shows on it, and Enter sends it, which offline
// leaves the line "Hors ligne" in black under the green status row.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "cmd/native/demo_test_support.h"

namespace {

using nativetest::screenshot;
using nativetest::shoot;
using nativetest::waitFor;
using namespace std::chrono_literals;

// Pixels of a banner rectangle (banner units, the stage placed in the
// window as the client places it) that are near black or near the status
// row's green.
struct inks {
  int64_t dark = 0, green = 0;
};
inks inksIn(const screenshot& s, double u0, double o0, double u1, double o1) {
  const double z = std::min(double(s.width) / 742, double(s.height) / 557);
  const double left = (double(s.width) - 742 * z) / 2, top = double(s.height) - 130 * z;
  inks out;
  for (int y = int(top + o0 * z); y < int(top + o1 * z) && y < s.height; ++y) {
    for (int x = int(left + u0 * z); x < int(left + u1 * z) && x < s.width; ++x) {
      const size_t i = (size_t(y) * size_t(s.width) + size_t(x)) * 3;
      const int r = uint8_t(s.rgb[i]), g = uint8_t(s.rgb[i + 1]), b = uint8_t(s.rgb[i + 2]);
      if (r < 60 && g < 60 && b < 60) ++out.dark;
      if (r < 60 && g > 110 && g < 190 && b < 60) ++out.green;
    }
  }
  return out;
}

class DemoChat : public nativetest::DemoClient {};

TEST_F(DemoChat, ALineTypedOfflineShowsOnThePromptThenHorsLigne) {
  const std::string window = start();
  ASSERT_FALSE(window.empty()) << "no window of the client; its log:\n" << clientLog();
  const std::filesystem::path shotFile = dir_.path() / "shot.xwd";
  screenshot shot;
  auto take = [&] {
    auto s = shoot(window, shotFile);
    if (s) shot = std::move(*s);
    return bool(s);
  };
  ASSERT_TRUE(waitFor(60s, [&] { return take() && shot.cobbles() > 0.1; })) << clientLog();

  // The prompt line and the log's two bottom rows.
  auto prompt = [&] { return inksIn(shot, 22, 109, 200, 122); };
  auto bottomRow = [&] { return inksIn(shot, 22, 86, 120, 96); };
  auto rowAbove = [&] { return inksIn(shot, 22, 74, 120, 84); };
  const int64_t emptyPrompt = prompt().dark;
  EXPECT_GT(bottomRow().green, 20) << "the status row at the bottom";

  key(window, "Return");
  auto typed = testkit::RunProgram("xdotool", {"type", "--delay", "60", "salut tout le monde"});
  ASSERT_TRUE(typed) << typed.error().Message();
  EXPECT_TRUE(waitFor(20s, [&] { return take() && prompt().dark > emptyPrompt + 40; }))
      << "the draft never showed: " << prompt().dark << " dark pixels; the client's log:\n"
      << clientLog();

  key(window, "Return");
  EXPECT_TRUE(waitFor(
      20s,
      [&] { return take() && rowAbove().green > 20 && bottomRow().dark > 20 && prompt().dark < emptyPrompt + 20; }))
      << "status row " << rowAbove().green << " green, bottom row " << bottomRow().dark << " dark, prompt "
      << prompt().dark << "; the client's log:\n"
      << clientLog();
}

}  // namespace
