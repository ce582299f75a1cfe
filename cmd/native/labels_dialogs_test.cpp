// The group labels' experience request, the item dialog and the banner
// circle's menu in the running client, against the scripted game server.
#include <gtest/gtest.h>

#include "cmd/native/banner_circle.h"
#include "cmd/native/display_settings.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/online_world_test_support.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/map_scene.h"
#include "cmd/native/shell_steps.h"
#include "cmd/native/world_camera.h"
#include "cmd/native/world_walk.h"
#include "native/hud/overhead.h"

namespace {

using namespace std::chrono_literals;
// The experience request counted below is GX followed by this id, hence the search for GX-5.
constexpr int64_t groupID = -5;

// The live session's state, changed as the reader task would.
class liveHUD : public nativetest::onlineWorld {
 protected:
  template <class F>
  void change(F f) {
    // The change is made on the session's side, so the tests run a frame afterwards for the client
    // to pick it up.
    server([&](online::Session& s) { f(online::sessionProbe(s).state); });
  }
};

// The hover label of the group at cell 323, with the pointer's target set
// as the picking does.
std::vector<std::string> hoverGroup(game& g) {
  g.target = groupID;
  g.walk.hover = 323;
  // A figure is added just when the scene has none for the group, since a test calls this several
  // times on the same scene.
  if (std::none_of(g.scene.visible.begin(), g.scene.visible.end(),
                   [](const world::figure& f) { return f.ID == groupID; })) {
    world::figure f;
    f.ID = groupID;
    f.cell = 323;
    f.at = g.camera.feet(*g.scene.world, 323);
    g.scene.visible.push_back(f);
  }
  // Tracing is switched on and the earlier texts are dropped, so the result holds the label's
  // texts alone.
  g.batch.TraceTexts();
  g.batch.ClearTexts();
  g.labels.actorLabel(g.clock->Now());
  std::vector<std::string> out;
  for (const view::TextRun& r : g.batch.Texts()) out.push_back(r.Text);
  return out;
}

// The label is drawn four times with frames between, yet a single request may go out. The title
// adds up the members' levels, 4 + 6 = 10, and the experience line appears once the answer is in
// the state.
TEST_F(liveHUD, GroupExperienceAskedOnceAndShown) {
  change([](online::State& s) {
    online::Actor& a = s.Actors[groupID];
    a.ID = groupID;
    a.Cell = 323;
    a.Kind = online::KindMonsterGroup;
    a.Members = {{.Template = 31, .Level = 4}, {.Template = 31, .Level = 6}};
  });
  ASSERT_TRUE(frame());
  const std::vector<std::string> first = hoverGroup(g());
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), "Niveau 10");
  ASSERT_TRUE(frame());
  hoverGroup(g());
  ASSERT_TRUE(frame());
  hoverGroup(g());
  // The answer is fed to the state's own update instead of coming from the scripted server; 12500
  // is shown grouped as 12 500.
  change([](online::State& s) { ASSERT_TRUE(s.updateGroupXP("GX-5|12500")); });
  ASSERT_TRUE(frame());
  const std::vector<std::string> answered = hoverGroup(g());
  EXPECT_NE(std::find(answered.begin(), answered.end(), "XP : 12 500"), answered.end());
  const std::string out = written();
  size_t asks = 0;
  for (size_t at = out.find("GX-5"); at != std::string::npos; at = out.find("GX-5", at + 1)) ++asks;
  EXPECT_EQ(asks, 1u) << out;
}

const online::Item bread{.ID = 11, .Template = 468, .Quantity = 5, .Slot = -1, .Effects = ""};

TEST_F(liveHUD, ItemDialogClosesWhenItsItemChanges) {
  change([](online::State& s) { s.Items = {bread}; });
  ASSERT_TRUE(frame());
  g().ui.panel.Kind = "items";
  int ran = 0;
  g().dialogs.askConfirmation(bread, "Détruire cet objet ?", [&ran] { ++ran; });
  ASSERT_TRUE(g().ui.itemDialog.yes) << "asked while the item stands";
  ASSERT_TRUE(frame());
  EXPECT_TRUE(g().ui.itemDialog.yes) << "kept while nothing changes";
  // The ID still matches; the count going from 5 to 4 is enough to cancel, so a yes meant for five
  // can't act on four.
  change([](online::State& s) { s.Items[0].Quantity = 4; });
  ASSERT_TRUE(frame());
  EXPECT_FALSE(g().ui.itemDialog.yes);
  EXPECT_EQ(g().message, hud::ItemGone);
  EXPECT_EQ(ran, 0) << "the action never runs on a changed item";

  // The constant still says 5 while the inventory holds 4, so the question is refused before it
  // opens, without a frame in between.
  g().dialogs.askConfirmation(bread, "Détruire cet objet ?", [&ran] { ++ran; });
  EXPECT_FALSE(g().ui.itemDialog.yes) << "an item that is no longer there asks nothing";
}

TEST_F(liveHUD, QuantityAnswerCutToTheItemsQuantity) {
  change([](online::State& s) { s.Items = {bread}; });
  ASSERT_TRUE(frame());
  g().ui.panel.Kind = "items";
  int64_t chosen = 0;
  g().dialogs.askQuantity(bread, [&chosen](int64_t n) { chosen = n; });
  ASSERT_TRUE(g().ui.quantity.Open());
  ASSERT_EQ(g().ui.itemDialog.item, bread);
  // The box's callback is called directly with 9; askQuantity cuts it to min(9, 5) = 5 and empties
  // the record.
  g().ui.quantity.box.done(9);
  EXPECT_EQ(chosen, 5);
  EXPECT_TRUE(g().ui.itemDialog.empty());

  chosen = 0;
  g().dialogs.askQuantity(bread, [&chosen](int64_t n) { chosen = n; });
  change([](online::State& s) { s.combat().Active = true; });
  ASSERT_TRUE(frame());
  EXPECT_EQ(g().message, hud::ItemGone) << "a fight closes it";
  EXPECT_FALSE(g().ui.quantity.Open());
}

TEST_F(liveHUD, CircleMenuChangesTheModeAndSavesIt) {
  ASSERT_TRUE(frame());
  const ui::Stage at = g().ui.placement();
  g().ui.circle.menu = true;
  g().ui.circle.menuX = 300;
  g().ui.circle.menuY = 200;
  const hud::CircleBounds r = g().ui.circle.bounds(g().batch, at, 1200);
  window::Input click;
  click.Width = 1200;
  click.Height = 900;
  click.Clicked = true;
  click.X = int64_t(r.left + 4);
  // 3.5 rows below the top is the middle of the fourth row, and the map mode is expected there.
  click.Y = int64_t(r.top + 3.5 * r.row);
  ASSERT_TRUE(g().circle.menuInput(click));
  EXPECT_EQ(g().ui.circle.mode, "map");
  EXPECT_FALSE(g().ui.circle.menu);
  EXPECT_EQ(g().display.prefs().bannerIllustration, "map") << "what the preferences save";
  g().ui.circle.menu = true;
  EXPECT_FALSE(g().circle.menuInput(click)) << "the current mode only closes the menu";
  EXPECT_FALSE(g().ui.circle.menu);
}

// What is shown follows the mode at each frame, and an empty mode falls back to the artwork. The
// last part checks the compass's tip with neither a flag nor a target.
TEST_F(liveHUD, CircleShowsTheWorldMapsPictures) {
  struct testCase {
    const char* mode;
    const char* shown;
  } cases[] = {{"compass", "compass"}, {"map", "map"}, {"", "artwork"}};
  for (const testCase& c : cases) {
    g().ui.circle.mode = c.mode;
    ASSERT_TRUE(frame());
    EXPECT_EQ(g().ui.circle.shown, c.shown) << c.mode;
  }
  g().ui.circle.mode = "compass";
  ASSERT_TRUE(frame());
  EXPECT_TRUE(g().circle.hit(417, 70.5));
  EXPECT_EQ(g().ui.circle.tip(g().circle.art.get(), 417, 70.5, g().state, {}),
            std::vector<std::string>{"Pose un drapeau sur la carte (Maj+clic) pour l'indiquer ici."})
      << "no flag, no target";
}

// The held keys are only added to, never released: E stays down throughout, F and Z join it. What
// changes the outcome is the binding, the input being taken and the typing, so the flags have to
// be worked out afresh on each call.
TEST(RevealKeys, FollowTheBindings) {
  game g;
  window::Input in;
  in.Keys.Add(window::key::E);
  g.labels.updateReveal(false, in);
  EXPECT_TRUE(g.ui.reveal.resources) << "the default key";
  // Slot 24 holds the code of the key that reveals resources; writing to it moves the reveal from
  // E to F.
  g.bindings.codes[24] = window::key::F;
  g.labels.updateReveal(false, in);
  EXPECT_FALSE(g.ui.reveal.resources) << "E no longer reveals";
  in.Keys.Add(window::key::F);
  in.Keys.Add(window::key::Z);
  g.labels.updateReveal(false, in);
  EXPECT_TRUE(g.ui.reveal.resources);
  EXPECT_TRUE(g.ui.reveal.monsters);
  g.labels.updateReveal(true, in);
  EXPECT_FALSE(g.ui.reveal.resources || g.ui.reveal.monsters) << "the cascade took the input";
  g.ui.typing = true;
  g.labels.updateReveal(false, in);
  EXPECT_FALSE(g.ui.reveal.resources || g.ui.reveal.monsters) << "typing in the chat";
}

// The view spans 0 to 800 across, from the input's width, and 0 to 500 down, to the banner's top;
// each refused position is one unit outside. The first case draws at (100, 300), so when the muted
// check at that same point draws nothing, the channel is the reason.
TEST(Overhead, UnknownOrOffTheViewDrawsNothing) {
  game g;
  ASSERT_TRUE(g.batch.Pack());
  g.prev.Width = 800;
  g.ui.y = 500;
  g.ui.z = 1;
  g.camera.scale = 1;
  const base::Time now = g.clock->Now();
  online::Actor& a = g.state.Actors[3];
  a.ID = 3;
  a.Speech = "Bonjour";
  a.SpeechUntil = now.Add(5s);
  struct testCase {
    const char* name;
    int64_t actor;
    double x, y;
    bool drawn;
  } cases[] = {{"on the view", 3, 100, 300, true},      {"an unknown actor", 4, 100, 300, false},
               {"left of the view", 3, -1, 300, false}, {"right of the view", 3, 801, 300, false},
               {"above the view", 3, 100, -1, false},   {"under the banner top", 3, 100, 501, false}};
  for (const testCase& c : cases) {
    g.batch.Vertices.clear();
    g.labels.overhead(c.actor, now, c.x, c.y);
    EXPECT_EQ(!g.batch.Vertices.empty(), c.drawn) << c.name;
  }
  g.batch.Vertices.clear();
  g.ui.muted[1] = true;
  g.labels.overhead(3, now, 100, 300);
  EXPECT_TRUE(g.batch.Vertices.empty()) << "the general channel muted";
}

}  // namespace

namespace {

// The top strip's texts of one drawing of the top controls.
std::vector<std::string> topStrip(game& g) {
  g.batch.TraceTexts();
  g.batch.ClearTexts();
  // The session is passed as a bare yes or no, so resetting g.session is enough to change the
  // strip.
  drawTopControls(g.ui.top, g.batch, g.owner, bool(g.session), holdsPointer(g.owner, &g.menu));
  std::vector<std::string> out;
  for (const view::TextRun& r : g.batch.Texts()) out.push_back(r.Text);
  return out;
}

// The news, bug and report buttons sit on the strip in the world, and only
// while a session exists.
TEST_F(liveHUD, TheFeedbackButtonsShowWithASession) {
  ASSERT_TRUE(frame());
  const std::vector<std::string> online = topStrip(g());
  // The "!" text stands for the feedback buttons here: it is on the strip with a session and gone
  // after the reset.
  EXPECT_NE(std::find(online.begin(), online.end(), "!"), online.end()) << testing::PrintToString(online);
  (void)g().session->Close();
  g().session.reset();
  const std::vector<std::string> offline = topStrip(g());
  EXPECT_EQ(std::find(offline.begin(), offline.end(), "!"), offline.end()) << testing::PrintToString(offline);
}

}  // namespace
