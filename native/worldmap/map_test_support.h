// Tests only: a world map over a written worldmap folder, with a batch
// prepared and packed for it, a recording Requests, a state and a fake
// clock; the pointer is placed in stage units.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/worldmap/world_map.h"
#include "testkit/fixture_tree.h"
#include "testkit/reference_render.h"
#include "testkit/tempdir.h"
#include "testkit/worldmap_writer.h"

namespace worldmap {

// Keeps what the map and the travel window ask of the session.
class recorder : public online::Offline {
 public:
  recorder() = default;
  recorder(const recorder&) = delete;
  operator Requests&() { return sets; }
  base::Result<> UsePortail(int64_t map) override { return note("UsePortail " + std::to_string(map)); }
  base::Result<> ClosePortail() override { return note("ClosePortail"); }
  base::Result<> Autopilot(int64_t x, int64_t y) override {
    return note("Autopilot " + std::to_string(x) + "," + std::to_string(y));
  }
  base::Result<> WorldInfos(bool start) override { return note(start ? "WorldInfos on" : "WorldInfos off"); }
  base::Result<> FollowParty(int64_t member) override { return note("FollowParty " + std::to_string(member)); }
  base::Result<> RefreshParty() override { return note("RefreshParty"); }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
  std::vector<std::string> sent;
  std::string refusal;
  Requests sets{*this, *this};
};

class mapRig {
 public:
  explicit mapRig(testkit::WorldMapArt art = testkit::DefaultWorldMap()) : tree(dir.path()), art(std::move(art)) {
    testkit::WriteWorldMap(tree, this->art);
    in.Width = 742;
    in.Height = 557;
    state.Map = 10340;
    m.Open = true;
  }

  // A new atlas with the window's art.
  void prepare() {
    batch = view::Batch{};
    prepared = m.Prepare(batch, tree.ArtDir(), cat, state);
    auto packed = batch.Pack();
    ASSERT_TRUE(packed) << packed.error().Message();
    batch.TraceTexts();
  }
  // One frame; the per-frame parts of the input are cleared after it.
  void frame() {
    batch.Vertices.clear();
    batch.ClearTexts();
    m.Draw(batch, cat, in, state, clock.Now(), r);
    in.Clicked = false;
    in.Wheel = 0;
    in.Pressed.Clear();
  }
  // The pointer at a stage point of the 742 x 557 client area.
  void at(double px, double py) {
    in.X = int64_t(px);
    in.Y = int64_t(py);
  }
  void click(double px, double py) {
    at(px, py);
    in.Clicked = true;
    frame();
  }
  void press(int64_t key) {
    in.Pressed.Add(key);
    frame();
  }
  void wait(int64_t ms) { clock.Advance(std::chrono::milliseconds(ms)); }
  // The last frame as the reference renderer draws it.
  imaging::Image picture() const {
    const std::span<const uint8_t> px(batch.Atlas.Pixels(), size_t(batch.Atlas.Width()) * batch.Atlas.Height() * 4);
    return testkit::RenderReference(px, batch.Atlas.Width(), batch.Atlas.Height(), batch.Vertices, int(in.Width),
                                    int(in.Height));
  }
  // The texts of the last frame.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const view::TextRun& t : batch.Texts()) out.push_back(t.Text);
    return out;
  }
  bool drew(std::string_view text) const {
    for (const view::TextRun& t : batch.Texts()) {
      if (t.Text == text) return true;
    }
    return false;
  }

  testkit::TempDir dir;
  testkit::FixtureTree tree;
  testkit::WorldMapArt art;
  view::Batch batch;
  // What the last prepare returned.
  base::Result<> prepared;
  catalog::Catalog cat;
  online::State state;
  window::Input in;
  base::FakeClock clock;
  recorder r;
  Screen m;
};

}  // namespace worldmap
