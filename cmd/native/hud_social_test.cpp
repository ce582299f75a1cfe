// The contacts window and the emote popup as the HUD runs them on its records
// without a session: the banner's contacts tab, the popup's hold on
// the frame and its offline smiley, the chat lines the contacts hide, and
// an option change that lays the chat log out again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/hud_test_support.h"
#include "internal/base/system.h"
#include "native/hud/layout.h"

namespace {

using nativetest::bannerPoint;

window::Input clickAt(double u, double o) {
  window::Input in = bannerPoint(u, o);
  in.Clicked = true;
  return in;
}

struct hudRig {
  hudRig() {
    EXPECT_TRUE(g.batch.Pack());
    g.clock = &clock;
  }
  // One frame: the cascade, then the banner's drawing.
  void frame(const window::Input& in) {
    g.owner = ui::Capture(in);
    auto t = cascadeInput(g.cascade, in);
    ASSERT_TRUE(t);
    took = t->layer ? t->layer->name : "";
    drawHUD(g.hudView, clock.Now());
  }
  // The cascade's layer that took the last frame.
  std::string_view took;
  gameParts g;
  base::FakeClock clock;
};

TEST(HudSocial, TheContactsTabShowsTheWindowAndTheMapTabClosesIt) {
  hudRig r;
  r.g.social.draft = "ancien";
  r.g.social.notice = "vieux";
  r.g.social.focus = false;
  r.g.social.refreshed = r.clock.Now();
  r.g.ui.typing = true;
  r.g.ui.popup.Open = true;
  // The popup holds the frame; a click beside it closes it first.
  r.frame(clickAt(600, -200));
  ASSERT_FALSE(r.g.ui.popup.Open);
  r.g.ui.typing = true;
  r.frame(clickAt(474 + 29.25 * hud::TabFriends + 5, 20));
  EXPECT_EQ(r.took, "tabs");
  EXPECT_TRUE(r.g.social.Open);
  EXPECT_TRUE(r.g.social.focus);
  EXPECT_EQ(r.g.social.draft, "");
  EXPECT_EQ(r.g.social.notice, "");
  EXPECT_TRUE(r.g.social.refreshed.IsZero()) << "the lists are asked for at once";
  EXPECT_FALSE(r.g.ui.typing);

  r.g.social.Open = false;
  r.g.social.draft = "x";
  r.frame(clickAt(474 + 29.25 * hud::TabMap + 5, 20));
  EXPECT_TRUE(r.g.atlasMap.Open);
  EXPECT_EQ(r.g.social.draft, "") << "closed";
}

TEST(HudSocial, TheOpenPopupHoldsTheFrameAndASmileyNeedsASession) {
  hudRig r;
  r.g.ui.popup.Open = true;
  // The banner at scale 1: the popup's origin is banner point (19, -62), so
  // smiley 7 covers banner (43..63, -38..-18).
  r.frame(clickAt(50, -30));
  EXPECT_EQ(r.took, "emote popup");
  EXPECT_FALSE(r.g.ui.popup.Open);
  EXPECT_EQ(r.g.message, "Hors ligne");
  EXPECT_EQ(r.g.ui.popup.Facing, -1) << "no facing control offline";
  EXPECT_TRUE(r.g.ui.popup.Disabled);
}

TEST(HudSocial, UnderAWaypointMenuThePopupIsNotDrawn) {
  // The pointer over smiley 7, where the open popup would draw its hover
  // mark: with a waypoint menu up the banner draws the same either way.
  auto drawn = [](bool popupOpen) {
    hudRig r;
    r.g.state.Portail.Open = true;
    r.g.ui.popup.Open = popupOpen;
    r.frame(bannerPoint(50, -30));
    EXPECT_EQ(r.g.ui.popup.Open, popupOpen);
    return r.g.batch.Vertices.size();
  };
  EXPECT_EQ(drawn(true), drawn(false));
}

TEST(HudSocial, TheChatLogLeavesOutLinesOfEnemiesAndIgnoredPlayers) {
  hudRig r;
  r.g.state.Contacts = {{1, "enemy", "Bob", true}, {2, "ignore", "eve", false}, {3, "friend", "Al", true}};
  auto line = [](std::string name, std::string channel, std::string text) {
    online::Message m;
    m.Name = std::move(name);
    m.Channel = std::move(channel);
    m.Text = std::move(text);
    return m;
  };
  r.g.state.Messages = {line("Bob", "*", "cache"), line("Bob", "i", "info"), line("Eve", "#", "ignorée"),
                        line("Al", "*", "ami")};
  r.frame(bannerPoint(100, -100));
  std::vector<std::string> rows;
  for (const hud::ChatLine& l : r.g.ui.chat.rows) rows.push_back(l.text);
  EXPECT_EQ(rows, (std::vector<std::string>{"Hors ligne", "Bob : info", "Al : ami"}));

  r.g.state.Contacts.clear();
  r.frame(bannerPoint(100, -100));
  EXPECT_EQ(r.g.ui.chat.rows.size(), 5u) << "shown again once the lists change";
}

TEST(HudSocial, AChatOptionChangeLaysTheLogOutAgain) {
  // The stamps are local times: this test's zone is UTC.
  const char* zone = std::getenv("TZ");
  const std::string before = zone ? zone : "";
  base::sys::SetEnv("TZ", "UTC");
  tzset();
  hudRig r;
  online::Message m;
  m.Name = "Al";
  m.Channel = "*";
  m.Text = "salut";
  r.g.state.Messages = {m};
  r.g.state.ReceivedAt = {base::Time(int64_t(3600 + 5 * 60) * 1'000'000'000, 0)};
  r.frame(bannerPoint(100, -100));
  EXPECT_EQ(r.g.ui.chat.rows.back().text, "Al : salut");
  r.g.menu.general.Timestamp = true;
  r.frame(bannerPoint(100, -100));
  EXPECT_EQ(r.g.ui.chat.rows.back().text, "[01:05] Al : salut");
  if (zone) {
    base::sys::SetEnv("TZ", before.c_str());
  } else {
    base::sys::UnsetEnv("TZ");
  }
  tzset();
}

}  // namespace
