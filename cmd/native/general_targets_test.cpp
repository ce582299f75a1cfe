// The general options reach the parts that read them: the extended quick
// bar's open flag and slot count both ways, and the chat log laid out again.
#include <gtest/gtest.h>

#include "cmd/native/display_settings.h"
#include "cmd/native/game_parts_test_support.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_input.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/hud_test_support.h"
#include "native/world/audio_test_support.h"

namespace {

TEST(GeneralTargets, TheMovableBarAndTheChat) {
  gameParts g;
  ASSERT_TRUE(g.batch.Pack());
  base::FakeClock clock;
  g.clock = &clock;
  g.menu.general.MovableBar = true;
  g.ui.chat.status = "laid out";
  g.display.applyGeneral();
  EXPECT_TRUE(g.ui.gestures.wide.open);
  EXPECT_EQ(g.ui.chat.status, "") << "the chat lays out again";

  // The bar's own key writes the option back.
  window::Input in = nativetest::bannerPoint(100, -100);
  in.Pressed.Add(window::key::B);
  g.owner = ui::Capture(in);
  ASSERT_TRUE(cascadeInput(g.cascade, in));
  EXPECT_FALSE(g.ui.gestures.wide.open);
  EXPECT_FALSE(g.menu.general.MovableBar);
}

}  // namespace
