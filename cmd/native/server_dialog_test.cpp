// The server notice dialog over the world: opening, wrapping, scrolling
// and closing a notice.
#include <gtest/gtest.h>

#include <string>

#include "cmd/native/server_dialog.h"
#include "cmd/native/server_dialog_test_support.h"

namespace {

using nativetest::notice;
using nativetest::stageInput;

// The dialog's record over a packed batch, and the notice of the snapshot.
class ServerDialog : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(batch.Pack()); }
  bool input(const window::Input& in) { return serverDialogInput(d, shown, batch, in); }
  view::Batch batch;
  online::NoticeDialog shown;
  hud::ServerDialog d;
};

TEST_F(ServerDialog, TheOpeningFrameIgnoresWheelAndEnter) {
  shown = notice(1, 3);
  window::Input in = stageInput();
  in.Wheel = -5;
  in.Pressed.Add(13);
  EXPECT_TRUE(input(in));
  EXPECT_TRUE(d.open);
  EXPECT_EQ(d.lines.size(), 3u);
  EXPECT_TRUE(d.measured);
  // The next frame takes Enter and is still captured.
  EXPECT_TRUE(input(in));
  EXPECT_FALSE(d.open);
  EXPECT_FALSE(input(stageInput()));
}

TEST_F(ServerDialog, FortyLinesScrollToLineEightWithTheButtonAsFor32) {
  shown = notice(4, 40);
  ASSERT_TRUE(input(stageInput()));
  ASSERT_EQ(d.lines.size(), 40u);
  window::Input in = stageInput();
  in.Wheel = -20;
  in.X = 330;
  in.Y = 520;  // on the OK box lowered by 31 lines
  input(in);
  EXPECT_EQ(d.first, 8);
  EXPECT_TRUE(d.hover);
  in.Wheel = 3;
  in.Y = 300;  // where a one-line notice has its button
  input(in);
  EXPECT_EQ(d.first, 5);
  EXPECT_FALSE(d.hover);
  in.Wheel = 50;
  input(in);
  EXPECT_EQ(d.first, 0);
  // A click on the button closes it.
  in = stageInput();
  in.X = 330;
  in.Y = 520;
  in.Clicked = true;
  EXPECT_TRUE(input(in));
  EXPECT_FALSE(d.open);
}

TEST_F(ServerDialog, RevisionZeroNeverOpensAndANewNoticeStartsAgain) {
  shown = notice(0, 2);
  EXPECT_FALSE(input(stageInput()));
  EXPECT_FALSE(d.open);
  shown = notice(1, 40);
  input(stageInput());
  window::Input in = stageInput();
  in.Wheel = -4;
  input(in);
  ASSERT_EQ(d.first, 4);
  shown = notice(2, 40);
  input(in);
  EXPECT_EQ(d.first, 0);
  EXPECT_EQ(d.event.Revision, 2u);
}

}  // namespace
