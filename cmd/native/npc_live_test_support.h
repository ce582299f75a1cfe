// Tests only: the NPC windows over a live session. The packets the server
// would send are applied as the reader applies them, each frame draws from
// the session's snapshot, and the test reads the lines the server received.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "native/npcui/ui_windows.h"
#include "native/online/session.h"
#include "native/online/session_test_support.h"
#include "testkit/screen_frame.h"
#include "testkit/test_output.h"

namespace nativetest {

struct liveNPC {
  static constexpr int64_t enter = 13;

  liveNPC() { live.onMap(7, 61); }
  void apply(std::string_view packet) { ASSERT_TRUE(live.apply(packet)) << packet; }
  void frame() {
    if (freshFrames) {
      screen.batch.Vertices.clear();
      screen.batch.ClearTexts();
    }
    screen.state = live.session->Snapshot();
    ui::Frame& f = screen.Frame();
    if (npc.Wants(f).Any()) {
      screen.owner.Take(&npc, npc.Wants(f));
      npc.Frame(f, server);
    }
    screen.in.Clicked = false;
    screen.in.Pressed.Clear();
    screen.in.Text.clear();
  }
  void click(double x, double y) {
    screen.in.X = int64_t(x);
    screen.in.Y = int64_t(y);
    screen.in.Clicked = true;
    frame();
  }
  void press(int64_t key) {
    screen.in.Pressed.Add(key);
    frame();
  }
  // Types the text and presses Enter in one frame.
  void answer(std::string_view text) {
    screen.in.Text = std::string(text);
    screen.in.Pressed.Add(enter);
    frame();
  }
  bool drew(std::string_view text) const { return testkit::Drew(screen.batch, text); }
  // The last frame through the reference renderer, saved under name.
  imaging::Image save(const std::string& name) const { return testkit::SaveFrame(name, screen.batch, 742, 557); }

  // Each frame starts from an empty batch (for pictures); otherwise the
  // texts of every frame stay readable.
  bool freshFrames = false;
  online::sessionFixture live;
  testkit::ScreenFrame screen{742, 557};
  online::Session& s = *live.session;
  npcui::Requests server{s, s, s, s, s, s, s, s, s, s};
  npcui::UI npc;
};

}  // namespace nativetest
