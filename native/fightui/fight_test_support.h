// The fight screen's test bench: a screen with the test kit's fight art
// staged and packed, a recorder of the requests it sends, one Draw a call
// on a 1484 x 1114 client area (HUD frame scale 2, origin (0, 854)), and
// the reference renderer's picture of what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/fightui/fight_screen.h"
#include "native/ui/stage.h"
#include "testkit/fight_state.h"
#include "testkit/fight_writer.h"
#include "testkit/fixture_tree.h"
#include "testkit/png.h"
#include "testkit/reference_render.h"
#include "testkit/screen_frame.h"
#include "testkit/tempdir.h"

namespace fightui {

// Keeps the packets of the requests, as the session writes them.
class recorder : public online::Offline {
 public:
  recorder() = default;
  recorder(const recorder&) = delete;
  operator Requests&() { return sets; }
  base::Result<> EndTurn() override { return sent("Gt"); }
  base::Result<> Ready(bool ready) override { return sent(ready ? "GR1" : "GR0"); }
  base::Result<> LeaveFight() override { return sent("GQ"); }
  base::Result<> AnswerDuel(bool accept) override { return sent(accept ? "accept" : "refuse"); }
  base::Result<> ShowFightChallengeTarget(int64_t id) override { return sent("Gdi" + std::to_string(id)); }
  base::Result<> ListFights() override { return sent("fL"); }
  base::Result<> FightDetails(int64_t id) override { return sent("fD" + std::to_string(id)); }
  base::Result<> WatchFight(int64_t id) override { return sent("GA903" + std::to_string(id)); }
  base::Result<> JoinFight(int64_t id, int64_t leader) override {
    return sent("GA903" + std::to_string(id) + ";" + std::to_string(leader));
  }
  base::Result<> FightOption(std::string_view option) override { return sent("option " + std::string(option)); }

  std::vector<std::string> packets;
  // The refusal every request answers with; empty for success.
  std::string refusal;
  Requests sets{*this, *this};

 private:
  base::Result<> sent(std::string p) {
    packets.push_back(std::move(p));
    if (!refusal.empty()) return base::Fail(refusal);
    return {};
  }
};

inline constexpr int64_t benchWidth = 1484, benchHeight = 1114;

class bench {
 public:
  // With art false nothing is staged: every picture is missing.
  explicit bench(bool art = true, bool highlight = false) {
    testkit::FixtureTree tree(dir.path());
    if (art) {
      testkit::WriteFightArt(tree);
      if (highlight) {
        tree.WritePNG("outils/native-cache/hud/UI_BannerContainerHighLight.png",
                      testkit::SolidImage(25, 25, highlightColour));
      }
      auto r = screen.PrepareStatic(b, tree.ArtDir());
      EXPECT_TRUE(r) << r.error().Message();
    }
    auto packed = b.Pack();
    EXPECT_TRUE(packed) << packed.error().Message();
    b.TraceTexts();
  }

  // One frame of the fight screen; online false draws without a session.
  void frame(const window::Input& in, const online::State& st, bool online = true) {
    b.Vertices.clear();
    b.ClearTexts();
    const ui::Stage at = ui::StageFor(in.Width, in.Height);
    screen.Draw(b, cat, online ? (via ? *via : r.sets) : NoRequests(), at.X, at.Y, at.Z, in, st, now);
  }
  // A frame with the pointer at the HUD point (x, y), clicked or not.
  void at(double x, double y, const online::State& st, bool click = false) {
    window::Input in = testkit::PointerAt(x, y, benchWidth, benchHeight);
    in.Clicked = click;
    frame(in, st);
  }
  // A frame with the pointer far from every control and these keys.
  void keys(const online::State& st, const std::vector<int64_t>& pressed, const std::vector<int64_t>& held = {}) {
    window::Input in = testkit::PointerAt(100, -300, benchWidth, benchHeight);
    for (int64_t k : pressed) in.Pressed.Add(k);
    for (int64_t k : held) in.Keys.Add(k);
    frame(in, st);
  }
  bool captures(double x, double y, const online::State& st) const {
    const window::Input in = testkit::PointerAt(x, y, benchWidth, benchHeight);
    const ui::Stage at = ui::StageFor(in.Width, in.Height);
    return screen.Captures(at.X, at.Y, at.Z, in, st);
  }

  imaging::Image picture() const {
    return testkit::RenderReference(b.Atlas.Bytes(), b.Atlas.Width(), b.Atlas.Height(), b.Vertices, benchWidth,
                                    benchHeight);
  }
  // The rendered pixel at the HUD point (x, y).
  static imaging::RGBA pixel(const imaging::Image& img, double x, double y) {
    return img.At(int(testkit::HUDPixelX(x)), int(testkit::HUDPixelY(y)));
  }
  bool drew(std::string_view text) const { return testkit::Drew(b, text); }

  static constexpr imaging::RGBA highlightColour{20, 200, 220, 255};

  testkit::TempDir dir;
  UI screen;
  view::Batch b;
  catalog::Catalog cat;
  recorder r;
  // Sends through these requests instead of the recorder when set.
  Requests* via = nullptr;
  base::Time now = base::FakeClock().Now();
};

}  // namespace fightui
