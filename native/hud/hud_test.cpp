#include "native/hud/hud.h"

#include <gtest/gtest.h>

#include <functional>

#include "testkit/screen_frame.h"

namespace hud {
namespace {

class recorder : public Requests {
 public:
  base::Result<> Say(std::string_view text) override { return note("say " + std::string(text)); }
  base::Result<> Smiley(int64_t) override { return note("smiley"); }
  base::Result<> UseEmote(int64_t) override { return note("emote"); }
  void SetFightGroupAutoLock(bool) override { sent.push_back("lock"); }
  base::Result<> note(std::string s) {
    sent.push_back(std::move(s));
    return {};
  }
  std::vector<std::string> sent;
};

TEST(Banner, StatusLineAboveTheBanner) {
  testkit::ScreenFrame s(742 * 2, 557 * 2);
  Banner b;
  const ui::Stage at = ui::StageFor(s.in.Width, s.in.Height);
  b.x = at.X;
  b.y = at.Y;
  b.z = at.Z;
  recorder r;
  b.Frame(s.Frame(), r, {.status = "Sort inconnu"});
  ASSERT_EQ(s.batch.Texts().size(), 1u);
  const view::TextRun& t = s.batch.Texts()[0];
  EXPECT_EQ(t.Text, "Sort inconnu");
  EXPECT_EQ(t.Pen.X, 8);
  EXPECT_EQ(t.Pen.Y, at.Y - 16) << "8 units above the banner at scale 2";
  EXPECT_TRUE(r.sent.empty());

  s.batch.ClearTexts();
  b.Frame(s.Frame(), r, {});
  EXPECT_TRUE(s.batch.Texts().empty()) << "no status, no line";
}

TEST(Banner, WhatItHolds) {
  struct testCase {
    const char* name;
    std::function<void(Banner&)> set;
    bool pointer, keys;
  } cases[] = {
      {"idle", [](Banner&) {}, false, false},
      {"chat prompt", [](Banner& b) { b.typing = true; }, false, true},
      {"information box", [](Banner& b) { b.infoCaptured = true; }, false, true},
      {"job level dialog", [](Banner& b) { b.jobLevel.captured = true; }, true, true},
      {"server dialog", [](Banner& b) { b.serverDialog.captured = true; }, true, true},
  };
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
