// The banner's tabs of the client program on the demo world, offline,
// clicked in its real window and watched through screenshots: each tab
// with a window opens it over the map and a second click closes it; the
// tabs without one only write their notice in the chat log; the contacts
// tab opens its window.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "cmd/native/demo_test_support.h"

namespace {

using nativetest::screenshot;
using nativetest::waitFor;
using namespace std::chrono_literals;

// The share of the pixels of the stage rectangle (x, y, w, h) that differ
// clearly between two shots of the same window.
double changedShare(const screenshot& a, const screenshot& b, double sx, double sy, double sw, double sh) {
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) return 1;
  const double z = std::min(double(a.width) / 742, double(a.height) / 557);
  const double ox = (double(a.width) - 742 * z) / 2, oy = double(a.height) - 557 * z;
  const int x0 = std::max(0, int(ox + sx * z)), y0 = std::max(0, int(oy + sy * z));
  const int x1 = std::min(a.width, int(ox + (sx + sw) * z)), y1 = std::min(a.height, int(oy + (sy + sh) * z));
  int64_t n = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 3;
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(uint8_t(a.rgb[i + c])) - int(uint8_t(b.rgb[i + c]))));
      n += d > 24;
      ++all;
    }
  }
  return all == 0 ? 0 : double(n) / double(all);
}

class DemoTabs : public nativetest::DemoClient {
 protected:
  // Tab i's centre on the stage: banner point (474 + 29.25 (i + 0.5), 25).
  static void clickTab(const std::string& window, int tab) { clickStage(window, 474 + 29.25 * (tab + 0.5), 427 + 25); }
  // The share of the view above the banner that differs from before.
  double viewChanged(const screenshot& before, const screenshot& now) const {
    return changedShare(before, now, 0, 30, 742, 397);
  }
  // The share of the chat log's rows that differs from before.
  double chatChanged(const screenshot& before, const screenshot& now) const {
    return changedShare(before, now, 20, 427 + 30, 330, 75);
  }
};

TEST_F(DemoTabs, EachTabOpensItsWindowAndASecondClickClosesIt) {
  screenshot before;
  const std::string window = startOnSquare(before);
  ASSERT_FALSE(window.empty());
  // Moved over the banner first, so that the shots differ only by what the
  // clicks do.
  clickStage(window, 300, 427 + 60);
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(take(window, before));

  screenshot now;
  // 0 stats, 1 spells, 2 items, 3 quests, 4 the world map: a window over a
  // good part of the view, gone again after the second click. (Offline
  // there is no character, so the jobs window of tab 7 has nothing to
  // draw, as after J; the world frame's tests follow its kind.)
  const auto opened = [&] { return take(window, now) && viewChanged(before, now) > 0.08; };
  for (int tab : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    if (tab == 0) {
      // The client takes input a moment after it shows: the first click is
      // repeated until it acts.
      EXPECT_TRUE(waitFor(60s,
                          [&] {
                            clickTab(window, tab);
                            return waitFor(8s, opened);
                          }))
          << "nothing opened: " << viewChanged(before, now) << "\n"
          << clientLog();
    } else {
      clickTab(window, tab);
      EXPECT_TRUE(waitFor(20s, opened)) << "nothing opened: " << viewChanged(before, now) << "\n" << clientLog();
    }
    // Still open a moment later: the click that opened it did not close it.
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(take(window, now));
    EXPECT_GT(viewChanged(before, now), 0.08);
    clickTab(window, tab);
    EXPECT_TRUE(waitFor(20s, [&] { return take(window, now) && viewChanged(before, now) < 0.03; }))
        << "still open: " << viewChanged(before, now);
  }

  // 6 and 8: no window, a notice in the chat log.
  for (int tab : {6, 8}) {
    SCOPED_TRACE("tab " + std::to_string(tab));
    ASSERT_TRUE(take(window, before));
    clickTab(window, tab);
    EXPECT_TRUE(waitFor(20s, [&] { return take(window, now) && chatChanged(before, now) > 0.005; })) << "no notice";
    EXPECT_LT(viewChanged(before, now), 0.03) << "a window opened";
  }

  // 5: the contacts window.
  ASSERT_TRUE(take(window, before));
  clickTab(window, 5);
  EXPECT_TRUE(waitFor(20s, opened)) << "no contacts window: " << viewChanged(before, now);
}

}  // namespace
