/*
 * Draws a banner into an off-screen frame and asks it which input it claims. A recorder stands in
 * for the session and keeps its overridden requests as text, so the drawing test can show that a
 * frame with a message sends nothing. Each test builds its own Banner, so no state carries over.
 */
#include "native/hud/hud.h"

#include <gtest/gtest.h>

#include <functional>

#include "testkit/screen_frame.h"

namespace hud {
namespace {

// Copying is deleted because sets is built from *this, and a copy's sets could still lead back to
// the object copied from.
class recorder : public online::Offline {
 public:
  recorder() = default;
  recorder(const recorder&) = delete;
  operator Requests&() { return sets; }
  base::Result<> Say(std::string_view text) override { return note("say " + std::string(text)); }
  base::Result<> Smiley(int64_t) override { return note("smiley"); }
  base::Result<> UseEmote(int64_t) override { return note("emote"); }
  void SetFightGroupAutoLock(bool) override { sent.push_back("lock"); }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    return {};
  }
  std::vector<std::string> sent;
  Requests sets{*this, *this};
};

TEST(Banner, TheGameMessageIsTheLogsLastRow) {
  testkit::ScreenFrame s(742 * 2, 557 * 2);
  Banner b;
  const ui::Stage at = ui::StageFor(s.in.Width, s.in.Height);
  b.x = at.X;
  b.y = at.Y;
  b.z = at.Z;
  recorder r;
  b.Frame(s.Frame(), r, {.message = "Sort inconnu"});
  // Newest first, from the bottom row up.
  const std::vector<std::string> texts = testkit::DrawnTexts(s.batch);
  EXPECT_EQ(texts, (std::vector<std::string>{"Sort inconnu", "Hors ligne"}));
  const view::TextRun& t = s.batch.Texts()[0];
  EXPECT_DOUBLE_EQ(t.Pen.X, at.X + 22 * at.Z);
  // The row sits 60 + 25.05 + 1.425 = 86.475 units below the banner's top, scaled by at.Z.
  EXPECT_DOUBLE_EQ(t.Pen.Y, at.Y + (5 * 12 + 25.05 + 1.425) * at.Z) << "the bottom row";
  EXPECT_TRUE(r.sent.empty());

  // The batch is emptied so that DrawnTexts sees the second frame alone.
  s.batch.ClearTexts();
  s.state.Name = "Aldo";
  b.Frame(s.Frame(), r, {.online = true});
  EXPECT_EQ(testkit::DrawnTexts(s.batch), (std::vector<std::string>{"Bienvenue, Aldo !"})) << "no message, no row";
}

TEST(Banner, WhatItHolds) {
  struct testCase {
    const char* name;
    std::function<void(Banner&)> set;
    bool pointer, keys;
  } cases[] = {
      {"idle", [](Banner&) {}, false, false},
      {"chat prompt", [](Banner& b) { b.typing = true; }, false, true},
      {"job level dialog", [](Banner& b) { b.jobLevel.open = true; }, true, true},
      {"server dialog", [](Banner& b) { b.serverDialog.open = true; }, true, true},
  };
  // The chat prompt claims the keys and leaves the pointer free; an open dialog claims both.
  for (const testCase& c : cases) {
    testkit::ScreenFrame s;
    Banner b;
    c.set(b);
    const ui::Want w = b.Wants(s.Frame());
    EXPECT_EQ(w.Pointer, c.pointer) << c.name;
    EXPECT_EQ(w.Keys, c.keys) << c.name;
  }
}

}  // namespace
}  // namespace hud
