// Tests only: the game around the menu as plain values a test reads back.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "native/menus/menus.h"
#include "native/npcui/widget_kit.h"
#include "testkit/glyph_font.h"
#include "testkit/tempdir.h"

namespace menus {

// The game around the menu, as plain values the test reads back.
struct FakeHost : Host {
  void SyncDisplay() override { ++syncs; }
  sound::Engine* Audio() override { return engine; }
  AudioPanel& Panel() override { return panel; }
  void Play(int64_t effect) override { played.push_back(effect); }
  bool Online() const override { return online; }
  bool Fighting() const override { return fighting; }
  bool& Grid() override { return grid; }
  bool& PreviewHidden() override { return previewHidden; }
  bool ChatExpanded() const override { return chat; }
  void ToggleChat() override { chat = !chat; }
  int64_t& Heart() override { return heart; }
  void ApplyGeneral() override { ++applied; }
  void InvalidateCache() override { ++invalidated; }
  void Return(uint8_t target) override { returned.push_back(target); }

  int syncs = 0;
  sound::Engine* engine = nullptr;
  std::vector<int64_t> played;
  bool online = true;
  bool fighting = false;
  bool grid = false;
  bool previewHidden = false;
  bool chat = false;
  int64_t heart = 0;
  AudioPanel panel;
  int applied = 0;
  int invalidated = 0;
  std::vector<int> returned;
};

// A packed batch with the test font and the kit's fallback look, and kits
// on a 742 x 557 stage at scale 1: stage units are window pixels.
struct kitStage {
  kitStage() {
    testkit::StageTestFont(b, tmp.path());
    EXPECT_TRUE(skins.Prepare(b, tmp.path()));
    EXPECT_TRUE(b.Pack());
    in.Width = 742;
    in.Height = 557;
    in.X = in.Y = -100;
  }
  npcui::Kit kit() { return skins.kitAt(b, {0, 0, 1}, in); }

  testkit::TempDir tmp;
  view::Batch b;
  npcui::Skins skins;
  window::Input in;
};

}  // namespace menus
