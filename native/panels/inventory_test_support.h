// Tests only: the items window on a 742 x 557 client (scale 1, the window
// at 242, 18), prepared from a small artwork folder, with the recording
// requests as its session and pointer helpers in window units.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "native/panels/panels.h"
#include "native/panels/panels_test_support.h"
#include "native/ui/keys.h"
#include "testkit/screen_frame.h"

namespace panels {

struct itemsWindow {
  artFolder art;
  testkit::ScreenFrame s{742, 557};
  Panel p;
  recordingRequests r;
  // The requests the frames send through; the recording ones unless set.
  Requests* via = nullptr;
  std::vector<std::string> status;

  // pictures: art names written as small PNGs beside the window picture.
  explicit itemsWindow(std::vector<std::string> pictures = {}, std::string effects = {}) {
    art.tree.WritePNG("outils/native-cache/hud/Inventory.png", testkit::SolidImage(8, 8, {200, 100, 50, 255}));
    for (const std::string& name : pictures)
      art.tree.WritePNG("outils/native-cache/panels/" + name + ".png", testkit::SolidImage(4, 4, {1, 2, 3, 255}));
    if (!effects.empty()) art.write("hud/effects.tsv", effects);
    s.batch = view::Batch{};
    auto prepared = p.PrepareStatic(s.batch, art.path(), s.cat);
    EXPECT_TRUE(prepared) << prepared.error().Message();
    EXPECT_TRUE(s.batch.Pack());
    s.batch.TraceTexts();
    s.state.Self = 1;
    p.Session = &r.sets;
    p.Kind = "items";
  }

  online::Item& add(int64_t id, int64_t tmpl, int64_t quantity = 1, int64_t slot = -1, std::string effects = {}) {
    s.state.Items.push_back({id, tmpl, quantity, slot, std::move(effects)});
    return s.state.Items.back();
  }
  void name(int64_t tmpl, std::string n) { s.cat.Items[tmpl] = std::move(n); }

  // One frame; the one-frame parts of the input are cleared after it.
  Outcome frame() {
    s.batch.Vertices.clear();
    s.batch.ClearTexts();
    Outcome out = p.Frame(s.Frame(), via ? *via : r);
    if (!out.Status.empty()) status.push_back(out.Status);
    s.in.Clicked = false;
    s.in.Pressed.Clear();
    s.in.Wheel = 0;
    s.in.Text.clear();
    return out;
  }
  // The pointer at window units x, y.
  void at(double x, double y) {
    s.in.X = int64_t(std::lround(242 + x));
    s.in.Y = int64_t(std::lround(18 + y));
  }
  // A press (click flag and left button) at x, y, the frame, then the release.
  void click(double x, double y) {
    press(x, y);
    release();
  }
  void press(double x, double y) {
    at(x, y);
    s.in.Clicked = true;
    s.in.Left = true;
    frame();
  }
  void release() {
    s.in.Left = false;
    frame();
  }
  void key(int64_t code) {
    s.in.Pressed.Add(code);
    frame();
  }
  void advance(int64_t ms) { s.clock.Advance(std::chrono::milliseconds(ms)); }
  bool drew(std::string_view text) const { return testkit::Drew(s.batch, text); }

  // The centre of bag cell k (0 to 35) and of equipment position slot.
  static std::pair<double, double> bagCell(int64_t k) {
    return {339 + 32 * double(k % 4) + 16, 129 + double(k / 4) * 280.0 / 9 + 15};
  }
};

}  // namespace panels
